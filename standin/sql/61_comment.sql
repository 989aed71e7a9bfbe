-- Resume comment service: HR users' evaluations of resumes (in the
-- resume_comment table that the talent-pool service shares) and comments
-- collected from the net. An evaluation belongs to the HR user who wrote
-- it (hr_id); only that user changes or deletes it.

INSERT INTO resume_comment (id, hr_id, resume_id, author, comment_time, content, attitude, language_ability, leadership,
                            problem_solving_ability, professional_knowledge, interest, challenging, responsibility,
                            score) VALUES
 ('e0000000-0000-4000-8000-000000000611', 'h0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000001',
  'hr_demo', '2024-03-02 15:00:00', '技术扎实，沟通顺畅。', '5', '4', '3', '5', '5', '4', '4', '5', 5),
 ('e0000000-0000-4000-8000-000000000612', 'h0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000601',
  'hr_demo', '2024-04-02 11:00:00', '可约二面；期望薪资"偏高"。', '4', '4', '3', '4', '4', '5', '3', '4', 4),
 ('e0000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', 'r0000000-0000-4000-8000-000000000601',
  'hr_rival', '2024-04-03 11:00:00', '第二家公司的评价。', '3', '3', '3', '3', '3', '3', '3', '3', 3);

CREATE TABLE net_comment (
    id           TEXT PRIMARY KEY,
    sres_id      TEXT NOT NULL,
    author       TEXT,
    comment      TEXT,
    comment_time TEXT,
    content      TEXT,
    is_truth     TEXT,
    visible_flag TEXT
);

INSERT INTO net_comment (id, sres_id, author, comment, comment_time, content, is_truth, visible_flag) VALUES
 ('x0000000-0000-4000-8000-000000000611', 'r0000000-0000-4000-8000-000000000601', '前同事', '靠谱',
  '2024-04-01 20:00:00', '一起做过两个项目。', '1', '1');
