-- Chat logins with the credential the platform issued to the account at
-- its login (only its hash is stored there). The platform keeps it as long
-- as the session of that login lives: its logout, its idle end, newer
-- logins that ended it or a restart of the platform take it away, and a
-- chat session open with it ends when the platform notes it revoked or set
-- aside. There is no chat password of our own: accounts are the platform's
-- live accounts, and nothing here creates, changes or deletes one.

local new_sasl = require "util.sasl".new;
local sha256 = require "util.hashes".sha256;
local equals = require "util.hashes".equals;
local platform = module:require "qk_platform";

local provider = {};

local INVALID = "Auth failed. Invalid username or password.";
local CLOSED_FAILURE = "Auth failed. This account is closed.";

function provider.test_password(username, password)
	if not username or not password or password == "" then
		return nil, INVALID;
	end
	local hash = sha256(password, true);
	local issued = false;
	for _, known in ipairs(platform.credential_hashes(username)) do
		if equals(hash, known) then
			issued = true;
		end
	end
	if not issued then
		return nil, INVALID;
	end
	-- A closed account logs in with no credential; that it is closed is
	-- told only to one who gave a right one.
	if platform.account_closed(username) then
		return nil, CLOSED_FAILURE;
	end
	return true;
end

function provider.user_exists(username)
	if platform.account_exists(username) then
		return true;
	end
	return nil, "Auth failed. Invalid username";
end

function provider.users()
	local list, i = platform.accounts(), 0;
	return function ()
		i = i + 1;
		return list[i];
	end;
end

local function refused()
	return nil, "Chat accounts and their credentials belong to the platform";
end

provider.set_password = refused;
provider.create_user = refused;
provider.delete_user = refused;

-- Why a credential is refused, as a SASL failure says it: the account is
-- closed (to a right credential only), its login ended (a logout revoked
-- it), newer logins of the account took its place, or the platform does
-- not know it.
local ENDED = "The login of this credential has ended";
local CLOSED = "This account is closed";
local SUPERSEDED = "Newer logins of this account took the place of this credential";
local function refusal(password, why)
	if why == CLOSED_FAILURE then
		return "account-disabled", CLOSED;
	end
	local hash = sha256(password or "", true);
	local revoked = platform.revoked_hashes();
	if revoked and revoked[hash] then
		return "credentials-expired", ENDED;
	end
	if platform.superseded(hash) then
		return "credentials-expired", SUPERSEDED;
	end
	return "not-authorized", "This credential is unknown";
end

function provider.get_sasl_handler(session)
	local cause;
	local function handler()
		local sasl = new_sasl(module.host, {
			plain_test = function (_, username, password)
				local ok, why = provider.test_password(username, password);
				if ok and session then
					-- The credential this session logged in with (its hash):
					-- the session lasts as long as the platform keeps it.
					session.qk_credential = sha256(password, true);
				end
				cause = nil;
				if not ok and username and username ~= "" then
					cause = { refusal(password, why) };
				end
				return ok, true;
			end;
		});
		local process = sasl.process;
		sasl.process = function (self, message)
			local status, condition, text = process(self, message);
			if status == "failure" and condition == "not-authorized" and cause then
				condition, text = cause[1], cause[2];
			end
			cause = nil;
			return status, condition, text;
		end;
		sasl.clean_clone = handler;
		return sasl;
	end
	return handler();
end

module:provides("auth", provider);

-- A logout at the platform (or the idle end of its session) revokes the
-- credential of that login, newer logins that end it set it aside: the
-- chat sessions that logged in with it end within a second. Other logins
-- of the account end none.
module:add_timer(1, function ()
	local revoked = platform.revoked_hashes();
	local aside = platform.superseded_hashes();
	if not revoked or not aside then
		return 1;
	end
	local host = prosody.hosts[module.host];
	for username, user in pairs(host and host.sessions or {}) do
		local closed; -- the platform closed the account: all of its sessions end
		for _, session in pairs(user.sessions or {}) do
			local hash = session.qk_credential;
			if hash then
				if closed == nil then
					closed = platform.account_closed(username);
				end
				if closed or revoked[hash] or aside[hash] then
					session.qk_credential = nil;
					local text = closed and CLOSED or revoked[hash] and ENDED or SUPERSEDED;
					session:close({ condition = "not-authorized", text = text });
				end
			end
		end
	end
	return 1;
end);
