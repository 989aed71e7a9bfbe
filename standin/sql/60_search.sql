-- Resume search service: the platform's resume pool (resumes without an
-- owner), the coded search columns of resumes, saved searchers and search
-- weights. A second company with its own HR account (hr_rival, password
-- demo1234) owns data that hr_demo must not reach.

INSERT INTO company (id, name, industry, scale, nature, address, phone, email, homepage, description, create_time)
VALUES ('c0000000-0000-4000-8000-000000000601', '另一家招聘公司', '互联网', '20-99人', '民营企业',
        '上海市浦东新区示例路2号', '021-87654321', 'hr@rival.example.com', 'http://rival.example.com',
        '用来检查数据归属的第二家公司。', '2024-01-05 09:00:00');

INSERT INTO account (id, account_name, password_salt, password_hash, hr_user_id, take_office_id, data_owner_id,
                     company_id, real_name, nick_name, gender, email, mobile_phone, credits, create_time)
VALUES ('a0000000-0000-4000-8000-000000000601', 'hr_rival', '9f2c4e1a7b3d5f60',
        '0f6ff5849107ceddb6a0bdfaf3c2d5d96a0413d5e9aa96f5fcaec89f2e844503',
        'h0000000-0000-4000-8000-000000000601', 't0000000-0000-4000-8000-000000000601',
        'h0000000-0000-4000-8000-000000000601', 'c0000000-0000-4000-8000-000000000601',
        '赵强', 'Zhao Qiang', '男', 'hr_rival@rival.example.com', '13800000601', 100, '2024-01-05 09:05:00');

-- Coded columns that search conditions compare with: education level
-- (code list 1012), gender ("1" man, "2" woman), expected monthly salary
-- (code list 2345), industry and position codes, and the district codes
-- of the wished work places, each between ";" so that one code matches
-- whole.
CREATE TABLE resume_search_index (
    resume_id       TEXT PRIMARY KEY REFERENCES resume(id),
    education_code  TEXT,
    gender_code     TEXT,
    salary_code     TEXT,
    industry_code   TEXT,
    profession_code TEXT,
    district_codes  TEXT,
    work_years      INTEGER
);

