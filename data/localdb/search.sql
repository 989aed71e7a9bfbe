-- What serves the talent-pool list, its count, its statistics and the local
-- resume search: indexes, a summary of every resume in the pool with
-- counters per set of catalogues, and a full-text index of the search text.
--
-- Every statement is idempotent. The build runs this file after schema.sql;
-- opening a database file that lacks any object named here (an older file)
-- runs it again and rebuilds the summaries and the full-text index from the
-- tables they describe. The last line is the file's layout version.
--
-- Writes only note what they touched: the triggers below add a row to
-- QK_Pool_Changed or QK_Search_Text_Changed and nothing else, so a write
-- stays cheap whatever statement fires them. The database object brings the
-- summaries and the full-text index up to date from the tables, for all
-- noted rows at once, when a transaction commits (a long run of writes,
-- the synchronisation's, defers that to larger steps) and before it reads
-- them.
-- A replaced row is noted by a BEFORE trigger, as REPLACE fires no delete
-- trigger.

DROP INDEX IF EXISTS idx_hr_pool_resume;
DROP INDEX IF EXISTS idx_js_simple_collect;

-- A resume's pool entries (membership, creator lookups, summaries).
CREATE INDEX IF NOT EXISTS idx_hr_pool_res_live ON HR_Talent_Pool_Resume (res_id, del_flag, tc_id);
-- The list order, newest collected first, ties by id.
CREATE INDEX IF NOT EXISTS idx_js_simple_order ON JS_Resume_Simple (collectDate, id);
-- The columns the filters of the lists name most, read for all rows at
-- once by the search cache without reading the rows.
CREATE INDEX IF NOT EXISTS idx_js_simple_filters ON JS_Resume_Simple (
  gender, education, work_long, age, isoversea, has_comment, expect_worknature, expect_salary
);

-- A set of catalogues: the catalogues of one resume's live entries, one
-- member per entry (a JSON array, sorted), shared by every resume whose
-- entries lie in the same catalogues.
CREATE TABLE IF NOT EXISTS QK_Pool_Set (
  id       INTEGER PRIMARY KEY,
  members  TEXT NOT NULL UNIQUE
);
CREATE TABLE IF NOT EXISTS QK_Pool_Set_Catalog (
  set_id   INTEGER NOT NULL,
  tc_id    TEXT NOT NULL,
  entries  INTEGER NOT NULL,
  PRIMARY KEY (set_id, tc_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS idx_qk_pool_set_catalog ON QK_Pool_Set_Catalog (tc_id, set_id, entries);

-- One row per resume id with a live pool entry: its set and what the list,
-- the pool count and the statistics read of the resume. `res_key` is the
-- entries' res_id, or x'' (a blob, equal to no text) where that is null.
CREATE TABLE IF NOT EXISTS QK_Pool_Resume (
  res_key       TEXT NOT NULL PRIMARY KEY,
  set_id        INTEGER NOT NULL,
  listed        INTEGER NOT NULL,   -- has a JS_Resume_Simple row
  collect_date  TEXT,               -- that row's collectDate
  live          INTEGER NOT NULL,   -- has a JS_Resume row with del_flag '0'
  counted       INTEGER NOT NULL,   -- ... whose state is '1'
  work_long     TEXT,
  source_from   TEXT,
  education     TEXT                -- greatest education of its education rows
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS idx_qk_pool_resume_order ON QK_Pool_Resume (listed, collect_date, res_key, set_id);
CREATE INDEX IF NOT EXISTS idx_qk_pool_resume_set ON QK_Pool_Resume (set_id, listed, collect_date, res_key);

-- How many resumes of a set have a property: kind "members" (all), "listed",
-- "undated" (listed without a collect date), "live", "counted" (live and of state "1"), and per value "work_long",
-- "source_from" and "education" (of counted resumes).
CREATE TABLE IF NOT EXISTS QK_Pool_Count (
  set_id  INTEGER NOT NULL,
  kind    TEXT NOT NULL,
  value   TEXT NOT NULL,
  n       INTEGER NOT NULL,
  PRIMARY KEY (set_id, kind, value)
) WITHOUT ROWID;

-- Resumes (as res_key) whose summary is to be computed again, and search
-- rows (by rowid) whose full-text entry is; a row may be noted twice.
CREATE TABLE IF NOT EXISTS QK_Pool_Changed (res_key TEXT);
CREATE TABLE IF NOT EXISTS QK_Search_Text_Changed (row INTEGER);
-- Work table of one refresh: each noted resume and its catalogues.
CREATE TABLE IF NOT EXISTS QK_Pool_Refresh (
  res_key  TEXT NOT NULL PRIMARY KEY,
  members  TEXT
) WITHOUT ROWID;

-- The search text of every search row, for keyword conditions of three or
-- more characters (any substring): the text with its ASCII letters lowered
-- (qk_ascii_lower), indexed with case kept, so that a keyword lowered alike
-- matches exactly the rows that LIKE matches (which ignores the case of
-- ASCII letters, and only of them).
CREATE VIRTUAL TABLE IF NOT EXISTS JS_Resume_Simple_Text USING fts5 (
  search_text, tokenize = 'trigram case_sensitive 1'
);

-- Keywords of two characters: every pair of neighbouring characters of a
-- search row's text (ASCII letters lowered, as LIKE compares them), each pair
-- one token of the hex digits of its UTF-8 bytes (the program's qk_pairs()
-- gives a text's pairs as a JSON array). Rows only, no text kept: an entry is
-- removed with the pairs of the text kept in JS_Resume_Simple_Text. Each
-- character of a text also has its token: its digits, then "00", so that a
-- keyword of one character is one token.
CREATE VIRTUAL TABLE IF NOT EXISTS JS_Resume_Simple_Pairs USING fts5 (
  pairs, content = '', detail = none, tokenize = 'ascii'
);
-- The search row whose text the pair counters hold, for each listed resume.
CREATE TABLE IF NOT EXISTS QK_Pool_Text (
  res_key  TEXT NOT NULL PRIMARY KEY,
  row      INTEGER NOT NULL
) WITHOUT ROWID;
-- How many listed resumes of a set have a pair in their search text: the
-- exact count of a two-character keyword without reading its rows.
CREATE TABLE IF NOT EXISTS QK_Pool_Pair_Count (
  pair    TEXT NOT NULL,
  set_id  INTEGER NOT NULL,
  n       INTEGER NOT NULL,
  PRIMARY KEY (pair, set_id)
) WITHOUT ROWID;
-- Kept ranks of the whole list (listed resumes with a collect date): `pos`
-- is how many of them come before (collect_date, res_key) in list order.
-- One every few hundred entries, made when a page deep in the list is read,
-- moved by small refreshes and dropped by large ones.
CREATE TABLE IF NOT EXISTS QK_Pool_Rank (
  id            INTEGER PRIMARY KEY,
  pos           INTEGER NOT NULL,
  collect_date  TEXT NOT NULL,
  res_key       TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS idx_qk_pool_rank_pos ON QK_Pool_Rank (pos);

-- Pool entries.
CREATE TRIGGER IF NOT EXISTS qk_pool_entry_replacing BEFORE INSERT ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key) SELECT ifnull(res_id, x'') FROM HR_Talent_Pool_Resume WHERE id = new.id;
END;
CREATE TRIGGER IF NOT EXISTS qk_pool_entry_added AFTER INSERT ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key) VALUES (ifnull(new.res_id, x''));
END;
CREATE TRIGGER IF NOT EXISTS qk_pool_entry_removed AFTER DELETE ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key) VALUES (ifnull(old.res_id, x''));
END;
CREATE TRIGGER IF NOT EXISTS qk_pool_entry_changed
AFTER UPDATE OF res_id, tc_id, del_flag ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key) VALUES (ifnull(old.res_id, x'')), (ifnull(new.res_id, x''));
END;

-- Resume, search and education rows matter to the summaries only for
-- resumes in the pool (an entry added later notes its resume itself).
CREATE TRIGGER IF NOT EXISTS qk_resume_added AFTER INSERT ON JS_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT new.id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = new.id);
END;
CREATE TRIGGER IF NOT EXISTS qk_resume_removed AFTER DELETE ON JS_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT old.id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = old.id);
END;
CREATE TRIGGER IF NOT EXISTS qk_resume_changed
AFTER UPDATE OF id, del_flag, state, work_long, source_from ON JS_Resume BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT k FROM (SELECT old.id AS k UNION SELECT new.id)
    WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = k);
