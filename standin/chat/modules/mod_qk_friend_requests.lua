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
local st = require "util.stanza";
local platform = module:require "qk_platform";

-- The turned-down requests each requester was told of, by request id.
local told = module:open_store("qk_refusals_told");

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

-- A refusal reaches the requester: live when one of his clients is
-- online, else at his next login from what the platform holds (the
-- server keeps no presence for an offline user). Each refusal is told once.
-- Online: a client that gets the answers to its requests (it asked for its
-- roster), whose session still has its connection.
local function reached(session)
	return session.interested and session.presence and not session.hibernating and not session.destroyed;
end

local function online(user, except)
	local bare = prosody.bare_sessions[user .. "@" .. module.host];
	for _, session in pairs(bare and bare.sessions or {}) do
		if session ~= except and reached(session) then
			return true;
		end
	end
	return false;
end

local function mark(user, ids, value)
	local kept = told:get(user) or {};
	for _, id in ipairs(ids) do
		kept[id] = value;
	end
	told:set(user, kept);
end

module:hook("presence/bare", function (event)
	local stanza = event.stanza;
	if stanza.attr.type ~= "unsubscribed" then
		return;
	end
	local by, by_host = jid_split(stanza.attr.from);
	local to = jid_split(stanza.attr.to);
	if not (by and to and by_host == module.host) or not online(to:lower()) then
		return;
	end
	local ids = platform.friend_requests_open_or_refused(to:lower(), by:lower());
	if #ids > 0 then
		mark(to:lower(), ids, true);
	end
end, 50);

-- A session the server ended for its client's silence or lost connection
-- (one of a client that was killed, which the server ends only later), as
-- opposed to one its client closed.
module:hook("pre-resource-unbind", function (event)
	if event.error ~= nil then
		event.session.qk_client_lost = true;
	end
end, 100);

-- A refusal such a session never handed on is told again: now to another
-- client of his that is online, else at his next login.
module:hook("delivery/failure", function (event)
	local session, stanza = event.session, event.stanza;
	if stanza.name ~= "presence" or stanza.attr.type ~= "unsubscribed" or not session.username then
		return;
	end
	local by, by_host = jid_split(stanza.attr.from);
	if not by or by_host ~= module.host then
		return;
	end
	if not session.qk_client_lost then
		return true; -- its client had it when it closed the session
	end
	local user = session.username:lower();
	if online(user, session) then
		local again = st.presence({ from = by:lower() .. "@" .. module.host, type = "unsubscribed" });
		for _, other in pairs(prosody.bare_sessions[user .. "@" .. module.host].sessions) do
			if other ~= session and reached(other) then
				again.attr.to = other.full_jid;
				other.send(again);
			end
		end
	else
		mark(user, platform.friend_requests_open_or_refused(user, by:lower()), nil);
	end
	return true; -- the refuser is told nothing back
end, 20);

module:hook("presence/initial", function (event)
	local origin = event.origin;
	local user = origin.username and origin.username:lower();
	if not user then
		return;
	end
	local refused = platform.friend_requests_refused(user);
	if #refused == 0 then
		return;
	end
	local kept = told:get(user) or {};
	local now = {};
	for _, request in ipairs(refused) do
		if not kept[request.id] then
			now[#now + 1] = request.id;
			origin.send(st.presence({ from = request.by .. "@" .. module.host, to = origin.full_jid,
				type = "unsubscribed" }));
		end
	end
	if #now > 0 then
		mark(user, now, true);
	end
end, -10);
