-- Group rooms are the platform's chat groups: a room exists only for a live
-- group, is members-only with the group's members as its affiliations (the
-- owner as owner), and each member's nickname is reserved as its own
-- account id, so a room message always names its real sender. The member
-- list is read again whenever someone joins, speaks, invites or reads the
-- archive: who the platform removed is out of the room at once, and who it
-- added is told so by the room itself (the client names the group as the
-- platform does). A member reads the room's archive and history from the
-- time the platform made him a member (its join time, new at each adding):
-- what was said before he joined, or while he was out of the group, is not
-- his to read, whenever this server saw the change.

local st = require "util.stanza";
local datetime = require "util.datetime";
local jid_split = require "util.jid".split;
local jid_bare = require "util.jid".bare;
local jid_join = require "util.jid".join;
local platform = module:require "qk_platform";

local now = require "util.time".now;

local mod_muc = module:depends "muc";
local user_host = module:get_option_string("qk_user_host", (module.host:gsub("^[^.]+%.", "")));

local function group_of(room)
	return (jid_split(room.jid));
end

local function user_jid(account)
	return jid_join(account, user_host);
end

-- From when the member reads the room (seconds, to the millisecond): the
-- platform's join time; 0 (all) for a member it has no time for; a
-- non-member the room refuses.
local function admitted_at(room, account)
	return platform.joined(group_of(room), account) or 0;
end

-- The room's archive, which keeps whole seconds, and beside it when each
-- of its messages was taken, to the millisecond (by archive id).
local archive = module:open_store("muc_log", "archive");
local taken_at = module:open_store("qk_message_times", "map");

-- Whether the room's archived message (its id, its archive time) was taken
-- from `since` on. One of the admission's own second whose moment is not
-- known (kept before this server knew moments) counts as before it.
local function taken_since(node, id, when, since)
	local whole = math.floor(since);
	if when ~= whole then
		return when > whole;
	end
	local at = taken_at:get(node, id);
	return at ~= nil and at >= since;
end

-- The room's settings are the platform's; returns whether any was not so.
local function configure(room)
	local changed = false;
	local function keep(set)
		changed = set and true or changed;
	end
	keep(room:set_members_only(true));
	keep(room:set_allow_member_invites(true));
	keep(room:set_persistent(true));
	keep(room:set_public(false));
	keep(room:set_whois("anyone"));
	keep(room:set_moderated(false));
	keep(room:set_password(nil));
	return changed;
end

local NS_QK = "urn:qk:chat";

-- The room tells every member that the group changed (its members, its
-- name): each client reads the group again at once. A hint only: the
-- platform's group is what counts, and nothing keeps it for later.
local function tell_changed(room)
	for jid, affiliation in room:each_affiliation() do
		if affiliation == "member" or affiliation == "owner" then
			room:route_stanza(st.message({ from = room.jid, to = jid, type = "headline" })
				:tag("changed", { xmlns = NS_QK }):up());
		end
	end
end

-- The room tells an account that the platform made it a member.
local function tell_added(room, jid)
	room:route_stanza(st.message({ from = room.jid, to = jid, type = "normal" })
		:tag("x", { xmlns = "http://jabber.org/protocol/muc#user" })
			:tag("item", { affiliation = "member", jid = jid }):up():up());
end

