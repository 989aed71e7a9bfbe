-- Bounds on what a client sends, whichever port it came by: the standard
-- client port and BOSH alike.
--
-- A message's text holds at most qk_message_max_chars characters. A
-- client's message whose text is longer is turned away with an error that
-- says so, and goes nowhere (no archive, no offline store, no room): the
-- sender's session goes on. The chat page's link holds the same bound
-- (chatLink-base.js, MAX_CHARS), so it never sends one.
--
-- A whole stanza holds at most qk_stanza_max_bytes (its names, attributes
-- and texts as the parser read them), whatever carries the bytes: a
-- subject, an xhtml-im part, an attribute, an element nobody knows. A
-- longer one is turned away the same way. The longest text (every
-- character four bytes) fits with room to spare. BOSH parses a request's
-- whole body before it checks c2s_stanza_size_limit, so this is the bound
-- there; on the standard port a stanza over that larger limit ends the
-- stream before it gets here.
--
-- What goes to a client is held to the same bound: a message the server
-- kept before the bound held (in the archive, in the offline store) goes
-- cut, its text to the bound with "…" at the end and nothing else big, so a
-- client is never handed more than it can show and what comes behind it
-- arrives.

local st = require "util.stanza";
local add_filter = require "util.filters".add_filter;

local max_chars = module:get_option_number("qk_message_max_chars", 5000);
local max_bytes = module:get_option_number("qk_stanza_max_bytes", 32 * 1024);
local xmlns_qk = "urn:qk:chat";
-- A child this small is kept whole when a stanza is cut (a delay, an
-- archive id, a receipt, a room's word on a member).
local small_child = 1024;

-- The characters of a text (a UTF-8 sequence counts once; the parser let
-- only well-formed text through).
local function chars(text)
	return utf8.len(text) or #text;
end

-- The size of an element: its names, attributes and texts; counting stops
-- past `limit`.
local function size(el, limit)
	local n = #el.name;
	for k, v in pairs(el.attr) do
		n = n + #tostring(k) + #tostring(v);
	end
	for _, child in ipairs(el) do
		if n > limit then
			return n;
		end
		if type(child) == "string" then
			n = n + #child;
		else
			n = n + size(child, limit - n);
		end
	end
	return n;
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

local function refuse(session, stanza, why, mark)
	local kind = stanza.attr.type;
	if kind == "error" or kind == "result" or not (stanza.name == "message" or stanza.name == "presence"
		or stanza.name == "iq") then
		return; -- answered by nobody
	end
	local reply = st.error_reply(stanza, "modify", "policy-violation", why);
	reply:get_child("error"):tag(mark.name, mark.attr):up();
	session.send(reply);
end

-- What a client sends: after stream management has counted it (so the
-- client's count and the server's agree), before anything routes it.
local function incoming(stanza, session)
	if type(stanza) ~= "table" or not stanza.name then
		return stanza;
	end
	if stanza.name == "message" and stanza.attr.type ~= "error" and too_long(stanza) then
		refuse(session, stanza, ("Message longer than %d characters"):format(max_chars),
			{ name = "too-long", attr = { xmlns = xmlns_qk, max = tostring(max_chars) } });
		return nil;
	end
	if size(stanza, max_bytes) > max_bytes then
		session.log("info", "Refused a %s of more than %d bytes", stanza.name, max_bytes);
		refuse(session, stanza, ("Stanza larger than %d bytes"):format(max_bytes),
			{ name = "too-big", attr = { xmlns = xmlns_qk, max = tostring(max_bytes) } });
		return nil;
	end
	return stanza;
end

local function cut_text(text)
	if chars(text) <= max_chars then
		return text;
	end
	local at = utf8.offset(text, max_chars) or max_chars;
	return text:sub(1, at - 1) .. "…";
end

-- A copy of an element within the bound: its first body cut to the bound,
-- what it wraps (an archive's answer, a forwarded message) cut the same
-- way, its small children kept, the rest (a big subject, an xhtml-im part,
-- an unknown element) left out: no client shows it.
local function cut(el)
	local attr = {};
	for k, v in pairs(el.attr) do
		if #tostring(v) <= small_child then
			attr[k] = v;
		end
	end
	local copy = st.stanza(el.name, attr);
	local body = false;
	for _, child in ipairs(el.tags) do
		if size(child, small_child) <= small_child then
			copy:add_child(st.clone(child));
		elseif child.name == "body" and #child.tags == 0 and not body then
			body = true;
			local kept = st.stanza(child.name, { xmlns = child.attr.xmlns, ["xml:lang"] = child.attr["xml:lang"] });
			copy:add_child(kept:text(cut_text(child:get_text() or "")));
		elseif child.name == "result" or child.name == "forwarded" or child.name == "message" then
			copy:add_child(cut(child));
		end
	end
	return copy;
end

local function outgoing(stanza)
	if type(stanza) == "table" and (stanza.name == "message" or stanza.name == "presence")
		and size(stanza, max_bytes) > max_bytes then
		local copy = cut(stanza);
		if size(copy, max_bytes) > max_bytes then
			return nil; -- nothing of it can be shown
		end
		return copy;
	end
	return stanza;
end

module:hook("resource-bind", function (event)
	add_filter(event.session, "stanzas/in", incoming, 0);
	-- Before stream management keeps it for resending.
	add_filter(event.session, "stanzas/out", outgoing, 100);
end);
