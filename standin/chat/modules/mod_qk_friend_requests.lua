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

-- Every request the platform holds reaches the one asked, whether or not
-- the asker's client got to send it (offline, closed before it went): the
-- server offers it itself, at once to one who is online, at his next login
-- otherwise. What the server kept of an earlier request of the same asker
-- is dropped when a new one comes, or the presence module would take the
-- new one for a repeat and tell nobody. (It is kept until then: the answer
-- the client sends after the platform's needs it to reach the asker.)
local st = require "util.stanza";
local jid_join = require "util.jid".join;
local rostermanager = require "core.rostermanager";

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
