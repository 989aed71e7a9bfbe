-- Who may reach what.

-- The login session a chat credential was issued with (the key the
-- stand-in keeps of it): its logout revokes the credential.
ALTER TABLE chat_credential ADD COLUMN session_key TEXT;
CREATE INDEX chat_credential_session ON chat_credential (session_key);