END;

CREATE TRIGGER IF NOT EXISTS qk_simple_replacing BEFORE INSERT ON JS_Resume_Simple BEGIN
  INSERT INTO QK_Search_Text_Changed (row) SELECT rowid FROM JS_Resume_Simple WHERE id = new.id;
END;
CREATE TRIGGER IF NOT EXISTS qk_simple_added AFTER INSERT ON JS_Resume_Simple BEGIN
  INSERT INTO QK_Search_Text_Changed (row) VALUES (new.rowid);
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT new.id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = new.id);
END;
CREATE TRIGGER IF NOT EXISTS qk_simple_removed AFTER DELETE ON JS_Resume_Simple BEGIN
  INSERT INTO QK_Search_Text_Changed (row) VALUES (old.rowid);
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT old.id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = old.id);
END;
CREATE TRIGGER IF NOT EXISTS qk_simple_changed AFTER UPDATE OF id, collectDate, "desc" ON JS_Resume_Simple BEGIN
  INSERT INTO QK_Search_Text_Changed (row) VALUES (old.rowid), (new.rowid);
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT k FROM (SELECT old.id AS k UNION SELECT new.id)
    WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = k);
END;

CREATE TRIGGER IF NOT EXISTS qk_education_replacing BEFORE INSERT ON JS_Educational_Experience BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT e.res_id FROM JS_Educational_Experience e
    WHERE e.id = new.id AND EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = e.res_id);
END;
CREATE TRIGGER IF NOT EXISTS qk_education_added AFTER INSERT ON JS_Educational_Experience BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT new.res_id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = new.res_id);
END;
CREATE TRIGGER IF NOT EXISTS qk_education_removed AFTER DELETE ON JS_Educational_Experience BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT old.res_id WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = old.res_id);
END;
CREATE TRIGGER IF NOT EXISTS qk_education_changed
AFTER UPDATE OF res_id, education ON JS_Educational_Experience BEGIN
  INSERT INTO QK_Pool_Changed (res_key)
    SELECT k FROM (SELECT old.res_id AS k UNION SELECT new.res_id)
    WHERE EXISTS (SELECT 1 FROM QK_Pool_Resume WHERE res_key = k);
END;

-- 2: the search row holds the plain text of the resume (as the user reads it).
-- 3: pairs of characters, their counters, kept ranks, "undated" counters.
-- 4: "counted" counters; education counted for counted resumes only; the
--    full-text index matches as LIKE does (ASCII letters lowered).
-- 5: the same as 4; made again, because files were brought to 4 with only
--    one of its two changes.
-- 6: the pair index holds each text's end token (its last character, then
--    "00"), so that a keyword of one character is found from the index.
-- 7: the pair index holds the token of each character of each text, so
--    that a keyword of one character is a single token, not a prefix.
PRAGMA user_version = 7;
