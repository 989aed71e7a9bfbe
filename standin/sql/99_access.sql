-- Who may reach what.

-- The login session a chat credential was issued with (the key the
-- stand-in keeps of it): its logout revokes the credential.
ALTER TABLE chat_credential ADD COLUMN session_key TEXT;
CREATE INDEX chat_credential_session ON chat_credential (session_key);

-- The folders of uploaded files that an import read, each bound to the HR
-- user whose import read it first (the uploader, who imports what it has
-- just uploaded): nobody else's import reads those files.
CREATE TABLE import_folder (
    path       TEXT PRIMARY KEY,
    hr_id      TEXT NOT NULL,
    claim_time TEXT
);
