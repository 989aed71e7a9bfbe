-- The account pages' seed data: the company profile's fields beyond the
-- first seed (industry as its code pair, scale and property as codes,
-- contact data, post code and three pictures on the file server), and the
-- personal data kept with an account. hr_demo's company introduction and
-- contact person carry markup, quotes and a backslash, which the pages
-- must show as written.

ALTER TABLE company ADD COLUMN industry_kind TEXT;
ALTER TABLE company ADD COLUMN post_code TEXT;
ALTER TABLE company ADD COLUMN linkman TEXT;
ALTER TABLE company ADD COLUMN of_mobile TEXT;
ALTER TABLE company ADD COLUMN of_telephone TEXT;
ALTER TABLE company ADD COLUMN company_map TEXT;
ALTER TABLE company ADD COLUMN company_logo TEXT;
ALTER TABLE company ADD COLUMN business_lic TEXT;

ALTER TABLE account ADD COLUMN birthday TEXT;
ALTER TABLE account ADD COLUMN id_card TEXT;
ALTER TABLE account ADD COLUMN address TEXT;
ALTER TABLE account ADD COLUMN post_code TEXT;
ALTER TABLE account ADD COLUMN now_address TEXT;

-- Pictures are named after the account that uploaded them, below /httpd.
UPDATE company SET industry_kind = '5001', industry = '101', scale = '3', nature = '5', post_code = '100080',
    linkman = '王敏 <HR> "招聘部"', of_mobile = '13800000001', of_telephone = '010-12345678',
    description = '一家做招聘软件的示例公司。' || char(13) || char(10) || '<b>不是粗体</b> \ 反斜杠',
    company_map = '/company/a0000000-0000-4000-8000-000000000001_map',
    company_logo = '/company/a0000000-0000-4000-8000-000000000001_logo',
    business_lic = '/company/a0000000-0000-4000-8000-000000000001_license'
WHERE id = 'c0000000-0000-4000-8000-000000000001';

-- The other companies keep their industry, scale and property as codes too,
-- as the platform does (the first seeds named them in words).
UPDATE company SET industry_kind = '5005', industry = '505', scale = '2', nature = '5'
WHERE id = 'c0000000-0000-4000-8000-000000000801';
UPDATE company SET industry_kind = '5001', industry = '103', scale = '4', nature = '6'
WHERE id = 'c0000000-0000-4000-8000-000000000802';
UPDATE company SET industry_kind = '5001', industry = '103', scale = '2', nature = '5'
WHERE id = 'c0000000-0000-4000-8000-000000000601';

UPDATE account SET birthday = '1988-06-01', address = '北京市海淀区示例路1号', post_code = '100080',
    now_address = '110108'
WHERE id = 'a0000000-0000-4000-8000-000000000001';

INSERT INTO seed_file (path, content, generator)
SELECT 'httpd/company/a0000000-0000-4000-8000-000000000001_map', image, NULL FROM seed_avatar WHERE no = 1
UNION ALL SELECT 'httpd/company/a0000000-0000-4000-8000-000000000001_logo', image, NULL FROM seed_avatar WHERE no = 3
UNION ALL SELECT 'httpd/company/a0000000-0000-4000-8000-000000000001_license', image, NULL FROM seed_avatar WHERE no = 6;

-- A sub-account in hr_demo's group (user type 2, its group administrator
-- hr_demo; no take-office company of its own, so that company searches
-- do not find it): it may not change the company. Password "sub12345".
ALTER TABLE account ADD COLUMN user_type TEXT;
INSERT INTO account (id, account_name, password_salt, password_hash, hr_user_id, take_office_id, data_owner_id,
                     company_id, real_name, nick_name, gender, email, mobile_phone, credits, create_time, user_type)
VALUES ('a0000000-0000-4000-8000-000000000004', 'hr_sub', '3c5e7a9b1d2f4068',
        '05641c664f0cd75b333787ab8eac72aaf520533a3dec8ddff9172dc0468e0ea4',
        'h0000000-0000-4000-8000-000000000004', 't0000000-0000-4000-8000-000000000004',
        'h0000000-0000-4000-8000-000000000001', NULL,
        '孙磊', 'Sun Lei', '男', 'hr_sub@company.example.com', '13800000004', 0, '2024-01-08 09:05:00', '2');
INSERT INTO hr_profile (hr_user_id, balance, group_admin_id)
VALUES ('h0000000-0000-4000-8000-000000000004', 0, 'h0000000-0000-4000-8000-000000000001');
