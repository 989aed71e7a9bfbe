-- What serves the talent-pool list, its count, its statistics and the local
-- resume search: indexes, a summary of every resume in the pool kept by
-- triggers, and a full-text index of the search text.
--
-- Every statement is idempotent. The build runs this file after schema.sql;
-- opening a database file that lacks any object named here (an older file)
-- runs it again and rebuilds the summaries and the full-text index from the
-- tables they describe. The last line is the file's layout version.
--
-- The summaries are recomputed per resume from the tables themselves, so a
-- write that reaches them twice (REPLACE with recursive triggers on) or out
-- of order leaves them right. The triggers use no conflict clauses (OR
-- IGNORE, upserts): the conflict clause of the statement that fires them
-- would override those.

DROP INDEX IF EXISTS idx_hr_pool_resume;
DROP INDEX IF EXISTS idx_js_simple_collect;

-- A resume's pool entries (membership, creator lookups, summaries).
CREATE INDEX IF NOT EXISTS idx_hr_pool_res_live ON HR_Talent_Pool_Resume (res_id, del_flag, tc_id);
-- The list order, newest collected first, ties by id.
CREATE INDEX IF NOT EXISTS idx_js_simple_order ON JS_Resume_Simple (collectDate, id);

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
-- "live", and per value "work_long" and "source_from" (counted resumes) and
-- "education".
CREATE TABLE IF NOT EXISTS QK_Pool_Count (
  set_id  INTEGER NOT NULL,
  kind    TEXT NOT NULL,
  value   TEXT NOT NULL,
  n       INTEGER NOT NULL,
  PRIMARY KEY (set_id, kind, value)
) WITHOUT ROWID;

-- Resume ids whose summary is computed again; filled and emptied within the
-- triggers of one statement.
CREATE TABLE IF NOT EXISTS QK_Pool_Dirty (
  res_key  TEXT NOT NULL PRIMARY KEY,
  members  TEXT,
  done     INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;

-- The search text of every search row, for keyword conditions of three or
-- more characters (any substring, letters of any case).
CREATE VIRTUAL TABLE IF NOT EXISTS JS_Resume_Simple_Text USING fts5 (search_text, tokenize = 'trigram');

-- Counters follow the summary rows.
CREATE TRIGGER IF NOT EXISTS qk_pool_resume_added AFTER INSERT ON QK_Pool_Resume BEGIN
  UPDATE QK_Pool_Count SET n = n + 1 WHERE set_id = new.set_id AND (kind, value) IN (
                SELECT 'members', ''
      UNION ALL SELECT 'listed', '' WHERE new.listed
      UNION ALL SELECT 'live', '' WHERE new.live
      UNION ALL SELECT 'work_long', new.work_long WHERE new.counted AND new.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', new.source_from WHERE new.counted AND new.source_from IS NOT NULL
      UNION ALL SELECT 'education', new.education WHERE new.education IS NOT NULL);
  INSERT INTO QK_Pool_Count (set_id, kind, value, n)
    SELECT new.set_id, x.kind, x.value, 1 FROM (
                SELECT 'members' AS kind, '' AS value
      UNION ALL SELECT 'listed', '' WHERE new.listed
      UNION ALL SELECT 'live', '' WHERE new.live
      UNION ALL SELECT 'work_long', new.work_long WHERE new.counted AND new.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', new.source_from WHERE new.counted AND new.source_from IS NOT NULL
      UNION ALL SELECT 'education', new.education WHERE new.education IS NOT NULL) x
    WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Count c
                      WHERE c.set_id = new.set_id AND c.kind = x.kind AND c.value = x.value);
END;

CREATE TRIGGER IF NOT EXISTS qk_pool_resume_removed AFTER DELETE ON QK_Pool_Resume BEGIN
  UPDATE QK_Pool_Count SET n = n - 1 WHERE set_id = old.set_id AND (kind, value) IN (
                SELECT 'members', ''
      UNION ALL SELECT 'listed', '' WHERE old.listed
      UNION ALL SELECT 'live', '' WHERE old.live
      UNION ALL SELECT 'work_long', old.work_long WHERE old.counted AND old.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', old.source_from WHERE old.counted AND old.source_from IS NOT NULL
      UNION ALL SELECT 'education', old.education WHERE old.education IS NOT NULL);
  DELETE FROM QK_Pool_Count WHERE set_id = old.set_id AND n <= 0;
  DELETE FROM QK_Pool_Set_Catalog WHERE set_id = old.set_id
    AND NOT EXISTS (SELECT 1 FROM QK_Pool_Count WHERE set_id = old.set_id);
  DELETE FROM QK_Pool_Set WHERE id = old.set_id
    AND NOT EXISTS (SELECT 1 FROM QK_Pool_Count WHERE set_id = old.set_id);
END;

