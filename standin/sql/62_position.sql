-- Position service: the demo company's positions in every state, their
-- details and welfare labels, position templates, contact persons,
-- interview-notice templates, forum topics, the automatic-import
-- catalogue and the ready-made position descriptions.
--
-- Position states: "0" saved, not released; "1" released; "2" paused;
-- "3" ended. The platform ends a released or paused position once its end
-- date has passed, so the seed's open ones end months after the database
-- is made. Positions and templates belong to a company (the client
-- sends the company id as hrId); contact persons to an HR user;
-- interview-notice templates to a data owner.

-- What a position carries beyond the columns of the shared table, and
-- the whole value object as the client last sent it (XML; namespaces are
-- not compared when it is read back). The columns win over the XML.
CREATE TABLE position_detail (
    position_id      TEXT PRIMARY KEY REFERENCES position(id),
    effective_days   INTEGER,
    popularity       INTEGER,
    contact_person   TEXT,
    email            TEXT,
    mobile_phone     TEXT,
    telephone        TEXT,
    keywords         TEXT,
    last_modify_time TEXT,
    vo_xml           TEXT,
    nature           TEXT,
    required_age     TEXT,
    required_gender  TEXT,
    with_higher      TEXT,
    first_language   TEXT,
    second_language  TEXT,
    computer_ability TEXT,
    resume_language  TEXT,
    professional     TEXT,
    household        TEXT,
    other_benefits   TEXT
);

INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time, del_flag) VALUES
 ('p0000000-0000-4000-8000-000000000603', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '测试工程师', '510111:1101', '110000', '7', 1, '5', '1', '负责客户端自动化测试。', '0',
  NULL, NULL, NULL, '2024-03-10 09:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000604', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '产品经理', '510220:2001', '110000', '9', 1, '5', '5', '负责招聘客户端的产品规划。', '0',
  NULL, NULL, NULL, '2024-03-11 09:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000605', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  'Java开发工程师', '510110:1001', '310000', '9', 3, '5', '3', '负责平台服务端开发。', '1',
  '2024-03-12 09:00:00', '2024-03-20 09:00:00', date('now', 'localtime', '+102 days') || ' 00:00:00', '2024-03-12 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000606', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '前端开发工程师', '510110:1004', '310000', '8', 2, '4', '1', '负责页面与脚本。', '1',
  '2024-03-13 09:00:00', NULL, date('now', 'localtime', '+103 days') || ' 00:00:00', '2024-03-13 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000607', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '运维工程师', '510112:1201', '110000', '8', 1, '4', '3', '负责服务器与发布。', '1',
  '2024-03-14 09:00:00', NULL, date('now', 'localtime', '+104 days') || ' 00:00:00', '2024-03-14 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000608', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '市场专员', '510331:3101', '440100', '6', 2, '4', '1', '负责华南市场活动。', '2',
  '2024-02-15 09:00:00', NULL, date('now', 'localtime', '+74 days') || ' 00:00:00', '2024-02-15 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000609', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  'UI设计师', '510221:2101', '110000', '7', 1, '5', '3', '负责界面与图标。', '2',
  '2024-02-16 09:00:00', NULL, date('now', 'localtime', '+75 days') || ' 00:00:00', '2024-02-16 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000610', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '实习生', '510110:1001', '110000', '3', 5, '5', NULL, '在校生，每周四天。', '3',
  '2024-01-10 09:00:00', NULL, '2024-02-10 00:00:00', '2024-01-10 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000611', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '客服专员', '510442:4201', '440100', '4', 3, '4', NULL, '负责客户咨询。', '3',
  '2024-01-11 09:00:00', NULL, '2024-02-11 00:00:00', '2024-01-11 08:00:00', '0'),
 ('p0000000-0000-4000-8000-000000000612', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '已删除的职位', '510110:1001', '110000', '7', 1, '5', '1', '删除后不再列出。', '3',
  '2024-01-12 09:00:00', NULL, '2024-02-12 00:00:00', '2024-01-12 08:00:00', '1'),
 ('p0000000-0000-4000-8000-000000000661', 'c0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000601',
  '第二家公司的职位', '510440:4001', '310000', '9', 1, '5', '3', '属于另一家公司。', '1',
  '2024-03-15 09:00:00', NULL, date('now', 'localtime', '+105 days') || ' 00:00:00', '2024-03-15 08:00:00', '0');