-- The pool: a dozen resumes without an owner, several of them with text
-- that a search must take literally (quotes, %, _, SQL, markup), and one
-- private resume of the second company.
INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long,
                    last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from,
                    owner_id, create_time, last_modify_time) VALUES
 ('r0000000-0000-4000-8000-000000000601', 'j0000000-0000-4000-8000-000000000601', '陈静的简历', '陈静', '女', '1992-04-18',
  '13700000601', 'chenjing@mail.example.com', '本科', '北京大学', '6', '丁公司', '510110:1002', '5001:101', '110000',
  '六年Qt桌面开发，熟悉跨平台界面。', '1', NULL, '2024-03-01 09:00:00', '2024-04-01 09:00:00'),
 ('r0000000-0000-4000-8000-000000000602', 'j0000000-0000-4000-8000-000000000602', '孙磊的简历', '孙磊', '男', '1985-09-30',
  '13700000602', 'sunlei@mail.example.com', '硕士', '北京交通大学', '12', '戊公司', '510110:1002', '5001:101', '110000;310000',
  '嵌入式与桌面C++，带过十人团队。', '1', NULL, '2024-03-02 09:00:00', '2024-04-02 09:00:00'),
 ('r0000000-0000-4000-8000-000000000603', 'j0000000-0000-4000-8000-000000000603', '周婷的简历', '周婷', '女', '1996-12-01',
  '13700000603', 'zhouting@mail.example.com', '大专', '示例职业学院', '2', '己公司', '510110:1004', '5001:103', '310000',
  '前端两年，Vue与小程序。', '2', NULL, '2024-03-03 09:00:00', '2024-04-03 09:00:00'),
 ('r0000000-0000-4000-8000-000000000604', 'j0000000-0000-4000-8000-000000000604', '吴昊的简历', '吴昊', '男', '1990-07-07',
  '13700000604', 'wuhao@mail.example.com', '本科', '示例理工大学', '8', '庚公司', '510110:1001', '5001:103', '440100',
  '后端服务与数据库调优。', '1', NULL, '2024-03-04 09:00:00', '2024-04-04 09:00:00'),
 ('r0000000-0000-4000-8000-000000000605', 'j0000000-0000-4000-8000-000000000605', '郑洁的简历', '郑洁', '女', '1994-02-14',
  '13700000605', 'zhengjie@mail.example.com', '本科', '示例财经大学', '4', '辛公司', '510330:3001', '5004:403', '440100',
  '完成率100%_全年第一，客户满意度高。', '3', NULL, '2024-03-05 09:00:00', '2024-04-05 09:00:00'),
 ('r0000000-0000-4000-8000-000000000606', 'j0000000-0000-4000-8000-000000000606', 'O''Brien的简历', 'Sean O''Brien', '男', '1989-03-17',
  '13700000606', 'obrien@mail.example.com', '硕士', '示例外国语大学', '9', 'O''Reilly & Sons', '510110:1003', '5001:101', '310000',
  'Python and "data" pipelines; 100% remote ok.', '1', NULL, '2024-03-06 09:00:00', '2024-04-06 09:00:00'),
 ('r0000000-0000-4000-8000-000000000607', 'j0000000-0000-4000-8000-000000000607', '冯雪的简历', '冯雪', '女', '1998-10-10',
  '13700000607', 'fengxue@mail.example.com', '本科', '北京大学', '1', '壬公司', '510110:1005', '5001:101', '110000',
  '熟悉<b>Android</b>与Kotlin，写过<script>alert(1)</script>的过滤。', '2', NULL, '2024-03-07 09:00:00', '2024-04-07 09:00:00'),
 ('r0000000-0000-4000-8000-000000000608', 'j0000000-0000-4000-8000-000000000608', '韩梅的简历', '韩梅', '女', '1991-06-06',
  '13700000608', 'hanmei@mail.example.com', '本科', '示例师范大学', '7', '癸公司', '510331:3101', '5004:403', '110000;440100',
  '品牌推广；''; DROP TABLE resume; -- 这句话是简历原文。', '3', NULL, '2024-03-08 09:00:00', '2024-04-08 09:00:00'),
 ('r0000000-0000-4000-8000-000000000609', 'j0000000-0000-4000-8000-000000000609', '杨帆的简历', '杨帆', '男', '1993-08-08',
  '13700000609', 'yangfan@mail.example.com', '本科', '示例理工大学', '5', 'snake_case科技', '510110:1002', '5001:102', '310000',
  '驱动开发，变量命名用snake_case。', '1', NULL, '2024-03-09 09:00:00', '2024-04-09 09:00:00'),
 ('r0000000-0000-4000-8000-000000000610', 'j0000000-0000-4000-8000-000000000610', '何丽的简历', '何丽', '女', '1987-01-25',
  '13700000610', 'heli@mail.example.com', 'MBA', '示例商学院', '14', '子公司', '510330:3001', '5004:403', '110000',
  '大客户总监。', '3', NULL, '2024-03-10 09:00:00', '2024-04-10 09:00:00'),
 ('r0000000-0000-4000-8000-000000000611', 'j0000000-0000-4000-8000-000000000611', '罗军的简历', '罗军', '男', '1995-11-11',
  '13700000611', 'luojun@mail.example.com', '大专', '示例职业学院', '3', '丑公司', '510110:1001', '5001:103', '440100',
  '接口开发与测试。', '2', NULL, datetime('now', 'localtime', '-1 day'), datetime('now', 'localtime', '-1 day')),
 ('r0000000-0000-4000-8000-000000000612', 'j0000000-0000-4000-8000-000000000612', '高峰的简历', '高峰', '男', '1990-05-05',
  '13700000612', 'gaofeng@mail.example.com', '本科', '北京交通大学', '7', '寅公司', '510110:1002', '5001:101', '110000',
  '音视频与Qt多媒体。', '1', NULL, datetime('now', 'localtime', '-2 day'), datetime('now', 'localtime', '-2 day')),
 ('r0000000-0000-4000-8000-000000000661', 'j0000000-0000-4000-8000-000000000661', '私有简历', '钱多', '男', '1991-01-01',
  '13700000661', 'qianduo@mail.example.com', '本科', '示例大学', '6', '卯公司', '510110:1002', '5001:101', '110000',
  'RivalOnly：只在第二家公司的人才库里。', '1', 'h0000000-0000-4000-8000-000000000601',
  '2024-03-11 09:00:00', '2024-04-11 09:00:00');

