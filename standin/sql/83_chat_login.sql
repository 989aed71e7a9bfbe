-- Chat credentials: each login of an account gets a secret of its own for
-- the chat server (returned once, in the login answer's token); only its
-- sha256 is kept here, where the chat server checks it, as long as the
-- login's session lives.

CREATE TABLE chat_credential (
    account_id  TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    issue_time  TEXT NOT NULL
);
CREATE INDEX chat_credential_account ON chat_credential (account_id);
