-- Outside job sites (web-binding and web-login services). Site types:
-- 1 cjol, 2 zhaopin, 3 51job. The sites' own accounts, positions, resume
-- folders and resumes stand in for what the platform reaches on those
-- sites. Passwords (of site accounts and of bindings) are kept as
-- sha256(salt || password), hex; session cookies as sha256(value), hex.
-- Seeded site accounts: cjol demo_corp / wangmin / Cjol#2024 (asks for a
-- check code at login), zhaopin demo_zp / Zp#2024, 51job demo51 /
-- wangmin51 / Qc#2024.

CREATE TABLE web_site (
    type              INTEGER PRIMARY KEY,
    name              TEXT NOT NULL,
    needs_check_code  INTEGER NOT NULL DEFAULT 0,
    check_code_url    TEXT
);

CREATE TABLE web_site_account (
    id                    TEXT PRIMARY KEY,
    site_type             INTEGER NOT NULL REFERENCES web_site(type),
    member                TEXT,            -- the "user" of a bind: the company's member name
    username              TEXT NOT NULL,
    password_salt         TEXT NOT NULL,
    password_hash         TEXT NOT NULL,
    account_valid         TEXT,
    download_resume       TEXT,
    publish_job_position  TEXT,
    surplus_job_position  TEXT,
    surplus_resume        TEXT
);

-- An HR user's binding of one site account; the password typed at binding
-- time is kept only as a salted hash.
CREATE TABLE web_bind (
    hr_user_id       TEXT NOT NULL,
    site_type        INTEGER NOT NULL REFERENCES web_site(type),
    site_account_id  TEXT NOT NULL REFERENCES web_site_account(id),
    member           TEXT,
    username         TEXT,
    password_salt    TEXT NOT NULL,
    password_hash    TEXT NOT NULL,
    bind_time        TEXT,
    PRIMARY KEY (hr_user_id, site_type)
);

CREATE TABLE web_session (
    cookie_hash      TEXT PRIMARY KEY,
    hr_user_id       TEXT NOT NULL,
    site_type        INTEGER NOT NULL,
    site_account_id  TEXT NOT NULL,
    mac_address      TEXT,
    login_time       TEXT
);

-- A check code that a site login waits for; the token is part of the
-- picture's address.
CREATE TABLE web_check_code (
    token       TEXT PRIMARY KEY,
    hr_user_id  TEXT NOT NULL,
    site_type   INTEGER NOT NULL,
    code        TEXT NOT NULL,
    issue_time  TEXT
);

