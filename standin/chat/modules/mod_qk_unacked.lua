-- What a session that ended left unacknowledged (stream management).
--
-- mod_smacks hands each such stanza to "delivery/failure" and, when no
-- handler takes it, bounces it to its sender as recipient-unavailable. Its
-- own handler only knows stanzas without a namespace, but a BOSH session
-- queues them with "jabber:client" set: nothing was taken, so the server's
-- own stanzas (an archive's answers have no sender) went back to nobody and
-- failed in mod_message, and messages the user's other client showed, or
-- that wait in the archive for the next login, were bounced to their
-- senders as never delivered.

local jid_bare = require "util.jid".bare;

local xmlns_sid = "urn:xmpp:sid:0";

local function archived_by(stanza, by)
	for tag in stanza:childtags("stanza-id", xmlns_sid) do
		if tag.attr.by == by then
			return true;
		end
	end
	return false;
end

module:hook("delivery/failure", function (event)
	local session, stanza = event.session, event.stanza;
	if stanza.attr.xmlns == "jabber:client" then
		stanza.attr.xmlns = nil; -- as mod_smacks' own rules expect it
	end
	if not session.username then
		return;
	end
	-- The server's own stanzas: there is no one to tell.
	if not stanza.attr.from then
		return true;
	end
	if stanza.name ~= "message" then
		return;
	end
	local kind = stanza.attr.type or "normal";
	-- Kept in the user's archive or the room's: the next login fetches it.
	if (kind == "chat" or kind == "normal") and archived_by(stanza, jid_bare(session.full_jid)) then
		return true;
	end
	if kind == "groupchat" and archived_by(stanza, jid_bare(stanza.attr.from)) then
		return true;
	end
end, 10);