CREATE TRIGGER IF NOT EXISTS qk_pool_resume_changed
AFTER UPDATE OF listed, live, counted, work_long, source_from, education ON QK_Pool_Resume BEGIN
  UPDATE QK_Pool_Count SET n = n - 1 WHERE set_id = old.set_id AND (kind, value) IN (
                SELECT 'listed', '' WHERE old.listed
      UNION ALL SELECT 'live', '' WHERE old.live
      UNION ALL SELECT 'work_long', old.work_long WHERE old.counted AND old.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', old.source_from WHERE old.counted AND old.source_from IS NOT NULL
      UNION ALL SELECT 'education', old.education WHERE old.education IS NOT NULL);
  UPDATE QK_Pool_Count SET n = n + 1 WHERE set_id = new.set_id AND (kind, value) IN (
                SELECT 'listed', '' WHERE new.listed
      UNION ALL SELECT 'live', '' WHERE new.live
      UNION ALL SELECT 'work_long', new.work_long WHERE new.counted AND new.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', new.source_from WHERE new.counted AND new.source_from IS NOT NULL
      UNION ALL SELECT 'education', new.education WHERE new.education IS NOT NULL);
  INSERT INTO QK_Pool_Count (set_id, kind, value, n)
    SELECT new.set_id, x.kind, x.value, 1 FROM (
                SELECT 'listed' AS kind, '' AS value WHERE new.listed
      UNION ALL SELECT 'live', '' WHERE new.live
      UNION ALL SELECT 'work_long', new.work_long WHERE new.counted AND new.work_long IS NOT NULL
      UNION ALL SELECT 'source_from', new.source_from WHERE new.counted AND new.source_from IS NOT NULL
      UNION ALL SELECT 'education', new.education WHERE new.education IS NOT NULL) x
    WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Count c
                      WHERE c.set_id = new.set_id AND c.kind = x.kind AND c.value = x.value);
  DELETE FROM QK_Pool_Count WHERE set_id = old.set_id AND n <= 0;
END;

-- A resume's summary computed again from its entries, its rows and its
-- education rows.
CREATE TRIGGER IF NOT EXISTS qk_pool_refresh AFTER UPDATE OF done ON QK_Pool_Dirty WHEN new.done = 1 BEGIN
  DELETE FROM QK_Pool_Resume WHERE res_key = new.res_key;
  UPDATE QK_Pool_Dirty SET members = (
      SELECT nullif(json_group_array(tc_id), '[]') FROM (
        SELECT tc_id FROM HR_Talent_Pool_Resume
        WHERE res_id IS nullif(new.res_key, x'') AND del_flag = '0' AND tc_id IS NOT NULL
        ORDER BY tc_id))
    WHERE res_key = new.res_key;
  INSERT INTO QK_Pool_Set (members)
    SELECT d.members FROM QK_Pool_Dirty d
    WHERE d.res_key = new.res_key AND d.members IS NOT NULL
      AND NOT EXISTS (SELECT 1 FROM QK_Pool_Set WHERE members = d.members);
  INSERT INTO QK_Pool_Set_Catalog (set_id, tc_id, entries)
    SELECT s.id, p.tc_id, COUNT(*)
    FROM QK_Pool_Dirty d
    JOIN QK_Pool_Set s ON s.members = d.members
    JOIN HR_Talent_Pool_Resume p
      ON p.res_id IS nullif(new.res_key, x'') AND p.del_flag = '0' AND p.tc_id IS NOT NULL
    WHERE d.res_key = new.res_key
      AND NOT EXISTS (SELECT 1 FROM QK_Pool_Set_Catalog WHERE set_id = s.id)
    GROUP BY p.tc_id;
  INSERT INTO QK_Pool_Resume (res_key, set_id, listed, collect_date, live, counted, work_long, source_from,
                              education)
    SELECT new.res_key, s.id, x.id IS NOT NULL, x.collectDate,
           EXISTS (SELECT 1 FROM JS_Resume WHERE id = new.res_key AND del_flag = '0'),
           r.id IS NOT NULL, r.work_long, r.source_from,
           (SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = new.res_key)
    FROM QK_Pool_Dirty d
    JOIN QK_Pool_Set s ON s.members = d.members
    LEFT JOIN JS_Resume_Simple x ON x.id = new.res_key
    LEFT JOIN JS_Resume r ON r.id = new.res_key AND r.del_flag = '0' AND r.state = '1'
    WHERE d.res_key = new.res_key;
END;

-- Pool entries: the resume a replaced entry pointed at is marked before the
-- replacement, so that it is computed again even where REPLACE fires no
-- delete trigger.
CREATE TRIGGER IF NOT EXISTS qk_pool_entry_replacing BEFORE INSERT ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Dirty (res_key)
    SELECT DISTINCT ifnull(p.res_id, x'') FROM HR_Talent_Pool_Resume p
    WHERE p.id = new.id AND NOT EXISTS (SELECT 1 FROM QK_Pool_Dirty WHERE res_key = ifnull(p.res_id, x''));
END;

CREATE TRIGGER IF NOT EXISTS qk_pool_entry_added AFTER INSERT ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Dirty (res_key)
    SELECT ifnull(new.res_id, x'') WHERE NOT EXISTS (
      SELECT 1 FROM QK_Pool_Dirty WHERE res_key = ifnull(new.res_id, x''));
  UPDATE QK_Pool_Dirty SET done = 1;
  DELETE FROM QK_Pool_Dirty;