-- Failure entries of work on an outside site (a check code is asked for).
CREATE TABLE web_exception (
    id           TEXT PRIMARY KEY,
    hr_user_id   TEXT NOT NULL,
    mac_address  TEXT,
    type         INTEGER,
    error_code   INTEGER,
    url          TEXT,
    create_time  TEXT,
    del_flag     TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE web_cjol_department (
    code             TEXT PRIMARY KEY,
    site_account_id  TEXT NOT NULL REFERENCES web_site_account(id),
    name             TEXT NOT NULL,
    sort_no          INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE web_cjol_folder (
    code             TEXT PRIMARY KEY,
    department_code  TEXT NOT NULL REFERENCES web_cjol_department(code),
    name             TEXT NOT NULL,
    sort_no          INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE web_position (
    id                   TEXT PRIMARY KEY,
    site_account_id      TEXT NOT NULL REFERENCES web_site_account(id),
    web_pos_id           TEXT NOT NULL,
    pos_id               TEXT,            -- the platform's position, when sent from there
    position_name        TEXT NOT NULL,
    work_locations       TEXT,
    salary_range         TEXT,
    required_education   TEXT,
    work_experience      TEXT,
    position_desc        TEXT,
    recruit_num          INTEGER,
    cjol_department_id   TEXT,
    cjol_folder_id       TEXT,
    release_date         TEXT
);

CREATE TABLE web_resume_folder (
    code             TEXT NOT NULL,
    site_account_id  TEXT NOT NULL REFERENCES web_site_account(id),
    name             TEXT NOT NULL,
    sort_no          INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (site_account_id, code)
);

CREATE TABLE web_resume (
    id                 TEXT PRIMARY KEY,
    site_account_id    TEXT NOT NULL REFERENCES web_site_account(id),
    web_resume_id      TEXT NOT NULL,
    web_pos_id         TEXT,             -- NULL: in the site's resume library
    folder_code        TEXT,
    resume_name        TEXT,
    name               TEXT,
    gender             TEXT,
    birthday           TEXT,
    mobile_phone       TEXT,
    email              TEXT,
    max_edu            TEXT,
    max_school         TEXT,
    work_long          TEXT,
    last_company       TEXT,
    hope_professional  TEXT,
    work_locations     TEXT,
    self_evaluation    TEXT,
    update_time        TEXT,
    fetched_hr_id      TEXT,             -- set when the platform pulled the resume
    fetched_time       TEXT
);

INSERT INTO web_site (type, name, needs_check_code, check_code_url) VALUES
 (1, 'cjol', 1, 'http://www.cjol.example.com/checkcode'),
 (2, 'zhaopin', 0, 'http://www.zhaopin.example.com/checkcode'),
 (3, '51job', 0, 'http://www.51job.example.com/checkcode');

INSERT INTO web_site_account (id, site_type, member, username, password_salt, password_hash, account_valid,
                              download_resume, publish_job_position, surplus_job_position, surplus_resume) VALUES
 ('92000000-0000-4000-8000-000000000001', 1, 'demo_corp', 'wangmin', '3b8e1f0a6c2d4e95',
  'e0f2cbd58ba0faf18639a82854afe9d314e2e41932ac436ca8c647d013002120', '2025-12-31', '120', '8', '12', '380'),
 ('92000000-0000-4000-8000-000000000002', 2, NULL, 'demo_zp', 'a47c2e9b05d1f386',
  '443304ad9e0b6e435d4fc02e1c1f0795a6ef62b957546948d3ec15ca76d7b5b4', '2025-06-30', '45', '3', '7', '155'),
 ('92000000-0000-4000-8000-000000000003', 3, 'demo51', 'wangmin51', '5e0d9c3a71b4f826',
  'b44e04c9a63531f795ac3010385b85d415a6a6d6add6d1f919be1e5a8c475592', '2025-09-30', '60', '5', '10', '240');

INSERT INTO web_cjol_department (code, site_account_id, name, sort_no) VALUES
 ('D01', '92000000-0000-4000-8000-000000000001', '研发部', 1),
 ('D02', '92000000-0000-4000-8000-000000000001', '市场部 & 销售', 2);

INSERT INTO web_cjol_folder (code, department_code, name, sort_no) VALUES
 ('F011', 'D01', '客户端开发', 1),
 ('F012', 'D01', '测试', 2),
 ('F021', 'D02', '华南销售', 1);

INSERT INTO web_position (id, site_account_id, web_pos_id, pos_id, position_name, work_locations, salary_range,
                          required_education, work_experience, position_desc, recruit_num, cjol_department_id,
                          cjol_folder_id, release_date) VALUES
 ('92100000-0000-4000-8000-000000000001', '92000000-0000-4000-8000-000000000001', 'CJ-7001',
  'p0000000-0000-4000-8000-000000000001', 'C++开发工程师', '北京', '20000-30000', '本科', '3-5年',
  '负责桌面客户端开发。', 2, 'D01', 'F011', '2024-03-02 09:00:00'),
 ('92100000-0000-4000-8000-000000000002', '92000000-0000-4000-8000-000000000002', 'ZP-5001', NULL,
  '软件测试工程师', '上海', '12000-18000', '本科', '1-3年', '功能与自动化测试。', 1, NULL, NULL,
  '2024-03-05 10:00:00'),
 ('92100000-0000-4000-8000-000000000003', '92000000-0000-4000-8000-000000000002', 'ZP-5002', NULL,
  '销售代表', '广州', '8000-15000', '大专', '不限', '开拓华南客户。', 3, NULL, NULL, '2024-03-06 10:00:00');

INSERT INTO web_resume_folder (code, site_account_id, name, sort_no) VALUES
 ('11', '92000000-0000-4000-8000-000000000002', '应聘简历', 1),
 ('12', '92000000-0000-4000-8000-000000000002', '我的收藏', 2),
 ('21', '92000000-0000-4000-8000-000000000003', '人才库', 1);

INSERT INTO web_resume (id, site_account_id, web_resume_id, web_pos_id, folder_code, resume_name, name, gender,
                        birthday, mobile_phone, email, max_edu, max_school, work_long, last_company,
                        hope_professional, work_locations, self_evaluation, update_time) VALUES
 ('92200000-0000-4000-8000-000000000001', '92000000-0000-4000-8000-000000000001', 'CJR-1001', 'CJ-7001', NULL,
  '赵磊的简历', '赵磊', '男', '1991-07-08', '13700000001', 'zhaolei@mail.example.com', '本科', '示例工业大学', '6',
  '丁公司', 'C++开发工程师', '北京', '五年Qt桌面开发经验。', '2024-03-08 09:30:00'),
 ('92200000-0000-4000-8000-000000000002', '92000000-0000-4000-8000-000000000002', 'ZPR-2001', 'ZP-5001', '11',
  '孙悦的简历', '孙悦', '女', '1995-02-14', '13700000002', 'sunyue@mail.example.com', '本科', '示例师范大学', '3',
  '戊公司', '测试工程师', '上海', '熟悉自动化测试 "Selenium"。', '2024-03-09 11:00:00'),
 ('92200000-0000-4000-8000-000000000003', '92000000-0000-4000-8000-000000000002', 'ZPR-2002', NULL, '12',
  '周强的简历', '周强', '男', '1987-10-30', '13700000003', 'zhouqiang@mail.example.com', '大专', '示例职业学院', '12',
  '己公司', '销售经理', '广州', '大客户销售。', '2024-03-10 15:00:00'),
 ('92200000-0000-4000-8000-000000000004', '92000000-0000-4000-8000-000000000003', 'QCR-3001', NULL, '21',
  '吴敏的简历', '吴敏', '女', '1993-04-22', '13700000004', 'wumin@mail.example.com', '硕士', '示例科技大学', '5',
  '庚公司', '产品经理', '深圳', '做过招聘类产品。', '2024-03-11 16:20:00');
