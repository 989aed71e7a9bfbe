-- Friend requests come from the platform: a subscription request reaches
-- its user only when the platform holds a waiting friend request from the
-- sender to him (the client records it there before it asks), and word of
-- an accepted one only once the platform made the friendship from it. Anything
-- else is taken here and answered by nobody: the user sees nothing of it,
-- and the sender reads no refusal the user never gave. A request the server kept for the user
-- (handed on again at each login until answered) reaches his client only
-- while the platform still holds it.

local jid_split = require "util.jid".split;
local add_filter = require "util.filters".add_filter;
local platform = module:require "qk_platform";

local function check(event)
	local stanza = event.stanza;
	local kind = stanza.attr.type;
	if kind ~= "subscribe" and kind ~= "subscribed" then
		return;
	end
	local from_user, from_host = jid_split(stanza.attr.from);
	local to_user = jid_split(stanza.attr.to);
	local known = from_user and to_user and from_host == module.host and (
		kind == "subscribe" and platform.friend_request_waiting(from_user:lower(), to_user:lower())
		or kind == "subscribed" and platform.friend_request_agreed(to_user:lower(), from_user:lower()));
	if known then
		return;
	end
	module:log("debug", "%s from %s to %s: the platform holds none", kind, tostring(stanza.attr.from),
		tostring(stanza.attr.to));
	-- Taken here and answered by nobody: an answer in the contact's name
	-- would read to the sender as a refusal the contact never gave.
	return true;
end

-- Before the presence module keeps or hands on the request.
module:hook("presence/bare", check, 100);
module:hook("presence/full", check, 100);

-- On its way to the user's client, whatever the road (the presence module
-- sends the requests it kept at the client's first presence itself).
local function kept_requests(stanza, session)
	if stanza.name ~= "presence" or stanza.attr.type ~= "subscribe" or not session.username then
		return stanza;
	end
	local from_user, from_host = jid_split(stanza.attr.from);
	if from_user and from_host == module.host
		and platform.friend_request_waiting(from_user:lower(), session.username:lower()) then
		return stanza;
	end
	return nil;
end

module:hook("resource-bind", function (event)
	add_filter(event.session, "stanzas/out", kept_requests);
end);
