-- Chat logins with the credential the platform issued to the account at
-- its login (only its hash is stored there); a session ends when the
-- platform revokes its credential (the login's logout). The platform keeps
-- the credentials of an account's latest logins only; one that made room
-- for newer logins is no revocation: a session open with it goes on, and
-- logs in again with it (after a broken connection or a restart of this
-- server). There is no chat password of our own: accounts are the platform's
-- live accounts, and nothing here creates, changes or deletes one.

local new_sasl = require "util.sasl".new;
local sha256 = require "util.hashes".sha256;
local equals = require "util.hashes".equals;
local platform = module:require "qk_platform";

local provider = {};

-- The hashes of the credentials that logged in here (-> their account),
-- until the platform revokes them; kept in this server's data, so that a
-- restart cuts no session that made room for newer logins. The platform
-- notes a revocation for an hour: what was kept is taken again only when
-- this server looked at the revocations well within that time, else a
-- revocation may have passed unseen while it was down.
local store = module:open_store("qk_admitted");
local REVOCATIONS_SEEN_FOR = 3000; -- seconds, short of the platform's hour
local admitted = {};
do
	local saved = store:get(nil);
	if type(saved) == "table" and tonumber(saved.checked)
			and os.time() - tonumber(saved.checked) < REVOCATIONS_SEEN_FOR and type(saved.admitted) == "table" then
		admitted = saved.admitted;
	end
end
local last_saved = 0;
local function save_admitted()
	last_saved = os.time();
	local ok, err = store:set(nil, { checked = last_saved, admitted = admitted });
	if not ok then
		module:log("error", "the admitted chat credentials could not be kept: %s", tostring(err));
	end
end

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
	-- Or one this server admitted before and nobody revoked since.
	local kept = false;
	if not issued and admitted[hash] == username then
		local revoked = platform.revoked_hashes();
		kept = revoked ~= nil and not revoked[hash];
	end
	if not (issued or kept) then
		return nil, INVALID;
	end
	-- A closed account logs in with no credential, one admitted before
	-- neither; that it is closed is told only to one who gave a right one.
	if platform.account_closed(username) then
		return nil, CLOSED_FAILURE;
	end
	if admitted[hash] ~= username then
		admitted[hash] = username;
		save_admitted();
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

-- A logout at the platform revokes the credential of that login: the chat
-- sessions that logged in with it end within a second. Other logins of
-- the account end none.
module:add_timer(1, function ()
	local revoked = platform.revoked_hashes();
	if not revoked then
		return 1;
	end
	local dropped = false;
	for hash in pairs(revoked) do
		if admitted[hash] then
			admitted[hash] = nil;
			dropped = true;
		end
	end
	-- Kept with the time the revocations were last looked at.
	if dropped or os.time() - last_saved >= 60 then
		save_admitted();
	end
	local host = prosody.hosts[module.host];
	for username, user in pairs(host and host.sessions or {}) do
		local closed; -- the platform closed the account: all of its sessions end
		for _, session in pairs(user.sessions or {}) do
			if session.qk_credential then
				if closed == nil then
					closed = platform.account_closed(username);
				end
				if closed or revoked[session.qk_credential] then
					session.qk_credential = nil;
					session:close({ condition = "not-authorized", text = closed and CLOSED or ENDED });
				end
			end
		end
	end
	return 1;
end);
