-- Package consumption service: the HR users' service packages, what was
-- consumed from them, and the group-member messages that hand resumes to
-- a member (taking their resumes consumes the "vip_resume" package).
-- Package kinds: "excel" (export to Excel), "vip_resume" (resumes of the
-- VIP resume service), "evaluation" (assessments). Keys are HR user ids.

CREATE TABLE pkg_service_package (
    id          TEXT PRIMARY KEY,
    hr_user_id  TEXT NOT NULL,
    kind        TEXT NOT NULL,
    name        TEXT,
    quantity    INTEGER,           -- NULL: no limit
    start_time  TEXT NOT NULL,
    end_time    TEXT NOT NULL,
    del_flag    TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE pkg_consume_record (
    id            TEXT PRIMARY KEY,
    package_id    TEXT NOT NULL REFERENCES pkg_service_package(id),
    hr_user_id    TEXT NOT NULL,
    resume_id     TEXT,
    message_id    TEXT,
    amount        INTEGER NOT NULL DEFAULT 1,
    consume_time  TEXT NOT NULL
);

CREATE TABLE pkg_member_message (
    id                 TEXT PRIMARY KEY,
    sender_account_id  TEXT,
    receiver_hr_id     TEXT NOT NULL,
    title              TEXT,
    content            TEXT,
    send_time          TEXT,
    taken_time         TEXT,      -- set when the receiver took the resumes
    del_flag           TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE pkg_member_message_resume (
    message_id  TEXT NOT NULL REFERENCES pkg_member_message(id),
    resume_id   TEXT NOT NULL,
    is_talent   TEXT,
    sort_no     INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (message_id, resume_id)
);

INSERT INTO pkg_service_package (id, hr_user_id, kind, name, quantity, start_time, end_time) VALUES
 ('91000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', 'excel', '导出Excel服务', NULL,
  '2024-01-01 00:00:00', '2099-12-31 23:59:59'),
 ('91000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', 'vip_resume', 'VIP简历服务', 10,
  '2024-01-01 00:00:00', '2099-12-31 23:59:59'),
 ('91000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001', 'evaluation', '人才测评', 20,
  '2024-01-01 00:00:00', '2024-06-30 23:59:59');

INSERT INTO pkg_consume_record (id, package_id, hr_user_id, resume_id, message_id, amount, consume_time) VALUES
 ('91100000-0000-4000-8000-000000000001', '91000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000003', NULL, 1, '2024-03-10 10:00:00'),
 ('91100000-0000-4000-8000-000000000002', '91000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001',
  NULL, NULL, 1, '2024-03-11 11:00:00'),
 ('91100000-0000-4000-8000-000000000003', '91000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001',
  NULL, NULL, 1, '2024-04-01 09:00:00');

INSERT INTO pkg_member_message (id, sender_account_id, receiver_hr_id, title, content, send_time) VALUES
 ('91200000-0000-4000-8000-000000000001', 'a9100000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001',
  '推荐两份研发简历', '这两位候选人适合C++和测试岗位 & 请查收。', '2024-03-15 14:00:00');

INSERT INTO pkg_member_message_resume (message_id, resume_id, is_talent, sort_no) VALUES
 ('91200000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000001', '1', 1),
 ('91200000-0000-4000-8000-000000000001', 'r0000000-0000-4000-8000-000000000002', '0', 2);
