-- The client's code lists, the one source of every code's name: the
-- tables as the client's database has them (data/localdb/schema.sql), and
-- their rows from the client's own seed file (data/localdb/seed.sql,
-- bundled with these scripts as 03_client_codes.sql). Texts the server
-- writes for people (letters, exports) name codes through them.
CREATE TABLE QK_Code (
  id          TEXT NOT NULL PRIMARY KEY,
  type_code   TEXT NOT NULL DEFAULT '',
  code        TEXT NOT NULL DEFAULT '',
  name        TEXT NOT NULL DEFAULT '',
  type_name   TEXT NOT NULL DEFAULT '',
  child_type  TEXT NOT NULL DEFAULT '',
  del_flag    TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX idx_qk_code_type ON QK_Code (type_code, code);

CREATE TABLE QK_District (
  district_code   TEXT NOT NULL PRIMARY KEY,
  district_name   TEXT NOT NULL DEFAULT '',
  district_level  TEXT NOT NULL DEFAULT '',
  province        TEXT NOT NULL DEFAULT '',
  city            TEXT NOT NULL DEFAULT '',
  district_ab     TEXT NOT NULL DEFAULT ''
);

CREATE TABLE QK_School (
  school_code    TEXT NOT NULL PRIMARY KEY,
  school_name    TEXT NOT NULL DEFAULT '',
  district_code  TEXT NOT NULL DEFAULT ''
);

CREATE TABLE QK_Major (
  major_code  TEXT NOT NULL PRIMARY KEY,
  major_name  TEXT NOT NULL DEFAULT '',
  child_kind  TEXT NOT NULL DEFAULT '',
  del_flag    TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE QK_Label (
  id        TEXT NOT NULL PRIMARY KEY,
  name      TEXT NOT NULL DEFAULT '',
  del_flag  TEXT NOT NULL DEFAULT '0'
);