END;

CREATE TRIGGER IF NOT EXISTS qk_pool_entry_removed AFTER DELETE ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Dirty (res_key)
    SELECT ifnull(old.res_id, x'') WHERE NOT EXISTS (
      SELECT 1 FROM QK_Pool_Dirty WHERE res_key = ifnull(old.res_id, x''));
  UPDATE QK_Pool_Dirty SET done = 1;
  DELETE FROM QK_Pool_Dirty;
END;

CREATE TRIGGER IF NOT EXISTS qk_pool_entry_changed
AFTER UPDATE OF res_id, tc_id, del_flag ON HR_Talent_Pool_Resume BEGIN
  INSERT INTO QK_Pool_Dirty (res_key)
    SELECT DISTINCT k FROM (SELECT ifnull(old.res_id, x'') AS k UNION ALL SELECT ifnull(new.res_id, x''))
    WHERE NOT EXISTS (SELECT 1 FROM QK_Pool_Dirty WHERE res_key = k);
  UPDATE QK_Pool_Dirty SET done = 1;
  DELETE FROM QK_Pool_Dirty;
END;

-- Resume rows.
CREATE TRIGGER IF NOT EXISTS qk_resume_added AFTER INSERT ON JS_Resume BEGIN
  UPDATE QK_Pool_Resume
    SET live = new.del_flag IS '0', counted = (new.del_flag IS '0' AND new.state IS '1'),
        work_long = new.work_long, source_from = new.source_from
    WHERE res_key = new.id;
END;

CREATE TRIGGER IF NOT EXISTS qk_resume_removed AFTER DELETE ON JS_Resume BEGIN
  UPDATE QK_Pool_Resume SET live = 0, counted = 0 WHERE res_key = old.id;
END;

CREATE TRIGGER IF NOT EXISTS qk_resume_changed
AFTER UPDATE OF id, del_flag, state, work_long, source_from ON JS_Resume BEGIN
  UPDATE QK_Pool_Resume SET live = 0, counted = 0 WHERE res_key = old.id AND old.id IS NOT new.id;
  UPDATE QK_Pool_Resume
    SET live = new.del_flag IS '0', counted = (new.del_flag IS '0' AND new.state IS '1'),
        work_long = new.work_long, source_from = new.source_from
    WHERE res_key = new.id;
END;

-- Search rows.
CREATE TRIGGER IF NOT EXISTS qk_simple_added AFTER INSERT ON JS_Resume_Simple BEGIN
  DELETE FROM JS_Resume_Simple_Text WHERE rowid = new.rowid;
  INSERT INTO JS_Resume_Simple_Text (rowid, search_text) VALUES (new.rowid, new."desc");
  UPDATE QK_Pool_Resume SET listed = 1, collect_date = new.collectDate WHERE res_key = new.id;
END;

CREATE TRIGGER IF NOT EXISTS qk_simple_removed AFTER DELETE ON JS_Resume_Simple BEGIN
  DELETE FROM JS_Resume_Simple_Text WHERE rowid = old.rowid;
  UPDATE QK_Pool_Resume SET listed = 0, collect_date = NULL WHERE res_key = old.id;
END;

CREATE TRIGGER IF NOT EXISTS qk_simple_changed AFTER UPDATE OF id, collectDate, "desc" ON JS_Resume_Simple BEGIN
  DELETE FROM JS_Resume_Simple_Text WHERE rowid IN (old.rowid, new.rowid);
  INSERT INTO JS_Resume_Simple_Text (rowid, search_text) VALUES (new.rowid, new."desc");
  UPDATE QK_Pool_Resume SET listed = 0, collect_date = NULL WHERE res_key = old.id AND old.id IS NOT new.id;
  UPDATE QK_Pool_Resume SET listed = 1, collect_date = new.collectDate WHERE res_key = new.id;
END;

-- Education rows.
CREATE TRIGGER IF NOT EXISTS qk_education_added AFTER INSERT ON JS_Educational_Experience BEGIN
  UPDATE QK_Pool_Resume
    SET education = (SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = new.res_id)
    WHERE res_key = new.res_id;
END;

CREATE TRIGGER IF NOT EXISTS qk_education_removed AFTER DELETE ON JS_Educational_Experience BEGIN
  UPDATE QK_Pool_Resume
    SET education = (SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = old.res_id)
    WHERE res_key = old.res_id;
END;

CREATE TRIGGER IF NOT EXISTS qk_education_changed
AFTER UPDATE OF res_id, education ON JS_Educational_Experience BEGIN
  UPDATE QK_Pool_Resume
    SET education = (SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = old.res_id)
    WHERE res_key = old.res_id;
  UPDATE QK_Pool_Resume
    SET education = (SELECT MAX(education) FROM JS_Educational_Experience WHERE res_id = new.res_id)
    WHERE res_key = new.res_id;
END;

-- 2: the search row holds the plain text of the resume (as the user reads it).
PRAGMA user_version = 2;
