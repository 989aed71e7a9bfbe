-- A position notice reaches a group as its room's own message: the room
-- writes it from what the platform accepted (its sender, text, position
-- and time), and keeps it in its archive for the members who are away. A
-- member's message never makes a notice; this is the only road.

local st = require "util.stanza";
local jid_join = require "util.jid".join;
local platform = module:require "qk_platform";

local mod_muc = module:depends "muc";
local store = module:open_store("qk_group_notices");

local xmlns_qk = "urn:qk:chat";

-- The platform's last notice the rooms have told (its row number).
local mark;

-- The kept mark, or at the first start the platform's newest notice: those
-- from before are its history. Taken as the module loads, before the
-- server takes a connection, so that no notice accepted once the server
-- answers is counted with the history.
local function first_mark()
	local kept = store:get("mark");
	if kept then
		return tonumber(kept.row);
	end
	local last = platform.last_notice();
	if last then
		store:set("mark", { row = last });
	end
	return last;
end

mark = first_mark();

local function room_of(group)
	local jid = jid_join(group, module.host);
	return mod_muc.get_room_from_jid(jid) or mod_muc.create_room(jid);
end

local function post(notice)
	local room = notice.group and room_of(notice.group);
	if not room then
		return;
	end
	local count = tonumber(notice.count);
	local position = notice.position or "";
	local content = notice.content or "";
	local message = st.message({ from = room.jid, type = "groupchat", id = notice.id })
		:text_tag("body", "职位公告：" .. position .. "\n" .. content)
		:tag("notice", {
			xmlns = xmlns_qk;
			id = notice.id;
			sender = notice.account;
			position = position;
			recruitNum = (count and count > 0) and string.format("%d", count) or "不限";
			district = platform.district_names(notice.places);
			date = tostring(notice.time or ""):sub(1, 10);
			content = content;
		}):up();
	room:broadcast_message(message);
end

module:add_timer(1, function ()
	mark = mark or first_mark();
	-- Rows taken off the end give their numbers to the next ones: the mark
	-- never stands beyond the newest row. A read that failed moves nothing
	-- (taken for "no rows", it would tell every notice again).
	local last = platform.last_notice();
	if not mark or not last then
		return 2;
	end
	if last < mark then
		mark = last;
		store:set("mark", { row = mark });
	end
	local news = platform.notices_after(mark);
	for _, notice in ipairs(news) do
		post(notice);
		mark = tonumber(notice.row) or mark;
	end
	if #news > 0 then
		store:set("mark", { row = mark });
	end
	return 2;
end);
