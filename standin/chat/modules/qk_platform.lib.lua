-- The platform's database as the chat server reads it: live accounts, the
-- chat credentials the platform issued at login, and the chat groups with
-- their members. Read only; the platform is the one writer.

local sql = require "util.sql";

local path = module:get_option_string("qk_platform_db");
if not path then
	module:log("error", "qk_platform_db is not set: no account can log in and no group room opens");
end

local engine;

local function connect()
	if not engine then
		engine = sql:create_engine({ driver = "SQLite3", database = path }, function (e)
			-- The platform writes while we read (its file is in WAL mode).
			e:execute("PRAGMA busy_timeout = 5000");
			e:execute("PRAGMA query_only = ON");
		end);
	end
	return engine;
end

-- Every row of a query as an array of its columns; nil when it failed.
local function rows(query, ...)
	if not path then return nil; end
	local e = connect();
	local out = {};
	local ok, err = e:transaction(function (...)
		for row in e:select(query, ...) do
			out[#out + 1] = row;
		end
	end, ...);
	if not ok then
		module:log("error", "platform database: %s", tostring(err));
		return nil;
	end
	return out;
end

local function account_exists(account)
	local found = rows("SELECT 1 FROM account WHERE lower(id) = ? AND del_flag = '0'", account);
	return found ~= nil and #found > 0;
end

-- Whether the platform has closed the account: false while it is live or
-- when the database could not be read.
local function account_closed(account)
	local found = rows("SELECT 1 FROM account WHERE lower(id) = ? AND del_flag = '0'", account);
	return found ~= nil and #found == 0;
end

-- The hashes of the chat credentials issued to the account, closed or not
-- (whether it is closed is for one who gave a right credential to learn):
-- the platform keeps one as long as the login that got it (its session)
-- lives.
local function credential_hashes(account)
	local found = rows("SELECT secret_hash FROM chat_credential WHERE lower(account_id) = ?", account) or {};
	local out = {};
	for _, row in ipairs(found) do
		out[#out + 1] = row[1];
	end
	return out;
end

-- The hashes kept in one of the platform's credential tables (a set); nil
-- when they could not be read. A database from before the table has none
-- until the platform first writes it.
local function hash_set(table_name)
	local table = rows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", table_name);
	if table and #table == 0 then
		return {};
	end
	local found = rows("SELECT secret_hash FROM " .. table_name);
	if not found then
		return nil;
	end
	local out = {};
	for _, row in ipairs(found) do
		out[row[1]] = true;
	end
	return out;
end

-- The hashes of the chat credentials a logout revoked lately.
local function revoked_hashes()
	return hash_set("chat_credential_revoked");
end

-- The hashes of the credentials whose logins newer logins of their
-- account ended.
local function superseded_hashes()
	return hash_set("chat_credential_superseded");
end

-- Whether newer logins of its account ended the login of the credential
-- (its hash); false also when that could not be read.
local function superseded(hash)
	local table = rows("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'chat_credential_superseded'");
	if not table or #table == 0 then
		return false;
	end
	local found = rows("SELECT 1 FROM chat_credential_superseded WHERE secret_hash = ?", hash);
	return found ~= nil and #found > 0;
end

local function accounts()
	local out = {};
	for _, row in ipairs(rows("SELECT lower(id) FROM account WHERE del_flag = '0' ORDER BY id") or {}) do
		out[#out + 1] = row[1];
	end
	return out;
end

-- A live group: its owner's account and its members' accounts (lower case),
-- or nil when there is no such group.
local function group(id)
	local found = rows("SELECT lower(owner_account_id) FROM chat_group WHERE id = ? AND del_flag = '0'", id);
	if not found or #found == 0 then
		return nil;
	end
	local members = {};
	local list = rows([[SELECT lower(m.account_id) FROM chat_group_member m JOIN account a ON a.id = m.account_id
		WHERE m.group_id = ? AND a.del_flag = '0']], id) or {};
	for _, row in ipairs(list) do
		members[row[1]] = true;
	end
	return { owner = found[1][1], members = members };
end

-- When the platform made the account a member of the group (seconds, to
-- the millisecond where the platform kept that: joined_ms; else its join
-- time, local time as the platform writes it, in whole seconds); 0 when the
-- platform has no time for it, nil when it is no member.
local function joined(id, account)
	-- In seconds as a real number: the database driver keeps integers to 32 bits.
	local found = rows([[SELECT joined_ms / 1000.0, CAST(strftime('%s', join_time, 'utc') AS INTEGER)
		FROM chat_group_member WHERE group_id = ? AND lower(account_id) = ?]], id, account);
	if not found or #found == 0 then
		return nil;
	end
	local precise, at = tonumber(found[1][1]), tonumber(found[1][2]);
	if precise and precise > 0 then
		return precise;
	end
	return at or 0;
end

-- Whether the platform made the two accounts friends from a request of
-- the one to the other, agreed.
local function friend_request_agreed(from, to)
	local found = rows([[SELECT 1 FROM friend_request r JOIN friend f ON lower(f.account_id) = lower(r.to_account_id)
			AND lower(f.friend_account_id) = lower(r.from_account_id) AND f.del_flag = '0'
		WHERE lower(r.from_account_id) = ? AND lower(r.to_account_id) = ? AND r.state = '1']], from, to);
	return found ~= nil and #found > 0;
end

-- The account's friend requests the platform holds as turned down: each
-- with its id and the account that turned it down.
local function friend_requests_refused(from)
	local out = {};
	for _, row in ipairs(rows([[SELECT id, lower(to_account_id) FROM friend_request
		WHERE lower(from_account_id) = ? AND state = '2']], from) or {}) do
		out[#out + 1] = { id = row[1], by = row[2] };
	end
	return out;
end

-- The ids of the account's requests to the other that wait or were turned down.
local function friend_requests_open_or_refused(from, to)
	local out = {};
	for _, row in ipairs(rows([[SELECT id FROM friend_request WHERE lower(from_account_id) = ?
		AND lower(to_account_id) = ? AND state IN ('0', '2')]], from, to) or {}) do
		out[#out + 1] = row[1];
	end
	return out;
end

-- The friend requests the platform holds waiting for an answer, the newest
-- of each asker to each one asked: { from, to, request } (accounts in lower
-- case; the request as its row number and id, which a new request does not
-- share with an answered one). Nil when they could not be read.
local function waiting_friend_requests()
	local found = rows([[SELECT lower(from_account_id), lower(to_account_id), max(rowid), id FROM friend_request
		WHERE state = '0' GROUP BY lower(from_account_id), lower(to_account_id)]]);
	if not found then
		return nil;
	end
	local out = {};
	for _, row in ipairs(found) do
		out[#out + 1] = { from = row[1], to = row[2], request = tostring(row[3]) .. ":" .. tostring(row[4]) };
	end
	return out;
end

-- The newest waiting friend request from one account to the other, as
-- waiting_friend_requests() names it; nil when there is none (or it could
-- not be read).
local function waiting_friend_request(from, to)
	local found = rows([[SELECT rowid, id FROM friend_request WHERE lower(from_account_id) = ?
		AND lower(to_account_id) = ? AND state = '0' ORDER BY rowid DESC LIMIT 1]], from, to);
	if not found or #found == 0 then
		return nil;
	end
	return tostring(found[1][1]) .. ":" .. tostring(found[1][2]);
end

-- Whether the request (as waiting_friend_requests() names it) still waits.
local function friend_request_waits(request)
	local row, id = tostring(request):match("^(%d+):(.*)$");
	local found = row and rows("SELECT 1 FROM friend_request WHERE rowid = ? AND id = ? AND state = '0'",
		tonumber(row), id);
	return found ~= nil and #found > 0;
end

local function groups()
	local out = {};
	for _, row in ipairs(rows("SELECT id FROM chat_group WHERE del_flag = '0'") or {}) do
		out[#out + 1] = row[1];
	end
	return out;
end

-- The position notices the platform accepted after the notice `after`
-- (its row number), oldest first: each with its group, its sender's
-- account, its text and time, and its position's name, places and number.
local function notices_after(after)
	local out = {};
	for _, row in ipairs(rows([[SELECT n.rowid, n.id, n.group_id, lower(n.account_id), n.content, n.notice_time,
			p.name, p.work_location, p.head_count
		FROM group_notice n LEFT JOIN position p ON p.id = n.rel_id
		WHERE n.rowid > ? ORDER BY n.rowid LIMIT 100]], after) or {}) do
		out[#out + 1] = { row = row[1], id = row[2], group = row[3], account = row[4], content = row[5],
			time = row[6], position = row[7], places = row[8], count = row[9] };
	end
	return out;
end

-- The row number of the platform's newest notice (0 when none); nil when
-- the database could not be read.
local function last_notice()
	local found = rows("SELECT coalesce(max(rowid), 0) FROM group_notice");
	return found and found[1] and tonumber(found[1][1]);
end

-- The names of district codes (";" between them), as the platform names
-- them; a code without a name stays as it is.
local function district_names(codes)
	local names = {};
	for code in tostring(codes or ""):gmatch("[^;]+") do
		local found = rows("SELECT district_name FROM QK_District WHERE district_code = ?", code);
		names[#names + 1] = found and found[1] and found[1][1] or code;
	end
	return table.concat(names, ";");
end

return {
	notices_after = notices_after;
	last_notice = last_notice;
	district_names = district_names;
	account_exists = account_exists;
	account_closed = account_closed;
	credential_hashes = credential_hashes;
	revoked_hashes = revoked_hashes;
	superseded = superseded;
	superseded_hashes = superseded_hashes;
	accounts = accounts;
	group = group;
	joined = joined;
	groups = groups;
	friend_request_agreed = friend_request_agreed;
	friend_requests_refused = friend_requests_refused;
	friend_requests_open_or_refused = friend_requests_open_or_refused;
	waiting_friend_requests = waiting_friend_requests;
	waiting_friend_request = waiting_friend_request;
	friend_request_waits = friend_request_waits;
};