-- Every field the editor shows: the seeded positions open and save with
-- all of it (codes of the client's lists; ";" joins several).
INSERT INTO position_detail (position_id, effective_days, popularity, contact_person, email, mobile_phone, telephone,
                             keywords, last_modify_time, nature, required_age, required_gender, with_higher,
                             first_language, second_language, computer_ability, resume_language, professional,
                             household, other_benefits) VALUES
 ('p0000000-0000-4000-8000-000000000001', 90, 12, '王敏', 'hr_demo@company.example.com', '13800000001',
  '010-12345678', 'C++;Qt', '2024-03-05 09:00:00', '1', '3', '0', '1', '1', NULL, '3', '1', '080901;080902', NULL,
  '项目奖金'),
 ('p0000000-0000-4000-8000-000000000002', 30, 0, '王敏', 'hr_demo@company.example.com', '13800000001',
  '020-87654321', '销售;大客户', '2024-02-28 17:30:00', '1', '4', '0', '1', NULL, NULL, NULL, '1', NULL, '440100',
  NULL),
 ('p0000000-0000-4000-8000-000000000603', 30, 0, '王敏', 'hr_demo@company.example.com', NULL,
  '010-12345678', '测试;自动化', '2024-03-10 09:00:00', '1', '2', '0', '0', '1', NULL, '2', '1', '080902', NULL, NULL),
 ('p0000000-0000-4000-8000-000000000604', 60, 0, '王敏', 'hr_demo@company.example.com', NULL,
  '010-12345678', '产品;规划', '2024-03-11 09:00:00', '1', '4', '0', '1', '1', NULL, NULL, '3', NULL, NULL, NULL),
 ('p0000000-0000-4000-8000-000000000605', 90, 5, '王敏', 'hr_demo@company.example.com', NULL, '021-55556666',
  'Java', '2024-03-20 09:00:00', '1', '3', '0', '1', '1', NULL, '3', '1', '080902', NULL, NULL),
 ('p0000000-0000-4000-8000-000000000606', 90, 0, '王敏', 'hr_demo@company.example.com', NULL, '021-55556666',
  '前端;JavaScript', '2024-03-13 09:00:00', '1', '2', '0', '1', '1', NULL, '3', '3', NULL, NULL, NULL),
 ('p0000000-0000-4000-8000-000000000607', 90, 0, '王敏', 'hr_demo@company.example.com', '13800000001',
  '010-12345678', '运维;Linux', '2024-03-14 09:00:00', '1', '3', '1', '1', '1', NULL, '4', '1', '080903', '110000',
  '夜班补贴'),
 ('p0000000-0000-4000-8000-000000000608', 60, 2, '李华', 'lihua@company.example.com', '13800000009',
  '020-87654321', '市场', '2024-03-01 09:00:00', '1', '2', '2', '1', '1', NULL, NULL, '1', '120202', NULL, NULL),
 ('p0000000-0000-4000-8000-000000000609', 90, 0, '王敏', 'hr_demo@company.example.com', NULL, '010-12345678',
  '设计;UI', '2024-02-16 09:00:00', '1', '3', '0', '0', '1', NULL, '3', '1', NULL, NULL, NULL),
 ('p0000000-0000-4000-8000-000000000610', 30, 0, '王敏', 'hr_demo@company.example.com', NULL, '010-12345678',
  '实习', '2024-01-10 09:00:00', '3', '2', '0', '1', '1', NULL, '2', '1', NULL, NULL, NULL),
 ('p0000000-0000-4000-8000-000000000611', 30, 0, '李华', 'lihua@company.example.com', '13800000009', '020-87654321',
  '客服', '2024-01-11 09:00:00', '1', '2', '0', '1', NULL, NULL, '1', '1', NULL, NULL, NULL);

-- Welfare labels of a position (the company's labels it ticked, by
-- label_id, and labels of its own).
CREATE TABLE position_welfare (
    id          TEXT PRIMARY KEY,
    position_id TEXT NOT NULL REFERENCES position(id),
    label_id    TEXT,
    name        TEXT,
    type        TEXT,
    detail      TEXT,
    create_type TEXT,
    sort_no     INTEGER NOT NULL DEFAULT 0,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

INSERT INTO position_welfare (id, position_id, label_id, name, type, detail, create_type, sort_no) VALUES
 ('w0000000-0000-4000-8000-000000000601', 'p0000000-0000-4000-8000-000000000001', 'l0000000-0000-4000-8000-000000000001',
  '五险一金', '1', '按国家规定缴纳', '0', 1),
 ('w0000000-0000-4000-8000-000000000602', 'p0000000-0000-4000-8000-000000000001', NULL, '免费班车', '2', NULL, '1', 2),
 ('w0000000-0000-4000-8000-000000000603', 'p0000000-0000-4000-8000-000000000605', 'l0000000-0000-4000-8000-000000000002',
  '弹性工作', '1', NULL, '0', 1);

CREATE TABLE position_template (
    id               TEXT PRIMARY KEY,
    company_id       TEXT NOT NULL,
    name             TEXT,
    kind             TEXT,
    work_location    TEXT,
    salary           TEXT,
    description      TEXT,
    vo_xml           TEXT,
    create_time      TEXT,
    last_modify_time TEXT,
    del_flag         TEXT NOT NULL DEFAULT '0'
);

INSERT INTO position_template (id, company_id, name, kind, work_location, salary, description, create_time,
                               last_modify_time) VALUES
 ('m0000000-0000-4000-8000-000000000601', 'c0000000-0000-4000-8000-000000000001', 'C++开发工程师模板', '510110:1002', '110000',
  '9', '负责桌面客户端开发。', '2024-02-20 09:00:00', '2024-02-20 09:00:00'),
 ('m0000000-0000-4000-8000-000000000602', 'c0000000-0000-4000-8000-000000000001', '销售经理模板', '510330:3003', '440100',
  '8', '负责区域销售。', '2024-02-21 09:00:00', '2024-02-21 09:00:00'),
 ('m0000000-0000-4000-8000-000000000603', 'c0000000-0000-4000-8000-000000000001', '实习生模板', '510110:1001', '110000',
  '3', '在校生。', '2024-02-22 09:00:00', '2024-02-22 09:00:00'),
 ('m0000000-0000-4000-8000-000000000661', 'c0000000-0000-4000-8000-000000000601', '第二家公司的模板', '510110:1001', '310000',
  '9', '属于另一家公司。', '2024-02-23 09:00:00', '2024-02-23 09:00:00');

CREATE TABLE contact_person (
    id          TEXT PRIMARY KEY,
    hr_id       TEXT NOT NULL,
    name        TEXT,
    gender      TEXT,
    mobile      TEXT,
    telephone   TEXT,
    email       TEXT,
    qq          TEXT,
    msn         TEXT,
    address     TEXT,
    create_time TEXT,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

INSERT INTO contact_person (id, hr_id, name, gender, mobile, telephone, email, qq, msn, address, create_time) VALUES
 ('n0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000001', '王敏', '2', '13800000001',
  '010-12345678', 'hr_demo@company.example.com', '10001', NULL, '北京市海淀区示例路1号', '2024-01-03 09:00:00'),
 ('n0000000-0000-4000-8000-000000000602', 'h0000000-0000-4000-8000-000000000001', '李华', '1', '13800000009',
  NULL, 'lihua@company.example.com', NULL, NULL, '广州市天河区示例路3号', '2024-01-04 09:00:00'),
 ('n0000000-0000-4000-8000-000000000603', 'h0000000-0000-4000-8000-000000000001', '张前台', '2', NULL,
  '010-12345679', NULL, NULL, NULL, '北京市海淀区示例路1号', '2024-01-05 09:00:00'),
 ('n0000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', '赵强', '1', '13800000601',
  NULL, 'hr_rival@rival.example.com', NULL, NULL, '上海市浦东新区示例路2号', '2024-01-06 09:00:00');

CREATE TABLE interview_template (
    id          TEXT PRIMARY KEY,
    hr_id       TEXT NOT NULL,
    name        TEXT,
    type        TEXT,
    content     TEXT,
    create_time TEXT,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

INSERT INTO interview_template (id, hr_id, name, type, content, create_time) VALUES
 ('i0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000001', '初试通知', '1',
  '请于{time}到{address}参加初试，联系人{contact}。', '2024-01-06 09:00:00'),
 ('i0000000-0000-4000-8000-000000000602', 'h0000000-0000-4000-8000-000000000001', '复试通知', '1',
  '请于{time}参加复试。', '2024-01-07 09:00:00'),
 ('i0000000-0000-4000-8000-000000000603', 'h0000000-0000-4000-8000-000000000001', '入职通知', '2',
  '请于{time}携带证件报到。', '2024-01-08 09:00:00'),
 ('i0000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', '第二家公司的通知', '1',
  '另一家公司。', '2024-01-09 09:00:00');

CREATE TABLE position_topic (
    topic_id       TEXT PRIMARY KEY,
    position_id    TEXT NOT NULL,
    title          TEXT,
    last_post_name TEXT,
    last_post_time TEXT,
    post_nums      INTEGER,
    view_nums      INTEGER
);

INSERT INTO position_topic (topic_id, position_id, title, last_post_name, last_post_time, post_nums, view_nums) VALUES
 ('o0000000-0000-4000-8000-000000000601', 'p0000000-0000-4000-8000-000000000001', '这个职位加班多吗？', '求职者甲',
  '2024-03-06 20:15:00', 12, 340),
 ('o0000000-0000-4000-8000-000000000602', 'p0000000-0000-4000-8000-000000000001', '面试流程分享', '求职者乙',
  '2024-03-07 21:00:00', 5, 120);

-- Automatic import: per company, the default catalogue and the positions
-- whose resumes are imported, each with its watched folder.
CREATE TABLE position_import_catalog (
    company_id      TEXT PRIMARY KEY,
    default_catalog TEXT
);

CREATE TABLE position_import_position (
    company_id  TEXT NOT NULL,
    position_id TEXT NOT NULL,
    local_path  TEXT,
    PRIMARY KEY (company_id, position_id)
);

INSERT INTO position_import_catalog (company_id, default_catalog) VALUES
 ('c0000000-0000-4000-8000-000000000001', 'k0000000-0000-4000-8000-000000000002');

-- No position folder is seeded: the recruiter picks one.

-- Ready-made position descriptions that a recruiter may take over; each
-- use counts.
CREATE TABLE position_description (
    id          TEXT PRIMARY KEY,
    name        TEXT,
    description TEXT,
    popularity  INTEGER NOT NULL DEFAULT 0
);

INSERT INTO position_description (id, name, description, popularity) VALUES
 ('d0000000-0000-4000-8000-000000000601', 'C++开发工程师', '负责客户端开发与维护。', 7),
 ('d0000000-0000-4000-8000-000000000602', '销售经理', '负责客户开发与维护。', 3);
