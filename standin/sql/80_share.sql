-- Resume sharing: two more recruiters of two other companies, who are the
-- demo account's friends (friendships in 82_chat.sql), their head
-- pictures, job titles and open positions, their resumes, and the shares
-- sent between them and hr_demo with their records and counters.
--
-- Accounts (the hash is sha256(salt || password), as for hr_demo):
--   hr_chen / chen1234  陈静  account a...002, HR user h...002
--   hr_zhou / zhou1234  周杰  account a...003, HR user h...003
--
-- A share message is one row of share_message with its resumes in
-- share_message_resume; the receiver sees it as a system notice of the
-- same id and kind "22" (UserInfoService marks it read and deletes it).

-- What the social services show of an HR user: the head picture, the job
-- title and where the user works from.
CREATE TABLE hr_social_profile (
    hr_user_id  TEXT PRIMARY KEY,
    photo       BLOB,
    title       TEXT,
    now_address TEXT
);

CREATE TABLE share_message (
    id          TEXT PRIMARY KEY,
    send_hr_id  TEXT NOT NULL,
    receive_hr_id TEXT NOT NULL,
    msg_kind    TEXT NOT NULL DEFAULT '22',
    title       TEXT,
    content     TEXT,
    rel_id      TEXT,
    share_time  TEXT NOT NULL,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

-- The resumes of a message; position_id names the receiver's position
-- they were shared for (NULL for a plain share).
CREATE TABLE share_message_resume (
    msg_id      TEXT NOT NULL REFERENCES share_message(id),
    resume_id   TEXT NOT NULL REFERENCES resume(id),
    position_id TEXT,
    sort_no     INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX share_message_resume_msg ON share_message_resume (msg_id);
-- Whether a resume came to someone by a share, asked per resume of a pool.
CREATE INDEX share_message_resume_resume ON share_message_resume (resume_id);

-- Talent-pool resumes that an HR user shared with the platform.
CREATE TABLE shared_resume (
    hr_id      TEXT NOT NULL,
    resume_id  TEXT NOT NULL REFERENCES resume(id),
    share_time TEXT NOT NULL,
    PRIMARY KEY (hr_id, resume_id)
);

-- How many resumes one account may share on one day.
INSERT INTO standin_meta (key, value) VALUES ('daily_share_quota', '20');

INSERT INTO company (id, name, industry, scale, nature, address, phone, email, homepage, description, create_time) VALUES
 ('c0000000-0000-4000-8000-000000000801', '远航人力资源有限公司', '人力资源服务', '20-99人', '民营企业',
  '上海市徐汇区示例路8号', '021-60000801', 'hr@yuanhang.example.com', 'http://yuanhang.example.com',
  '为互联网公司招聘产品与数据人才。', '2024-01-06 09:00:00'),
 ('c0000000-0000-4000-8000-000000000802', '星河网络科技有限公司', '互联网', '500-999人', '上市公司',
  '深圳市南山区示例路9号', '0755-60000802', 'hr@xinghe.example.com', 'http://xinghe.example.com',
  '做在线教育平台的网络公司。', '2024-01-07 09:00:00');

INSERT INTO account (id, account_name, password_salt, password_hash, hr_user_id, take_office_id, data_owner_id,
                     company_id, real_name, nick_name, gender, email, mobile_phone, credits, create_time) VALUES
 ('a0000000-0000-4000-8000-000000000002', 'hr_chen', '5b8e0c7d2a4f6913',
  '5056202604b6291303296589e649633990eaa491ccd4f1f677e2af6660105755',
  'h0000000-0000-4000-8000-000000000002', 't0000000-0000-4000-8000-000000000002',
  'h0000000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000801',
  '陈静', 'Chen Jing', '女', 'hr_chen@yuanhang.example.com', '13800000002', 200, '2024-01-06 09:05:00'),
 ('a0000000-0000-4000-8000-000000000003', 'hr_zhou', 'c41d7e2f9a0b3865',
  '2af72d63d3601b560173678f15d1fe83b8bab6d4a96c3aeee10253f6e5dd8979',
  'h0000000-0000-4000-8000-000000000003', 't0000000-0000-4000-8000-000000000003',
  'h0000000-0000-4000-8000-000000000003', 'c0000000-0000-4000-8000-000000000802',
  '周杰', 'Zhou Jie', '男', 'hr_zhou@xinghe.example.com', '13800000003', 150, '2024-01-07 09:05:00');

-- One-pixel PNG pictures of three colours.
INSERT INTO hr_social_profile (hr_user_id, photo, title, now_address) VALUES
 ('h0000000-0000-4000-8000-000000000001',
  X'89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE0000000C49444154789C63B05910050002520137D0AE4EF30000000049454E44AE426082',
  '招聘经理', '北京'),
 ('h0000000-0000-4000-8000-000000000002',
  X'89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE0000000C49444154789C63386163030003100141221667050000000049454E44AE426082',
  '招聘顾问', '上海'),
 ('h0000000-0000-4000-8000-000000000003',
  X'89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE0000000C49444154789C63B0A93801000270017DE5C655540000000049454E44AE426082',
  'HR主管', '深圳');

-- The friends' positions: two open ones at 陈静's company, one open and
-- one paused at 周杰's.
INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time) VALUES
 ('p0000000-0000-4000-8000-000000000801', 'c0000000-0000-4000-8000-000000000801', 'h0000000-0000-4000-8000-000000000002',
  '高级产品经理', '510220:2001', '310000', '9', 1, '5', '5', '负责招聘产品的规划与落地。', '1',
  '2024-03-01 09:00:00', '2024-03-15 09:00:00', date('now', 'localtime', '+121 days') || ' 00:00:00', '2024-02-28 10:00:00'),
 ('p0000000-0000-4000-8000-000000000802', 'c0000000-0000-4000-8000-000000000801', 'h0000000-0000-4000-8000-000000000002',
  '数据分析师', '510112:1203', '310000', '9', 2, '6', '3', '负责招聘数据的分析与报表。', '1',
  '2024-03-02 09:00:00', NULL, date('now', 'localtime', '+122 days') || ' 00:00:00', '2024-03-01 10:00:00'),
 ('p0000000-0000-4000-8000-000000000803', 'c0000000-0000-4000-8000-000000000802', 'h0000000-0000-4000-8000-000000000003',
  '测试开发工程师', '510111:1102', '440300', '9', 3, '5', '3', '负责在线课堂的自动化测试。', '1',
  '2024-03-03 09:00:00', NULL, date('now', 'localtime', '+123 days') || ' 00:00:00', '2024-03-02 10:00:00'),
 ('p0000000-0000-4000-8000-000000000804', 'c0000000-0000-4000-8000-000000000802', 'h0000000-0000-4000-8000-000000000003',
  '运营专员', '510331:3101', '440300', '6', 1, '4', '1', '暂停招聘。', '2',
  '2024-02-03 09:00:00', NULL, date('now', 'localtime', '+62 days') || ' 00:00:00', '2024-02-02 10:00:00');

-- Their own resumes; 吴昊's is shared with nobody.
INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long,
                    last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from,
                    owner_id, create_time, last_modify_time) VALUES
 ('r0000000-0000-4000-8000-000000000801', 'j0000000-0000-4000-8000-000000000801', '王芳的简历', '王芳', '女', '1991-07-08',
  '13900000801', 'wangfang@mail.example.com', '硕士', '示例师范大学', '6', '丁公司', '510220:2001', '5001:103', '310000',
  '做过两款招聘产品。', '1', 'h0000000-0000-4000-8000-000000000002', '2024-02-05 08:30:00', '2024-02-15 12:00:00'),
 ('r0000000-0000-4000-8000-000000000802', 'j0000000-0000-4000-8000-000000000802', '赵磊的简历', '赵磊', '男', '1989-02-14',
  '13900000802', 'zhaolei@mail.example.com', '本科', '示例科技大学', '9', '戊公司', '510110:1002', '5001:101', '110000',
  '桌面客户端 & 网络编程。', '2', 'h0000000-0000-4000-8000-000000000002', '2024-02-06 08:30:00', '2024-02-16 12:00:00'),
 ('r0000000-0000-4000-8000-000000000803', 'j0000000-0000-4000-8000-000000000803', '孙丽的简历', '孙丽', '女', '1995-09-30',
  '13900000803', 'sunli@mail.example.com', '本科', '示例工业大学', '3', '己公司', '510111:1101', '5001:103', '440300',
  '"自动化"测试，熟悉持续集成。', '3', 'h0000000-0000-4000-8000-000000000003', '2024-02-07 08:30:00', '2024-02-17 12:00:00'),
 ('r0000000-0000-4000-8000-000000000804', 'j0000000-0000-4000-8000-000000000804', '吴昊的简历', '吴昊', '男', '1992-12-01',
  '13900000804', 'wuhao@mail.example.com', '大专', '示例职业学院', '7', '庚公司', '510331:3101', '5001:103', '440300',
  '社群运营，未分享给任何人。', '1', 'h0000000-0000-4000-8000-000000000003', '2024-02-08 08:30:00', '2024-02-18 12:00:00');

