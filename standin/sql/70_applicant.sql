-- Applicant resume service: the applications of every position that has
-- been released, one in each recruitment stage, with their history, the
-- interviews arranged for them, the notices sent to applicants, forwards to
-- contact persons and the recruiter's interview number.
--
-- Recruitment stages (applicant.recruit_status): "-1" applied, "0"
-- candidate, "10" first interview, "11" second interview, "90" eliminated,
-- "91" hired. "90" and "91" are final.

-- Applications seeded before the stages were settled used the numbering
-- 1 applied, 2 candidate, 3 interview, 4 second interview, 5 hired,
-- 6 refused; they are moved to the platform's codes.
UPDATE applicant SET recruit_status = CASE recruit_status
    WHEN '1' THEN '-1' WHEN '2' THEN '0' WHEN '3' THEN '10' WHEN '4' THEN '11'
    WHEN '5' THEN '91' WHEN '6' THEN '90' ELSE recruit_status END;

-- The reason of an elimination, and whether the recruiter has opened an
-- application yet ('0' new, '1' seen).
ALTER TABLE applicant ADD COLUMN eliminated_reason TEXT;
ALTER TABLE applicant ADD COLUMN read_flag TEXT NOT NULL DEFAULT '1';

-- The history of an application (applicant_log of 50_talentpool.sql): one
-- row per stage it reached and per notice or forward sent for it, with
-- the stage of the application at that time.
UPDATE applicant_log SET applicant_status = CASE applicant_status
    WHEN '1' THEN '-1' WHEN '2' THEN '0' WHEN '3' THEN '10' WHEN '4' THEN '11'
    WHEN '5' THEN '91' WHEN '6' THEN '90' ELSE applicant_status END;

-- The interviews of an application (pc_id: the application), one row per
-- round: its time, and once held, its outcome. interviewed_flag is "0" when
-- the interview takes or took place, "1" when the applicant was not
-- interviewed; outcome_time is set once the recruiter recorded the outcome
-- (null while only arranged). The newest row (highest rowid) is the
-- application's current interview; a recorded one is never rearranged.
CREATE TABLE interview_message (
    id                  TEXT PRIMARY KEY,
    pc_id               TEXT NOT NULL REFERENCES applicant(id),
    interview_time      TEXT,
    interviewed_flag    TEXT NOT NULL DEFAULT '0',
    eliminated_reason   TEXT,
    un_interview_reason TEXT,
    outcome_time        TEXT
);
CREATE INDEX interview_message_pc ON interview_message (pc_id);

-- Notices sent to applicants, one row per recipient: "1" interview,
-- "2" entry, "3" plain. content holds the letter as it went out.
CREATE TABLE applicant_notice (
    id           TEXT PRIMARY KEY,
    hr_id        TEXT NOT NULL,
    position_id  TEXT,
    resume_id    TEXT NOT NULL,
    notice_kind  TEXT NOT NULL,
    send_type    TEXT,
    title        TEXT,
    content      TEXT,
    office_time  TEXT,
    address      TEXT,
    template_id  TEXT,
    create_time  TEXT
);

-- Resumes forwarded by e-mail, one row per resume and address.
CREATE TABLE applicant_forward (
    id          TEXT PRIMARY KEY,
    hr_id       TEXT,
    position_id TEXT NOT NULL,
    resume_id   TEXT NOT NULL,
    email       TEXT NOT NULL,
    create_time TEXT
);

-- Folders of uploaded resume files that a position was asked to import.
CREATE TABLE applicant_import (
    id          TEXT PRIMARY KEY,
    position_id TEXT NOT NULL,
    file_path   TEXT NOT NULL,
    create_time TEXT
);

-- How many interview rounds a recruiter holds (bounds the stages offered).
CREATE TABLE applicant_setting (
    hr_id         TEXT PRIMARY KEY,
    interview_num INTEGER NOT NULL
);

INSERT INTO applicant_setting (hr_id, interview_num) VALUES
 ('h0000000-0000-4000-8000-000000000001', 2),
 ('h0000000-0000-4000-8000-000000000601', 1);

-- Friends between recruiters (whose positions a recruiter may look at).
CREATE TABLE recruit_friend (
    hr_id        TEXT NOT NULL,
    friend_hr_id TEXT NOT NULL,
    create_time  TEXT,
    PRIMARY KEY (hr_id, friend_hr_id)
);

INSERT INTO recruit_friend (hr_id, friend_hr_id, create_time) VALUES
 ('h0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000601', '2024-02-01 09:00:00'),
 ('h0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000001', '2024-02-01 09:00:00');

-- A released position of the second company that the demo company's
-- pool fits (for friends' positions and their recommendations).
INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time) VALUES
 ('p7000000-0000-4000-8000-000000000661', 'c0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000601',
  'C++开发工程师', '510110:1002', '310000', '9', 1, '5', '3', '负责交易客户端。', '1',
  '2024-03-18 09:00:00', NULL, '2099-06-18 00:00:00', '2024-03-18 08:00:00');

-- One application in every stage for each position that has been
-- released (seen by the recruiter, the applied ones excepted). Ids:
-- "y7000000-0000-4000-8000-0000000" + the position's last three digits +
-- the stage's number (00 applied, 01 candidate, 02 first interview,
-- 03 second interview, 04 eliminated, 05 hired). The resumes are the
-- platform's pool (r…601 to r…612), six different ones per position.
INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, eliminated_reason,
                       read_flag)
