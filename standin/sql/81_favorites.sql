-- Favourites: each HR user's favourites catalogues (a tree by father_id)
-- and the resumes kept in them. A resume may be kept once per catalogue;
-- resume_no is the number the client gave when saving (the resume id when
-- it gave none), by which it moves and deletes entries.

CREATE TABLE favorites_catalog (
    id          TEXT PRIMARY KEY,
    hr_id       TEXT NOT NULL,
    name        TEXT NOT NULL,
    father_id   TEXT,
    create_time TEXT,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE favorites_resume (
    id            TEXT PRIMARY KEY,
    catalog_id    TEXT NOT NULL REFERENCES favorites_catalog(id),
    hr_id         TEXT NOT NULL,
    resume_id     TEXT NOT NULL REFERENCES resume(id),
    resume_no     TEXT NOT NULL,
    web_from      TEXT,
    web_resume_id TEXT,
    collect_time  TEXT,
    del_flag      TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX favorites_resume_owner ON favorites_resume (hr_id, del_flag);

INSERT INTO favorites_catalog (id, hr_id, name, father_id, create_time) VALUES
 ('fc000000-0000-4000-8000-000000000811', 'h0000000-0000-4000-8000-000000000001', '重点候选人', NULL, '2024-03-05 09:00:00'),
 ('fc000000-0000-4000-8000-000000000812', 'h0000000-0000-4000-8000-000000000001', '技术 & 研发', 'fc000000-0000-4000-8000-000000000811',
  '2024-03-05 09:10:00'),
 ('fc000000-0000-4000-8000-000000000813', 'h0000000-0000-4000-8000-000000000002', '我的收藏', NULL, '2024-03-06 09:00:00');

-- hr_demo keeps one of its own resumes and one that 陈静 shared with it;
-- 陈静 keeps one that hr_demo shared with her.
INSERT INTO favorites_resume (id, catalog_id, hr_id, resume_id, resume_no, web_from, web_resume_id, collect_time) VALUES
 ('fr000000-0000-4000-8000-000000000811', 'fc000000-0000-4000-8000-000000000811', 'h0000000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000002', 'QK0002', NULL, NULL, '2024-03-06 10:00:00'),
 ('fr000000-0000-4000-8000-000000000812', 'fc000000-0000-4000-8000-000000000812', 'h0000000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000801', 'QK0801', '1', 'CJ-801', '2024-03-22 09:00:00'),
 ('fr000000-0000-4000-8000-000000000813', 'fc000000-0000-4000-8000-000000000813', 'h0000000-0000-4000-8000-000000000002',
  'r0000000-0000-4000-8000-000000000001', 'CJ0001', NULL, NULL, '2024-03-21 09:00:00');