INSERT INTO resume_search_index (resume_id, education_code, gender_code, salary_code, industry_code, profession_code,
                                 district_codes, work_years) VALUES
 ('r0000000-0000-4000-8000-000000000601', '5', '2', '7', '101', '1002', ';110000;', 6),
 ('r0000000-0000-4000-8000-000000000602', '6', '1', '9', '101', '1002', ';110000;310000;', 12),
 ('r0000000-0000-4000-8000-000000000603', '4', '2', '4', '103', '1004', ';310000;', 2),
 ('r0000000-0000-4000-8000-000000000604', '5', '1', '7', '103', '1001', ';440100;', 8),
 ('r0000000-0000-4000-8000-000000000605', '5', '2', '6', '201', '30', ';440100;', 4),
 ('r0000000-0000-4000-8000-000000000606', '6', '1', '8', '101', '1003', ';310000;', 9),
 ('r0000000-0000-4000-8000-000000000607', '5', '2', '5', '101', '1005', ';110000;', 1),
 ('r0000000-0000-4000-8000-000000000608', '5', '2', '6', '201', '31', ';110000;440100;', 7),
 ('r0000000-0000-4000-8000-000000000609', '5', '1', '7', '102', '1002', ';310000;', 5),
 ('r0000000-0000-4000-8000-000000000610', '7', '2', '9', '201', '30', ';110000;', 14),
 ('r0000000-0000-4000-8000-000000000611', '4', '1', '5', '103', '1001', ';440100;', 3),
 ('r0000000-0000-4000-8000-000000000612', '5', '1', '8', '101', '1002', ';110000;', 7),
 ('r0000000-0000-4000-8000-000000000661', '5', '1', '8', '101', '1002', ';110000;', 6);

-- Saved searchers: the condition is kept as the XML of its value object
-- (element names only; namespaces are not compared when it is read back).
CREATE TABLE searcher (
    id             TEXT PRIMARY KEY,
    hr_id          TEXT NOT NULL,
    name           TEXT,
    condition_xml  TEXT,
    create_time    TEXT,
    del_flag       TEXT NOT NULL DEFAULT '0'
);

INSERT INTO searcher (id, hr_id, name, condition_xml, create_time) VALUES
 ('s0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000001', '北京C++五年以上',
  '<condition><education>5</education><hopeWorkCitys>110000</hopeWorkCitys><keyWord>C++</keyWord><position>1002</position><workLongMin>5</workLongMin></condition>',
  '2024-04-01 10:00:00'),
 ('s0000000-0000-4000-8000-000000000602', 'h0000000-0000-4000-8000-000000000001', '广州销售',
  '<condition><hopeWorkCitys>440100</hopeWorkCitys><position>30</position></condition>',
  '2024-04-02 10:00:00'),
 ('s0000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', '第二家公司的搜索器',
  '<condition><keyWord>Java</keyWord></condition>', '2024-04-03 10:00:00');

-- Search weights: rows without an owner are the platform's defaults; an
-- HR user's own rows replace them for that user.
CREATE TABLE search_weight (
    id               TEXT PRIMARY KEY,
    hr_id            TEXT,
    weight_item      TEXT,
    weight_item_name TEXT,
    weight_name      TEXT,
    weight           INTEGER,
    sort_no          INTEGER NOT NULL DEFAULT 0
);

INSERT INTO search_weight (id, hr_id, weight_item, weight_item_name, weight_name, weight, sort_no) VALUES
 ('g0000000-0000-4000-8000-000000000601', NULL, 'keyWord', '关键字', '关键字匹配', 40, 1),
 ('g0000000-0000-4000-8000-000000000602', NULL, 'workLong', '工作年限', '年限接近', 30, 2),
 ('g0000000-0000-4000-8000-000000000603', NULL, 'education', '学历', '学历匹配', 20, 3),
 ('g0000000-0000-4000-8000-000000000604', NULL, 'updateTime', '更新时间', '最近更新', 10, 4);
