-- Upload identities: each recruiter's login gets a secret of its own for
-- the file server (returned once, in the login answer's auth field), under
-- the account name of the recruiter's HR id. Only its sha256 is kept here,
-- where the file server checks it; the file server then admits that login
-- to the recruiter's own upload folder only. A logout revokes the secret
-- of its session, and so does any other end of the session.

CREATE TABLE upload_credential (
    hr_id       TEXT NOT NULL,
    secret_hash TEXT NOT NULL,
    issue_time  TEXT NOT NULL,
    session_key TEXT
);
CREATE INDEX upload_credential_hr ON upload_credential (hr_id);
CREATE INDEX upload_credential_session ON upload_credential (session_key);
