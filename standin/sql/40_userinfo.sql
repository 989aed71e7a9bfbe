-- User information service: the HR user's money and switches, company
-- labels, system notices, friends' position messages, group members,
-- payment applications and credit transactions. Keys are HR user ids
-- (account.hr_user_id).

CREATE TABLE hr_profile (
    hr_user_id            TEXT PRIMARY KEY,
    balance               REAL NOT NULL DEFAULT 0,
    balance_cash          REAL NOT NULL DEFAULT 0,
    purchase_resume_count INTEGER NOT NULL DEFAULT 0,
    auto_import           INTEGER NOT NULL DEFAULT 0,
    can_search            TEXT,
    group_admin_id        TEXT,
    client_id             TEXT,
    last_login_time       TEXT
);

-- The platform's own id of a company, as the job platform knows it.
CREATE TABLE company_platform (
    company_id    TEXT PRIMARY KEY,
    qk_company_id TEXT NOT NULL
);

CREATE TABLE company_label (
    id          TEXT PRIMARY KEY,
    company_id  TEXT NOT NULL,
    name        TEXT,
    type        TEXT,
    detail      TEXT,
    is_selected TEXT,
    create_type TEXT,
    sort_no     INTEGER NOT NULL DEFAULT 0,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE system_notice (
    id                 TEXT PRIMARY KEY,
    receive_account_id TEXT NOT NULL,
    title              TEXT,
    content            TEXT,
    msg_kind           TEXT,
    send_account_id    TEXT,
    send_account_name  TEXT,
    send_id            TEXT,
    receive_time       TEXT,
    view_time          TEXT,
    read_flag          TEXT NOT NULL DEFAULT '0',
    reply              TEXT,
    del_flag           TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE friend_position_message (
    id            TEXT PRIMARY KEY,
    hr_user_id    TEXT NOT NULL,
    com_id        TEXT,
    friend_id     TEXT,
    friend_name   TEXT,
    position_id   TEXT,
    position_name TEXT,
    create_time   TEXT
);

CREATE TABLE group_member (
    id               TEXT PRIMARY KEY,
    group_id         TEXT NOT NULL,
    admin_hr_id      TEXT NOT NULL,
    member_id        TEXT NOT NULL,
    member_name      TEXT,
    grade            TEXT,
    can_share        TEXT,
    is_search        TEXT,
    join_date        TEXT,
    share_max_number TEXT,
    del_flag         TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE apply_pay (
    id               TEXT PRIMARY KEY,
    apply_hr_id      TEXT NOT NULL,
    respondent_hr_id TEXT,
    apply_amount     REAL,
    applied_amount   REAL,
    approved_amount  REAL,
    approvaled_id    TEXT,
    status           TEXT NOT NULL DEFAULT '0',
    apply_time       TEXT,
    approved_time    TEXT
);

CREATE TABLE transaction_detail (
    id             TEXT PRIMARY KEY,
    hr_user_id     TEXT NOT NULL,
    change_credits REAL,
    remark         TEXT,
    trade_time     TEXT,
    trade_way      TEXT
);

INSERT INTO standin_meta (key, value) VALUES ('balance_credits_rate', '10');

INSERT INTO hr_profile (hr_user_id, balance, balance_cash, purchase_resume_count, auto_import, can_search, group_admin_id)
VALUES ('h0000000-0000-4000-8000-000000000001', 1200.5, 300.25, 4, 1, '1', 'h0000000-0000-4000-8000-000000000001');

INSERT INTO company_platform (company_id, qk_company_id)
VALUES ('c0000000-0000-4000-8000-000000000001', 'QK-10001');

INSERT INTO company_label (id, company_id, name, type, detail, is_selected, create_type, sort_no) VALUES
 ('l0000000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000001', '五险一金', '1', '按国家规定缴纳', '1', '0', 1),
 ('l0000000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000001', '弹性工作', '1', NULL, '1', '0', 2),
 ('l0000000-0000-4000-8000-000000000003', 'c0000000-0000-4000-8000-000000000001', '年终奖 & 股票', '1', '<见合同>', '0', '1', 3);

INSERT INTO system_notice (id, receive_account_id, title, content, msg_kind, send_account_id, send_account_name,
                           send_id, receive_time, read_flag) VALUES
 ('m0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', '欢迎使用', '欢迎使用招聘客户端。',
  '1', 'system', '系统', 'system', '2024-03-01 09:00:00', '0'),
 ('m0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', '简历交换邀请', '赵强邀请您交换简历。',
  '2', 'a0000000-0000-4000-8000-000000000009', '赵强', 'h0000000-0000-4000-8000-000000000009', '2024-03-05 10:30:00', '0'),
 ('m0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001', '积分到账', '您购买的积分已到账。',
  '1', 'system', '系统', 'system', '2024-03-08 16:00:00', '1');

INSERT INTO friend_position_message (id, hr_user_id, com_id, friend_id, friend_name, position_id, position_name, create_time)
VALUES ('f0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
        'c0000000-0000-4000-8000-000000000601', 'h0000000-0000-4000-8000-000000000601', '赵强',
        'p7000000-0000-4000-8000-000000000661', 'C++开发工程师', '2024-03-06 11:00:00');

INSERT INTO group_member (id, group_id, admin_hr_id, member_id, member_name, grade, can_share, is_search, join_date,
                          share_max_number) VALUES
 ('g0000000-0000-4000-8000-000000000001', 'gr000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  'h0000000-0000-4000-8000-000000000002', '陈静', '1', '1', '1', '2024-02-20', '50'),
 ('g0000000-0000-4000-8000-000000000002', 'gr000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  'h0000000-0000-4000-8000-000000000003', '周杰', '2', '0', '1', '2024-02-21', '10');

INSERT INTO apply_pay (id, apply_hr_id, respondent_hr_id, apply_amount, applied_amount, approved_amount, approvaled_id,
                       status, apply_time, approved_time) VALUES
 ('ap000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001',
  200, 200, 150, 'h0000000-0000-4000-8000-000000000001', '1', '2024-03-02 09:00:00', '2024-03-02 12:00:00'),
 ('ap000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001',
  80, NULL, NULL, NULL, '0', '2024-03-09 14:00:00', NULL);

INSERT INTO transaction_detail (id, hr_user_id, change_credits, remark, trade_time, trade_way) VALUES
 ('td000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', 500, '购买积分', '2024-03-01 10:00:00', '1'),
 ('td000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', -20, '下载简历', '2024-03-03 15:30:00', '2'),
 ('td000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001', -10, '交换简历', '2024-03-07 08:45:00', '3');
