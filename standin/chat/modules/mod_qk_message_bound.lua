-- One bound for a message, in characters, whichever port it came by: the
-- standard client port and BOSH alike. A client's message whose text is
-- longer is turned away with an error that says so, and goes nowhere (no
-- archive, no offline store, no room): the sender's session goes on. The
-- chat page's link holds the same bound (chatLink-base.js, MAX_CHARS), so
-- it never sends one.
--
-- BOSH parses a request's whole body before it checks the stanza limit,
-- so there a message over c2s_stanza_size_limit gets as far as this
-- module, which turns it away too; on the standard port the stream ends.

local st = require "util.stanza";

local max_chars = module:get_option_number("qk_message_max_chars", 5000);
local xmlns_qk = "urn:qk:chat";

-- The characters of a text (a UTF-8 sequence counts once; the parser let
-- only well-formed text through).
local function chars(text)
	return utf8.len(text) or #text;
end

-- Every body counts, whatever its namespace: a client shows the text of
-- any child named so (over BOSH, one that names no namespace is in the
-- request's own).
local function too_long(stanza)
	for _, tag in ipairs(stanza.tags) do
		if tag.name == "body" and chars(tag:get_text() or "") > max_chars then
			return true;
		end
	end
	return false;
end

local function check(event)
	local origin, stanza = event.origin, event.stanza;
	if stanza.attr.type == "error" or not too_long(stanza) then
		return;
	end
	local reply = st.error_reply(stanza, "modify", "policy-violation",
		("Message longer than %d characters"):format(max_chars));
	reply:get_child("error"):tag("too-long", { xmlns = xmlns_qk, max = tostring(max_chars) }):up();
	origin.send(reply);
	return true;
end

for _, kind in ipairs({ "bare", "full", "host" }) do
	module:hook("pre-message/" .. kind, check, 1000);
end