-- Brings the room's affiliations in line with the platform's member list.
-- Returns the group, or nil when the platform has no such live group.
-- `quiet`: the room was not in line yet at the start; nobody is told.
local function sync(room, quiet)
	local group = platform.group(group_of(room));
	if not group then
		return nil;
	end
	-- A room kept from before may have been set otherwise.
	local reset = configure(room);
	local wanted = {};
	for account in pairs(group.members) do
		wanted[user_jid(account)] = { affiliation = "member", nick = account };
	end
	if group.owner and group.owner ~= "" then
		wanted[user_jid(group.owner)] = { affiliation = "owner", nick = group.owner };
	end
	local stale = {};
	for jid, affiliation in room:each_affiliation() do
		local w = wanted[jid];
		if not w then
			stale[#stale + 1] = jid;
		elseif w.affiliation == affiliation and room:get_registered_nick(jid) == w.nick then
			wanted[jid] = nil; -- already so
		end
	end
	local changed = #stale > 0 or next(wanted) ~= nil;
	for _, jid in ipairs(stale) do
		-- In a members-only room this also puts the occupant out.
		room:set_affiliation(true, jid, "none", "removed from the group");
		local account = jid_split(jid);
		room:route_stanza(st.message({ from = room.jid, to = jid, type = "normal" })
			:tag("x", { xmlns = "http://jabber.org/protocol/muc#user" })
				:tag("item", { affiliation = "none", role = "none", jid = jid, nick = account }):up()
				:tag("status", { code = "321" }):up():up());
	end
	for jid, w in pairs(wanted) do
		local before = room:get_affiliation(jid);
		room:set_affiliation(true, jid, w.affiliation, "member of the group", { reserved_nickname = w.nick });
		if not quiet and not before and w.affiliation == "member" then
			tell_added(room, jid);
		end
	end
	if changed or reset then
		room:save(true);
	end
	if changed then
		if not quiet then
			tell_changed(room);
		end
	end
	return group, changed;
end

local function refuse(event, kind, condition, text)
	event.origin.send(st.error_reply(event.stanza, kind, condition, text, event.room and event.room.jid or nil));
	return true;
end

-- Only the platform's groups have rooms.
module:hook("muc-room-pre-create", function (event)
	if not platform.group(group_of(event.room)) then
		return refuse(event, "cancel", "item-not-found", "No such group");
	end
	configure(event.room);
end, 100);

-- Nobody sets up, ends or sorts a group's room by hand: its settings,
-- its members and its life are the platform's group's (the room's owner
-- is its group's owner, who would otherwise open it to anyone, silence
-- its members or end it for all).
for _, kind in ipairs({ "owner", "admin" }) do
	module:hook("iq-set/bare/http://jabber.org/protocol/muc#" .. kind .. ":query", function (event)
		return refuse(event, "auth", "forbidden", "The group's room is kept as the platform keeps the group");
	end, 100);
end

-- Before the members-only check: the member list as the platform has it
-- now, and the nickname must be the member's own account id.
module:hook("muc-occupant-pre-join", function (event)
	local room, stanza = event.room, event.stanza;
	local group = sync(room);
	if not group then
		return refuse(event, "cancel", "item-not-found", "No such group");
	end
	local account = jid_split(stanza.attr.from);
	local _, _, nick = jid_split(stanza.attr.to);
	if not group.members[account] and group.owner ~= account then
		return refuse(event, "auth", "registration-required", "Not a member of this group");
	end
	if nick ~= account then
		return refuse(event, "cancel", "not-acceptable", "The nickname is the member's account");
	end
end, 100);

-- A nickname never changes.
module:hook("muc-occupant-pre-change", function (event)
	local account = jid_split(event.stanza.attr.from);
	local _, _, nick = jid_split(event.dest_occupant.nick);
	if nick ~= account then
		return refuse(event, "cancel", "not-acceptable", "The nickname is the member's account");
	end
end, 100);

module:hook("muc-occupant-groupchat", function (event)
	local group = sync(event.room);
	local account = jid_split(event.stanza.attr.from);
	if not group or not (group.members[account] or group.owner == account) then
		return refuse(event, "auth", "forbidden", "Not a member of this group");
	end
end, 100);

-- Members may announce the group to other members only.
module:hook("muc-pre-invite", function (event)
	local group = sync(event.room);
	local inviter = jid_split(event.stanza.attr.from);
	local payload = event.stanza:get_child("x", "http://jabber.org/protocol/muc#user"):get_child("invite");
	local invitee = jid_split(jid_bare(payload.attr.to or "") or "");
	if not group or not (group.members[inviter] or group.owner == inviter) then
		return refuse(event, "auth", "forbidden", "Not a member of this group");
	end
	if not (invitee and (group.members[invitee] or group.owner == invitee)) then
		return refuse(event, "cancel", "not-allowed", "Only members of the group are told of it");
	end
end, 100);

-- An archive query reads the room as the platform's member list has it
-- now: a member the platform removed reads nothing more, at once (before
-- the archive's own members-only check).
-- A member's query starts no earlier than his join.
module:hook("iq-set/bare/urn:xmpp:mam:2:query", function (event)
	local room = mod_muc.get_room_from_jid(event.stanza.attr.to);
	if not room then
		return;
	end
	sync(room);
	local since = admitted_at(room, (jid_split(event.stanza.attr.from)));
	local query = event.stanza.tags[1];
	if since <= 0 or not query then
		return;
	end
	local form = query:get_child("x", "jabber:x:data");
	if not form then
		form = st.stanza("x", { xmlns = "jabber:x:data", type = "submit" })
			:tag("field", { var = "FORM_TYPE", type = "hidden" }):text_tag("value", "urn:xmpp:mam:2"):up();
		query:add_direct_child(form);
	end
	local given;
	form:maptags(function (field)
		if field.name == "field" and field.attr.var == "start" then
			given = datetime.parse(field:get_child_text("value") or "");
			return nil;
		end
		return field;
	end);
	local start = given and given > since and given or since;
	form:add_direct_child(st.stanza("field", { var = "start" }):text_tag("value",
		datetime.datetime(math.floor(start))));
	-- The archive counts whole seconds: what the admission's own second
	-- holds from before it is passed over (after the last of it), unless
	-- the query pages on from a message of its own.
	if start ~= since then
		return;
	end
	local set = query:get_child("set", "http://jabber.org/protocol/rsm");
	if set and (set:get_child("after") or (set:get_child_text("before") or "") ~= "") then
		return;
	end
	local node = group_of(room);
	local whole = math.floor(since);
	local last_before;
	local data = archive:find(node, { start = whole, ["end"] = whole, with = "message<groupchat" });
	for id, _, when in data or function () end do
		if not taken_since(node, id, when, since) then
			last_before = id;
		end
	end
	if last_before then
		if not set then
			set = st.stanza("set", { xmlns = "http://jabber.org/protocol/rsm" });
			query:add_direct_child(set);
		end
		set:text_tag("after", last_before);
	end
end, 100);

-- Right after the archive stamped a room message (its id), and before the
-- room's own history keeps it: the moment it was taken. The members get it
-- with the archive's time as the room's delay stamp, the time the archive
-- gives it when fetched later, so live and fetched messages are placed by
-- one clock (the room drops any delay a member wrote in its name).
module:hook("muc-add-history", function (event)
	local room = event.room;
	local id;
	for tag in event.stanza:childtags("stanza-id", "urn:xmpp:sid:0") do
		if tag.attr.by == room.jid then
			id = tag.attr.id; -- the last is the archive's own
		end
	end
	if id then
		taken_at:set(group_of(room), id, now());
		local _, when = archive:get(group_of(room), id);
		if when then
			event.stanza:tag("delay", { xmlns = "urn:xmpp:delay", from = room.jid,
				stamp = datetime.datetime(when) }):up();
		end
	end
end, -0.5);

-- The history a member gets as he enters starts no earlier either, by the
-- same moment as his archive queries: served here from the archive, to the
-- millisecond (the room's own history and the archive's count whole seconds).
module:hook("muc-get-history", function (event)
	local room = event.room;
	local since = admitted_at(room, (jid_split(event.to)));
	if since <= 0 then
		return;
	end
	if event.since and event.since > since then
		since = event.since;
	end
	if event.maxstanzas == 0 or event.maxchars == 0 then
		event.next_stanza = function () end;
		return true;
	end
	local wanted = math.min(event.maxstanzas or 20, room._data.history_length or 20);
	local node = group_of(room);
	local data = archive:find(node, { start = math.floor(since), reverse = true, with = "message<groupchat" });
	local kept, chars = {}, 0;
	for id, item, when in data or function () end do
		if #kept >= wanted then
			break;
		end
		if taken_since(node, id, when, since) then
			item.attr.to = event.to;
			item:tag("delay", { xmlns = "urn:xmpp:delay", from = room.jid, stamp = datetime.datetime(when) }):up();
			item:tag("stanza-id", { xmlns = "urn:xmpp:sid:0", by = room.jid, id = id }):up();
			if event.maxchars then
				chars = chars + #tostring(item);
				if chars > event.maxchars then
					break;
				end
			end
			kept[#kept + 1] = item;
		end
	end
	local i = #kept;
	event.next_stanza = function ()
		if i < 1 then
			return nil;
		end
		local item = kept[i];
		i = i - 1;
		return item;
	end
	return true;
end, 100);

-- A member changed the group at the platform (its name, a removal, his
-- leaving): the room reads it again and tells every member. Taken from
-- one who was a member until now only.
module:hook("message/bare", function (event)
	local stanza = event.stanza;
	if not stanza:get_child("changed", NS_QK) then
		return;
	end
	local room = mod_muc.get_room_from_jid(stanza.attr.to);
	local affiliation = room and room:get_affiliation(jid_bare(stanza.attr.from));
	if affiliation == "member" or affiliation == "owner" then
		local group, changed = sync(room);
		if group and not changed then
			tell_changed(room);
		end
	end
	return true;
end, 110);

-- A group made after the start: its room opens when it is first addressed
-- (an invitation to its members comes before anyone joined).
module:hook("message/bare", function (event)
	local to = event.stanza.attr.to;
	if not mod_muc.get_room_from_jid(to) and platform.group((jid_split(to))) then
		local room = mod_muc.create_room(to);
		if room then
			configure(room);
			sync(room);
		end
	end
end, 100);

-- At the start every group's room is brought in line with the platform,
-- telling nobody: a room made now for a group of long ago adds no one.
-- From then on, a member the platform adds is one the room tells.
module:add_timer(0, function ()
	for _, id in ipairs(platform.groups()) do
		local jid = jid_join(id, module.host);
		local room = mod_muc.get_room_from_jid(jid);
		if not room then
			room = mod_muc.create_room(jid);
			if room then
				configure(room);
			end
		end
		if room then
			sync(room, true);
		end
	end
end);

-- Who the platform removed leaves an occupied room within seconds, told
-- by the room itself, whoever did the removing.
module:add_timer(2, function ()
	for room in mod_muc.live_rooms() do
		for _ in room:each_occupant() do
			sync(room);
			break;
		end
	end
	return 2;
end);
