-- A person's message reaches its receiver with the moment the server
-- archived it for him: a delay stamp from the server, the same time his
-- archive gives the message when it is fetched later, so live and
-- fetched messages are placed by one clock. A delay a sender wrote in the
-- server's name is dropped: only the server stamps from itself. The
-- sender's own session is told the same moment, once per message, so both
-- sides date it alike: a headline from the server, before its
-- acknowledgement of the message, holding the message's id and the stamp.

local jid_split = require "util.jid".split;
local datetime = require "util.datetime";

local xmlns_delay = "urn:xmpp:delay";
local xmlns_sid = "urn:xmpp:sid:0";

local archive = module:open_store("archive", "archive");
local st = require "util.stanza";

local xmlns_qk = "urn:qk:chat";

-- The sender's session hears when its message was taken: it sent it from
-- this server's own account, and it gave the message an id.
local function tell_sender(origin, stanza, stamp)
	local msg_id = stanza.attr.id;
	if not msg_id or not origin or origin.type ~= "c2s" or not origin.full_jid
		or stanza.attr.from ~= origin.full_jid then
		return;
	end
	origin.send(st.message({ from = module.host, to = origin.full_jid, type = "headline" })
		:tag("taken", { xmlns = xmlns_qk, id = msg_id }):up()
		:tag("delay", { xmlns = xmlns_delay, from = module.host, stamp = stamp }):up());
end

local function stamp(event)
	local stanza = event.stanza;
	if stanza.name ~= "message" then
		return;
	end
	stanza:maptags(function (tag)
		if tag.name == "delay" and tag.attr.xmlns == xmlns_delay and tag.attr.from == module.host then
			return nil;
		end
		return tag;
	end);
	local user = jid_split(stanza.attr.to);
	if not user then
		return;
	end
	local by = user .. "@" .. module.host;
	local id;
	for tag in stanza:childtags("stanza-id", xmlns_sid) do
		if tag.attr.by == by then
			id = tag.attr.id;
		end
	end
	if not id then
		return;
	end
	local _, when = archive:get(user, id);
	if when then
		local stamp = datetime.datetime(when);
		stanza:tag("delay", { xmlns = xmlns_delay, from = module.host, stamp = stamp }):up();
		tell_sender(event.origin, stanza, stamp);
	end
end

-- After the archive kept it (and gave it its id), before it is handed on
-- (carbons and delivery).
module:hook("message/bare", stamp, -0.25);
module:hook("message/full", stamp, -0.25);
