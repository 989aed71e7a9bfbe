-- A person message its receiver's side turns away is archived for nobody.
--
-- mod_mam keeps the sender's copy when his client sends it, before it is
-- routed; mod_blocklist (the receiver blocked the sender) and mod_message
-- (no such account) turn it away only later, and the sender's archive
-- held it as sent. This asks the same questions first, so such a message
-- is kept in no archive.

local jid_split = require "util.jid".split;
local jid_prep = require "util.jid".prep;
local user_exists = require "core.usermanager".user_exists;

local host = module.host;
local blocklists = module:open_store("blocklist");

-- Whether the receiver's block list holds the sender, as mod_blocklist
-- reads it: his address, his bare address or his server.
local function blocked_by(receiver, from)
	local list = blocklists:get(receiver);
	if not list then
		return false;
	end
	local node, from_host = jid_split(from);
	return list[from] or list[from_host] or (node and list[node .. "@" .. from_host]) or false;
end

module:hook("archive-should-store", function (event)
	local stanza = event.stanza;
	if stanza.name ~= "message" then
		return;
	end
	local kind = stanza.attr.type or "normal";
	if kind ~= "chat" and kind ~= "normal" then
		return;
	end
	local to = jid_prep(stanza.attr.to);
	local node, to_host = jid_split(to);
	if not node or to_host ~= host then
		return; -- a room's, or the server's own
	end
	if not user_exists(node, host) then
		event.reason = "no such account";
		return false;
	end
	local from = jid_prep(stanza.attr.from);
	if from and blocked_by(node, from) then
		event.reason = "the receiver blocked the sender";
		return false;
	end
end, 10);
