-- Friend requests come from the platform: a subscription request reaches
-- its user only when the platform holds a waiting friend request from the
-- sender to him (the client records it there before it asks), and word of
-- an accepted one only once the platform made the friendship from it. Anything
-- else is taken here and answered by nobody: the user sees nothing of it,
-- and the sender reads no refusal the user never gave. A request the server kept for the user
-- (handed on again at each login until answered) reaches his client only
-- while the platform still holds it.

local jid_split = require "util.jid".split;
local jid_join = require "util.jid".join;
local add_filter = require "util.filters".add_filter;
local st = require "util.stanza";
local rostermanager = require "core.rostermanager";
local sessionmanager = require "core.sessionmanager";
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
		kind == "subscribe" and platform.waiting_friend_request(from_user:lower(), to_user:lower())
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

-- The one asked accepting counts only once the platform made the
-- friendship: before that his word changes nothing here either, or a
-- client that accepts whatever comes would make the server answer the
-- asker's next request by itself, and nobody would see it.
local function accepting(event)
	local stanza = event.stanza;
	if stanza.attr.type ~= "subscribed" or not event.origin.username then
		return;
	end
	local to_user, to_host = jid_split(stanza.attr.to);
	if to_host ~= module.host then
		return;
	end
	if not (to_user and platform.friend_request_agreed(to_user:lower(), event.origin.username:lower())) then
		module:log("debug", "subscribed from %s to %s: the platform made no friendship", event.origin.username,
			tostring(stanza.attr.to));
		return true;
	end
end

-- Before the presence module writes it into the user's roster.
module:hook("pre-presence/bare", accepting, 100);
module:hook("pre-presence/full", accepting, 100);

-- The one asked turning a request down counts only once the platform
-- turned it down: while the platform holds it waiting, his word changes
-- nothing here (his roster keeps the request, so his acceptance at the
-- platform still reaches the asker) and nothing reaches the asker.
local function refusing(event)
	local stanza = event.stanza;
	if stanza.attr.type ~= "unsubscribed" or not event.origin.username then
		return;
	end
	local to_user, to_host = jid_split(stanza.attr.to);
	if to_user and to_host == module.host
		and platform.waiting_friend_request(to_user:lower(), event.origin.username:lower()) then
		module:log("debug", "unsubscribed from %s to %s: the request still waits at the platform",
			event.origin.username, tostring(stanza.attr.to));
		return true;
	end
end

module:hook("pre-presence/bare", refusing, 100);
module:hook("pre-presence/full", refusing, 100);

-- On its way to the user's client, whatever the road (the presence module
-- sends the requests it kept at the client's first presence itself).
local function kept_requests(stanza, session)
	if stanza.name ~= "presence" or stanza.attr.type ~= "subscribe" or not session.username then
		return stanza;
	end
	local from_user, from_host = jid_split(stanza.attr.from);
	if from_user and from_host == module.host
		and platform.waiting_friend_request(from_user:lower(), session.username:lower()) then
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

