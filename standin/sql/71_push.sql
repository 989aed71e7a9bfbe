-- Position push service: positions pushed to job seekers and resumes that
-- the platform recommends for positions, grouped in recommendation events
-- that a system message announces.

-- A recommendation event: resumes recommended for one position, announced
-- by a system message of the recruiter.
CREATE TABLE recommend_event (
    id                 TEXT PRIMARY KEY,
    position_id        TEXT NOT NULL REFERENCES position(id),
    receive_message_id TEXT,
    start_time         TEXT,
    end_time           TEXT,
    read_flag          TEXT NOT NULL DEFAULT '0',
    create_time        TEXT
);

-- A resume linked to a position by the push service: kind "1" the
-- recruiter pushed the position to the job seeker (send_type "1" e-mail,
-- "2" short message, "3" both), kind "2" the platform recommended the
-- resume (event_id names its event).
CREATE TABLE position_push (
    id          TEXT PRIMARY KEY,
    position_id TEXT NOT NULL REFERENCES position(id),
    resume_id   TEXT NOT NULL REFERENCES resume(id),
    kind        TEXT NOT NULL,
    event_id    TEXT,
    send_type   TEXT,
    hr_id       TEXT,
    create_time TEXT,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, send_account_name,
                           send_id, receive_time, read_flag) VALUES
 ('m7000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', '系统推荐简历',
  '系统为您的职位推荐了新的简历。', '3', 'system', '系统', 'system', datetime('now', 'localtime', 'start of day'), '1'),
 ('m7000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', '系统推荐简历',
  '系统为您的职位推荐了新的简历。', '3', 'system', '系统', 'system', datetime('now', 'localtime', 'start of day'), '0');

-- Today's events (the daily recommendations, dated at the start of the day
-- the database is made), and one of the second company for refusals.
INSERT INTO recommend_event (id, position_id, receive_message_id, start_time, end_time, create_time) VALUES
 ('e7000000-0000-4000-8000-000000000001', 'p0000000-0000-4000-8000-000000000001', 'm7000000-0000-4000-8000-000000000001',
  date('now', 'localtime', '-7 days'), date('now', 'localtime'), datetime('now', 'localtime', 'start of day')),
 ('e7000000-0000-4000-8000-000000000002', 'p0000000-0000-4000-8000-000000000605', 'm7000000-0000-4000-8000-000000000001',
  date('now', 'localtime', '-7 days'), date('now', 'localtime'), datetime('now', 'localtime', 'start of day')),
 ('e7000000-0000-4000-8000-000000000661', 'p0000000-0000-4000-8000-000000000661', 'm7000000-0000-4000-8000-000000000661',
  date('now', 'localtime', '-7 days'), date('now', 'localtime'), datetime('now', 'localtime', 'start of day'));

INSERT INTO position_push (id, position_id, resume_id, kind, event_id, send_type, hr_id, create_time) VALUES
 ('u7000000-0000-4000-8000-000000000001', 'p0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000602',
  '2', 'e7000000-0000-4000-8000-000000000001', NULL, NULL, datetime('now', 'localtime', 'start of day')),
 ('u7000000-0000-4000-8000-000000000002', 'p0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000612',
  '2', 'e7000000-0000-4000-8000-000000000001', NULL, NULL, datetime('now', 'localtime', 'start of day')),
 ('u7000000-0000-4000-8000-000000000003', 'p0000000-0000-4000-8000-000000000605', 'r0000000-0000-4000-8000-000000000611',
  '2', 'e7000000-0000-4000-8000-000000000002', NULL, NULL, datetime('now', 'localtime', 'start of day')),
 ('u7000000-0000-4000-8000-000000000004', 'p0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000609',
  '1', NULL, '1', 'h0000000-0000-4000-8000-000000000001', '2024-03-21 09:00:00'),
 ('u7000000-0000-4000-8000-000000000661', 'p0000000-0000-4000-8000-000000000661', 'r0000000-0000-4000-8000-000000000604',
  '2', 'e7000000-0000-4000-8000-000000000661', NULL, NULL, datetime('now', 'localtime', 'start of day'));

-- The coded profiles of the resumes recommended today, as the pool's
-- resumes have them.
INSERT INTO resume_profile (resume_id, gender_code, now_address, household, school, education, major, edu_start,
                            edu_end, company, department, work_start, work_end, position_kind, position) VALUES
 ('r0000000-0000-4000-8000-000000000602', '1', '110108', '110105', '北京交通大学', '6', '080901', '2005-09-01', '2008-07-01', '戊公司', '研发部', '2012-03-01', '', 510110, '1002'),
 ('r0000000-0000-4000-8000-000000000604', '1', '440100', '440100', '示例理工大学', '5', '080902', '2008-09-01', '2012-07-01', '庚公司', '后台组', '2016-01-01', '', 510110, '1001'),
 ('r0000000-0000-4000-8000-000000000611', '1', '440100', '440100', '示例职业学院', '4', '080902', '2013-09-01', '2016-07-01', '丑公司', '测试部', '2021-01-01', '', 510111, '1001'),
 ('r0000000-0000-4000-8000-000000000612', '1', '110105', '110108', '北京交通大学', '5', '080901', '2008-09-01', '2012-07-01', '寅公司', '多媒体组', '2017-06-01', '', 510110, '1002');
