-- Chat logins with the credential the platform issued to the account at
-- its login (only its hash is stored there); a session ends when the
-- platform revokes its credential (the login's logout). The platform keeps
-- the credentials of an account's latest logins only; one that made room
-- for newer logins is no revocation: a session open with it goes on, and
-- logs in again with it (after a broken connection) while this server
-- runs. There is no chat password of our own: accounts are the platform's
-- live accounts, and nothing here creates, changes or deletes one.

local new_sasl = require "util.sasl".new;
local sha256 = require "util.hashes".sha256;
local equals = require "util.hashes".equals;
local platform = module:require "qk_platform";

local provider = {};

-- The hashes of the credentials that logged in here (-> their account),
-- while this server runs and until the platform revokes them.
local admitted = {};

function provider.test_password(username, password)
	if not username or not password or password == "" then
		return nil, "Auth failed. Invalid username or password.";
	end
	local hash = sha256(password, true);
	local ok = false;
	for _, known in ipairs(platform.credential_hashes(username)) do
		if equals(hash, known) then
			ok = true;
		end
	end
	if ok then
		admitted[hash] = username;
		return true;
	end
	-- One this server admitted before and nobody revoked since.
	local before = admitted[hash];
	if before and before == username then
		local revoked = platform.revoked_hashes();
		if revoked and not revoked[hash] then
			return true;
		end
	end
	return nil, "Auth failed. Invalid username or password.";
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

function provider.get_sasl_handler(session)
	return new_sasl(module.host, {
		plain_test = function (_, username, password)
			local ok = provider.test_password(username, password);
			if ok and session then
				-- The credential this session logged in with (its hash):
				-- the session lasts as long as the platform keeps it.
				session.qk_credential = sha256(password, true);
			end
			return ok, true;
		end;
	});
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
	for hash in pairs(revoked) do
		admitted[hash] = nil;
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
					session:close({ condition = "not-authorized", text = "The login of this credential has ended" });
				end
			end
		end
	end
	return 1;
end);