WITH stage(code, n) AS (VALUES ('-1', 0), ('0', 1), ('10', 2), ('11', 3), ('90', 4), ('91', 5)),
     pos(id, n) AS (VALUES ('001', 0), ('605', 1), ('606', 2), ('607', 3), ('608', 4), ('609', 5), ('610', 6),
                           ('611', 7))
SELECT 'y7000000-0000-4000-8000-0000000' || pos.id || '0' || stage.n,
       'p0000000-0000-4000-8000-000000000' || pos.id,
       'r0000000-0000-4000-8000-000000000' || (601 + (pos.n * 6 + stage.n) % 12),
       stage.code,
       datetime('2024-03-20 09:00:00', '+' || pos.n || ' days', '+' || stage.n || ' hours'),
       datetime('2024-03-25 09:00:00', '+' || pos.n || ' days', '+' || stage.n || ' hours'),
       CASE stage.code WHEN '90' THEN '经验与岗位要求不符' END,
       CASE stage.code WHEN '-1' THEN '0' ELSE '1' END
  FROM pos, stage;

-- Their history: each application went through every stage up to its
-- own (the eliminated one after the second interview, the hired one
-- after both interviews), one hour apart.
INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, description, operator, create_time)
WITH step(code, n, text) AS (VALUES ('-1', 0, '投递简历'), ('0', 1, '设为候选人'), ('10', 2, '进入初试'),
                                    ('11', 3, '进入复试'), ('90', 4, '淘汰'), ('91', 5, '录用入职'))
SELECT 'g7' || substr(a.id, 3) || '-' || step.n,
       a.id,
       step.code,
       CASE step.code WHEN '-1' THEN '0' ELSE '1' END,
       step.text,
       CASE step.code WHEN '-1' THEN r.name ELSE '王敏' END,
       datetime(a.apply_time, '+' || step.n || ' hours')
  FROM applicant a
  JOIN resume r ON r.id = a.resume_id
  JOIN step ON step.n <= CAST(substr(a.id, 35, 2) AS INTEGER)
             AND (step.code <> '90' OR a.recruit_status = '90')
             AND (step.code <> '91' OR a.recruit_status = '91')
 WHERE a.id LIKE 'y7%';

-- The applications of 01_seed.sql get their history too.
INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, description, operator, create_time)
SELECT 'g7' || substr(a.id, 3) || '-0', a.id, '-1', '0', '投递简历', r.name, a.apply_time
  FROM applicant a JOIN resume r ON r.id = a.resume_id
 WHERE a.id LIKE 'y0%'
   AND NOT EXISTS (SELECT 1 FROM applicant_log l WHERE l.applicant_id = a.id);
INSERT INTO applicant_log (id, applicant_id, applicant_status, candidate_flag, description, operator, create_time)
SELECT 'g7' || substr(a.id, 3) || '-1', a.id, '0', '1', '设为候选人', '王敏', a.status_time
  FROM applicant a
 WHERE a.id LIKE 'y0%' AND a.recruit_status = '0'
   AND NOT EXISTS (SELECT 1 FROM applicant_log l WHERE l.applicant_id = a.id AND l.applicant_status = '0');

-- Two applications at the second company's positions, for refusals.
INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, read_flag) VALUES
 ('y7000000-0000-4000-8000-000000066100', 'p0000000-0000-4000-8000-000000000661', 'r0000000-0000-4000-8000-000000000661',
  '-1', '2024-03-16 10:00:00', '2024-03-16 10:00:00', '0'),
 ('y7000000-0000-4000-8000-000000066101', 'p0000000-0000-4000-8000-000000000661', 'r0000000-0000-4000-8000-000000000601',
  '0', '2024-03-16 11:00:00', '2024-03-17 09:00:00', '1');

-- Interviews: the applications in an interview stage have one arranged
-- (the first round held), one interview is today and one tomorrow, so
-- that the work bench's lists are never empty. A round held took place
-- before its outcome was recorded (at the step it led to), and not before
-- the application.
INSERT INTO interview_message (id, pc_id, interview_time, interviewed_flag, outcome_time)
SELECT 'v7' || substr(a.id, 3), a.id,
       CASE
           WHEN a.id = 'y7000000-0000-4000-8000-000000060502' THEN date('now', 'localtime') || ' 10:00'
           WHEN a.id = 'y7000000-0000-4000-8000-000000060602' THEN date('now', 'localtime', '+1 day') || ' 14:30'
           WHEN a.recruit_status = '10' THEN datetime(a.status_time, '+2 days')
           ELSE max(a.apply_time, datetime(a.status_time, '-1 day'))
       END,
       '0',
       CASE a.recruit_status WHEN '10' THEN NULL ELSE a.status_time END
  FROM applicant a
 WHERE a.id LIKE 'y7%' AND a.recruit_status IN ('10', '11', '90', '91');

INSERT INTO applicant_notice (id, hr_id, position_id, resume_id, notice_kind, send_type, title, content, office_time,
                              address, create_time) VALUES
 ('n7000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', 'p0000000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000603', '1', '1', '面试通知', '请于2024-03-22 10:00到北京市海淀区示例路1号参加面试。',
  '2024-03-22 10:00', '北京市海淀区示例路1号', '2024-03-20 12:00:00');