-- Shares: hr_demo sent two resumes to 陈静 (read); 陈静 sent two of hers to
-- hr_demo for hr_demo's C++ position (unread); 周杰 sent one (unread).
INSERT INTO share_message (id, send_hr_id, receive_hr_id, msg_kind, title, content, rel_id, share_time) VALUES
 ('m0000000-0000-4000-8000-000000000801', 'h0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000002',
  '22', '好友分享简历', '王敏向您分享了2份简历', NULL, '2024-03-20 10:00:00'),
 ('m0000000-0000-4000-8000-000000000802', 'h0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001',
  '22', '好友分享简历', '陈静为您的职位“C++开发工程师”分享了2份简历', 'p0000000-0000-4000-8000-000000000001',
  '2024-03-21 11:00:00'),
 ('m0000000-0000-4000-8000-000000000803', 'h0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001',
  '22', '好友分享简历', '周杰向您分享了1份简历', NULL, '2024-03-22 15:30:00');

INSERT INTO share_message_resume (msg_id, resume_id, position_id, sort_no) VALUES
 ('m0000000-0000-4000-8000-000000000801', 'r0000000-0000-4000-8000-000000000001', NULL, 1),
 ('m0000000-0000-4000-8000-000000000801', 'r0000000-0000-4000-8000-000000000002', NULL, 2),
 ('m0000000-0000-4000-8000-000000000802', 'r0000000-0000-4000-8000-000000000801', 'p0000000-0000-4000-8000-000000000001', 1),
 ('m0000000-0000-4000-8000-000000000802', 'r0000000-0000-4000-8000-000000000802', 'p0000000-0000-4000-8000-000000000001', 2),
 ('m0000000-0000-4000-8000-000000000803', 'r0000000-0000-4000-8000-000000000803', NULL, 1);

INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, send_account_name,
                           send_id, receive_time, read_flag) VALUES
 ('m0000000-0000-4000-8000-000000000801', 'h0000000-0000-4000-8000-000000000002', '好友分享简历',
  '王敏向您分享了2份简历', '22', 'a0000000-0000-4000-8000-000000000001', 'hr_demo',
  'h0000000-0000-4000-8000-000000000001', '2024-03-20 10:00:00', '1'),
 ('m0000000-0000-4000-8000-000000000802', 'h0000000-0000-4000-8000-000000000001', '好友分享简历',
  '陈静为您的职位“C++开发工程师”分享了2份简历', '22', 'a0000000-0000-4000-8000-000000000002', 'hr_chen',
  'h0000000-0000-4000-8000-000000000002', '2024-03-21 11:00:00', '0'),
 ('m0000000-0000-4000-8000-000000000803', 'h0000000-0000-4000-8000-000000000001', '好友分享简历',
  '周杰向您分享了1份简历', '22', 'a0000000-0000-4000-8000-000000000003', 'hr_zhou',
  'h0000000-0000-4000-8000-000000000003', '2024-03-22 15:30:00', '0');

INSERT INTO shared_resume (hr_id, resume_id, share_time) VALUES
 ('h0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000003', '2024-03-18 09:00:00');