-- Whether the requester's roster holds his request to the contact (or his
-- subscription to him), which a refusal answers.
local function pending_out(user, contact_jid)
	local roster = rostermanager.load_roster(user, module.host);
	local item = roster and roster[contact_jid];
	return item ~= nil and (item.ask ~= nil or item.subscription == "to" or item.subscription == "both");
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
	if not (by and to and by_host == module.host) then
		return;
	end
	if platform.waiting_friend_request(to:lower(), by:lower()) then
		-- The platform holds the request waiting: nobody turned it down
		-- there, so the requester hears no refusal, and his roster keeps
		-- the request for an acceptance that may still come.
		module:log("debug", "unsubscribed from %s to %s: the request still waits", tostring(stanza.attr.from),
			tostring(stanza.attr.to));
		return true;
	end
	if not online(to:lower()) then
		return;
	end
	local user, by_jid = to:lower(), jid_join(by:lower(), module.host);
	local ids = platform.friend_requests_open_or_refused(user, by:lower());
	if #ids == 0 then
		return;
	end
	if pending_out(user, by_jid) then
		mark(user, ids, true); -- the presence module hands it on
		return;
	end
	-- The server offered the request itself, and his own request for it has
	-- not come (or never will: his client closed before it went). The
	-- presence module drops a refusal of a request it does not know; it is
	-- told here, once.
	local kept = told:get(user) or {};
	local untold = {};
	for _, id in ipairs(ids) do
		if not kept[id] then
			untold[#untold + 1] = id;
		end
	end
	if #untold == 0 then
		return true;
	end
	mark(user, untold, true);
	sessionmanager.send_to_interested_resources(user, module.host,
		st.presence({ from = by_jid, to = jid_join(user, module.host), type = "unsubscribed" }));
	return true;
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

-- Every request the platform holds reaches the one asked, whether or not
-- the asker's client got to send it (offline, closed before it went): the
-- server offers it itself, at once to one who is online, at his next login
-- otherwise. What the server kept of an earlier request of the same asker
-- is dropped when a new one comes, or the presence module would take the
-- new one for a repeat and tell nobody. (It is kept until then: the answer
-- the client sends after the platform's needs it to reach the asker.)
-- The requests offered so far: the one asked -> the asker -> the request.
local offers_store = module:open_store("qk_friend_offers");
local offers = offers_store:get("offers") or {};

local function keep_offers()
	offers_store:set("offers", offers);
end

local function drop_kept(to_user, from_jid)
	local roster = rostermanager.load_roster(to_user, module.host);
	if roster and roster[false] and roster[false].pending[from_jid] then
		roster[false].pending[from_jid] = nil;
		rostermanager.save_roster(to_user, module.host, roster, from_jid);
	end
end

-- Whether the request is new to the one asked; it is his offer now.
local function new_offer(from_user, to_user, request)
	local mine = offers[to_user] or {};
	local before = mine[from_user];
	if before == request then
		return false;
	end
	mine[from_user] = request;
	offers[to_user] = mine;
	keep_offers();
	if before and platform.friend_request_waits(before) then
		return false; -- asked again while the first still waits: one request to him
	end
	-- Whatever was kept from an earlier request went with it.
	drop_kept(to_user, jid_join(from_user, module.host));
	return true;
end

-- The asker's own request, which the platform holds, comes first: the
-- server's offer is then this one.
local function asked(event)
	local stanza = event.stanza;
	if stanza.attr.type ~= "subscribe" then
		return;
	end
	local from_user, from_host = jid_split(stanza.attr.from);
	local to_user = jid_split(stanza.attr.to);
	if not (from_user and to_user and from_host == module.host) then
		return;
	end
	local request = platform.waiting_friend_request(from_user:lower(), to_user:lower());
	if request then
		new_offer(from_user:lower(), to_user:lower(), request);
	end
end

-- After the check above, before the presence module.
module:hook("presence/bare", asked, 50);
module:hook("presence/full", asked, 50);

module:add_timer(1, function ()
	local waiting = platform.waiting_friend_requests();
	if not waiting then
		return 2; -- not read: nothing is taken for answered
	end
	local holds = {};
	for _, r in ipairs(waiting) do
		holds[r.to .. " " .. r.from] = true;
		if new_offer(r.from, r.to, r.request) then
			-- As from the asker, through the same checks (the block list among them).
			module:send(st.presence({ from = jid_join(r.from, module.host), to = jid_join(r.to, module.host),
				type = "subscribe" }));
		end
	end
	local changed = false;
	for to_user, mine in pairs(offers) do
		for from_user in pairs(mine) do
			if not holds[to_user .. " " .. from_user] then
				-- Answered or withdrawn at the platform: a new request is new.
				mine[from_user] = nil;
				changed = true;
			end
		end
		if next(mine) == nil then
			offers[to_user] = nil;
		end
	end
	if changed then
		keep_offers();
	end
	return 2;
end);
