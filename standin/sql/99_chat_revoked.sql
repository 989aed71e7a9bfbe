-- The chat credentials a logout revoked (their hashes), for a while: the
-- chat server ends the sessions that logged in with one of them. A
-- credential that only made room for newer logins of its account is not
-- here: a chat session open with it goes on.
CREATE TABLE IF NOT EXISTS chat_credential_revoked (
    secret_hash TEXT NOT NULL,
    revoke_time TEXT NOT NULL
);
