-- Stand-in platform data. Scripts in this folder run in file-name order
-- when the database file is new; each service's handlers may add their own
-- (for example 20_positions.sql) for tables only they use.

CREATE TABLE standin_meta (
    key   TEXT PRIMARY KEY,
    value TEXT
);

CREATE TABLE company (
    id          TEXT PRIMARY KEY,
    name        TEXT NOT NULL,
    industry    TEXT,
    scale       TEXT,
    nature      TEXT,
    address     TEXT,
    phone       TEXT,
    email       TEXT,
    homepage    TEXT,
    description TEXT,
    create_time TEXT
);

-- HR accounts. The password is kept as sha256(salt || password), hex.
CREATE TABLE account (
    id             TEXT PRIMARY KEY,
    account_name   TEXT NOT NULL UNIQUE,
    password_salt  TEXT NOT NULL,
    password_hash  TEXT NOT NULL,
    hr_user_id     TEXT NOT NULL,
    take_office_id TEXT,
    data_owner_id  TEXT,
    company_id     TEXT REFERENCES company(id),
    real_name      TEXT,
    nick_name      TEXT,
    gender         TEXT,
    email          TEXT,
    mobile_phone   TEXT,
    credits        INTEGER NOT NULL DEFAULT 0,
    create_time    TEXT,
    del_flag       TEXT NOT NULL DEFAULT '0'
);

-- Talent-pool catalogues (tree by parent_id).
CREATE TABLE talent_catalog (
    id               TEXT PRIMARY KEY,
    parent_id        TEXT,
    name             TEXT NOT NULL,
    owner_id         TEXT NOT NULL,
    kind             TEXT,
    sort_no          INTEGER NOT NULL DEFAULT 0,
    create_time      TEXT,
    last_modify_time TEXT,
    del_flag         TEXT NOT NULL DEFAULT '0'
);

-- Resumes: the searchable headline columns, and the whole resume as the
-- XML of its value object when a service stored one. The wishes are in the
-- client's code-list form, ";"-joined: positions and industries as keys
-- ("510110:1002", "5001:101"), places as district codes.
CREATE TABLE resume (
    id                TEXT PRIMARY KEY,
    js_id             TEXT,
    resume_name       TEXT,
    name              TEXT,
    gender            TEXT,
    birthday          TEXT,
    mobile_phone      TEXT,
    email             TEXT,
    max_edu           TEXT,
    max_school        TEXT,
    work_long         TEXT,
    last_company      TEXT,
    hope_professional TEXT,
    hope_industry     TEXT,
    work_locations    TEXT,
    self_evaluation   TEXT,
    source_from       TEXT,
    owner_id          TEXT,
    vo_xml            TEXT,
    create_time       TEXT,
    last_modify_time  TEXT,
    del_flag          TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE catalog_resume (
    catalog_id  TEXT NOT NULL REFERENCES talent_catalog(id),
    resume_id   TEXT NOT NULL REFERENCES resume(id),
    owner_id    TEXT NOT NULL,
    create_time TEXT,
    del_flag    TEXT NOT NULL DEFAULT '0',
    PRIMARY KEY (catalog_id, resume_id)
);
-- A resume's pool entries, looked up once per resume by the pool's
-- searches (otherwise a scan of the table per resume).
CREATE INDEX idx_catalog_resume_resume ON catalog_resume (resume_id, owner_id);

CREATE TABLE position (
    id            TEXT PRIMARY KEY,
    company_id    TEXT REFERENCES company(id),
    hr_id         TEXT,
    name          TEXT NOT NULL,
    kind          TEXT,
    work_location TEXT,
    salary        TEXT,
    head_count    INTEGER,
    education     TEXT,
    work_long     TEXT,
    description   TEXT,
    state         TEXT,
    release_time  TEXT,
    refresh_time  TEXT,
    end_time      TEXT,
    create_time   TEXT,
    del_flag      TEXT NOT NULL DEFAULT '0'
);

-- Applications of resumes to positions and their recruitment status.
CREATE TABLE applicant (
    id             TEXT PRIMARY KEY,
    position_id    TEXT NOT NULL REFERENCES position(id),
    resume_id      TEXT NOT NULL REFERENCES resume(id),
    recruit_status TEXT NOT NULL,
    apply_time     TEXT,
    status_time    TEXT,
    del_flag       TEXT NOT NULL DEFAULT '0'
);
-- A resume's latest application, read with every resume a client fetches
-- of its pool.
CREATE INDEX idx_applicant_resume ON applicant (resume_id, del_flag, status_time);
