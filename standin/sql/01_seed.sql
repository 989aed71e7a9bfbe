-- Seed data: one HR account of one company, its catalogues, resumes,
-- positions and applicants. The demo account is "hr_demo" / "demo1234".

INSERT INTO standin_meta (key, value) VALUES ('seed_version', '1');

INSERT INTO company (id, name, industry, scale, nature, address, phone, email, homepage, description, create_time)
VALUES ('c0000000-0000-4000-8000-000000000001', '示例科技有限公司', '计算机软件', '100-499人', '民营企业',
        '北京市海淀区示例路1号', '010-12345678', 'hr@company.example.com', 'http://company.example.com',
        '一家做招聘软件的示例公司。', '2024-01-02 09:00:00');

INSERT INTO account (id, account_name, password_salt, password_hash, hr_user_id, take_office_id, data_owner_id,
                     company_id, real_name, nick_name, gender, email, mobile_phone, credits, create_time)
VALUES ('a0000000-0000-4000-8000-000000000001', 'hr_demo', '9f2c4e1a7b3d5f60',
        '0f6ff5849107ceddb6a0bdfaf3c2d5d96a0413d5e9aa96f5fcaec89f2e844503',
        'h0000000-0000-4000-8000-000000000001', 't0000000-0000-4000-8000-000000000001',
        'h0000000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000001',
        '王敏', 'Wang Min', '女', 'hr_demo@company.example.com', '13800000001', 500, '2024-01-02 09:05:00');

INSERT INTO talent_catalog (id, parent_id, name, owner_id, kind, sort_no, create_time, last_modify_time) VALUES
 ('k0000000-0000-4000-8000-000000000001', NULL, '我的人才库', 'h0000000-0000-4000-8000-000000000001', '0', 0, '2024-01-03 10:00:00', '2024-01-03 10:00:00'),
 ('k0000000-0000-4000-8000-000000000002', 'k0000000-0000-4000-8000-000000000001', '研发', 'h0000000-0000-4000-8000-000000000001', '1', 1, '2024-01-03 10:01:00', '2024-01-03 10:01:00'),
 ('k0000000-0000-4000-8000-000000000003', 'k0000000-0000-4000-8000-000000000001', '销售', 'h0000000-0000-4000-8000-000000000001', '1', 2, '2024-01-03 10:02:00', '2024-01-03 10:02:00');

INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long,
                    last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from,
                    owner_id, create_time, last_modify_time) VALUES
 ('r0000000-0000-4000-8000-000000000001', 'j0000000-0000-4000-8000-000000000001', '张伟的简历', '张伟', '男', '1990-05-12',
  '13900000001', 'zhangwei@mail.example.com', '本科', '示例大学', '8', '甲公司', '510110:1002', '5001:101', '110000',
  '熟悉C++与Qt，做过桌面客户端。', '1', 'h0000000-0000-4000-8000-000000000001', '2024-02-01 08:30:00', '2024-02-10 12:00:00'),
 ('r0000000-0000-4000-8000-000000000002', 'j0000000-0000-4000-8000-000000000002', '李娜的简历', '李娜', '女', '1993-11-03',
  '13900000002', 'lina@mail.example.com', '硕士', '示例理工大学', '5', '乙公司', '510111:1101', '5001:103', '310000',
  '自动化测试 & 持续集成 <CI>。', '1', 'h0000000-0000-4000-8000-000000000001', '2024-02-02 09:00:00', '2024-02-11 15:20:00'),
 ('r0000000-0000-4000-8000-000000000003', 'j0000000-0000-4000-8000-000000000003', '刘洋的简历', '刘洋', '男', '1988-01-20',
  '13900000003', 'liuyang@mail.example.com', '本科', '示例财经大学', '10', '丙公司', '510330:3003', '5004:403', '440100',
  '大客户销售十年。', '2', 'h0000000-0000-4000-8000-000000000001', '2024-02-03 10:00:00', '2024-02-12 09:45:00');

INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) VALUES
 ('k0000000-0000-4000-8000-000000000002', 'r0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', '2024-02-05 10:00:00'),
 ('k0000000-0000-4000-8000-000000000002', 'r0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', '2024-02-05 10:01:00'),
 ('k0000000-0000-4000-8000-000000000003', 'r0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001', '2024-02-05 10:02:00');

-- Codes are those of the client's code lists (data/localdb/seed.sql): the
-- category as "<type>:<code>" of the category list, places as district
-- codes, salary, education and experience as codes of their lists.
INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time) VALUES
 ('p0000000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  'C++开发工程师', '510110:1002', '110000', '9', 2, '5', '3', '负责桌面客户端开发。', '1',
  '2024-03-01 09:00:00', '2024-03-05 09:00:00', date('now', 'localtime', '+91 days') || ' 00:00:00', '2024-02-28 17:00:00'),
 ('p0000000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '销售经理', '510330:3003', '440100', '8', 1, '4', '5', '负责华南区销售。', '0',
  NULL, NULL, NULL, '2024-02-28 17:30:00');

INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time) VALUES
 ('y0000000-0000-4000-8000-000000000001', 'p0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000001', '1', '2024-03-02 10:00:00', '2024-03-02 10:00:00'),
 ('y0000000-0000-4000-8000-000000000002', 'p0000000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000002', '2', '2024-03-03 11:00:00', '2024-03-04 14:00:00');
