-- Chat: friendships (one row per direction), friend requests, invitations
-- by e-mail or phone, black lists, chat groups with their members and
-- admins, the position notices sent to groups, and chat records with a
-- read mark per receiver. Keys are account ids (account.id) except the
-- invitations', which name the inviting HR user.

CREATE TABLE friend (
    account_id        TEXT NOT NULL,
    friend_account_id TEXT NOT NULL,
    create_time       TEXT,
    del_flag          TEXT NOT NULL DEFAULT '0',
    PRIMARY KEY (account_id, friend_account_id)
);

-- state: "0" waiting, "1" agreed, "2" turned down.
CREATE TABLE friend_request (
    id              TEXT PRIMARY KEY,
    from_account_id TEXT NOT NULL,
    to_account_id   TEXT NOT NULL,
    state           TEXT NOT NULL DEFAULT '0',
    create_time     TEXT
);

CREATE TABLE friend_invitation (
    id          TEXT PRIMARY KEY,
    hr_id       TEXT NOT NULL,
    email       TEXT,
    phone       TEXT,
    create_time TEXT
);

-- owner_account_id put blocked_account_id on its black list.
CREATE TABLE black_list (
    owner_account_id   TEXT NOT NULL,
    blocked_account_id TEXT NOT NULL,
    create_time        TEXT,
    PRIMARY KEY (owner_account_id, blocked_account_id)
);

CREATE TABLE chat_group (
    id               TEXT PRIMARY KEY,
    name             TEXT,
    logo             TEXT,
    owner_account_id TEXT NOT NULL,
    approval         INTEGER NOT NULL DEFAULT 0,
    is_public        INTEGER NOT NULL DEFAULT 0,
    max_users        INTEGER NOT NULL DEFAULT 200,
    create_time      TEXT,
    del_flag         TEXT NOT NULL DEFAULT '0'
);

CREATE TABLE chat_group_member (
    group_id   TEXT NOT NULL REFERENCES chat_group(id),
    account_id TEXT NOT NULL,
    is_admin   INTEGER NOT NULL DEFAULT 0,
    join_time  TEXT,
    -- the same moment to the millisecond (ms since 1970, UTC): a member
    -- reads the room from it on
    joined_ms  INTEGER,
    PRIMARY KEY (group_id, account_id)
);

CREATE TABLE group_notice (
    id          TEXT PRIMARY KEY,
    group_id    TEXT NOT NULL REFERENCES chat_group(id),
    account_id  TEXT NOT NULL,
    content     TEXT,
    rel_id      TEXT,
    notice_time TEXT
);

-- One row per receiver; group_id is set for a message to a group (a group
-- notice reaches every other member that way).
CREATE TABLE chat_record (
    id              TEXT PRIMARY KEY,
    from_account_id TEXT NOT NULL,
    to_account_id   TEXT NOT NULL,
    group_id        TEXT,
    msg_type        TEXT NOT NULL DEFAULT '1',
    detail          TEXT,
    create_time     TEXT,
    read_flag       TEXT NOT NULL DEFAULT '0'
);

INSERT INTO friend (account_id, friend_account_id, create_time) VALUES
 ('a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000002', '2024-03-01 09:00:00'),
 ('a0000000-0000-4000-8000-000000000002', 'a0000000-0000-4000-8000-000000000001', '2024-03-01 09:00:00'),
 ('a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000003', '2024-03-02 09:00:00'),
 ('a0000000-0000-4000-8000-000000000003', 'a0000000-0000-4000-8000-000000000001', '2024-03-02 09:00:00');

-- 周杰 asked 陈静 to be friends; she has not answered.
INSERT INTO friend_request (id, from_account_id, to_account_id, state, create_time) VALUES
 ('fq000000-0000-4000-8000-000000000821', 'a0000000-0000-4000-8000-000000000003', 'a0000000-0000-4000-8000-000000000002',
  '0', '2024-03-23 08:00:00');

INSERT INTO chat_group (id, name, logo, owner_account_id, approval, is_public, max_users, create_time) VALUES
 ('171006120000821', '招聘交流群', '/upload/group/cg821.png', 'a0000000-0000-4000-8000-000000000001',
  1, 0, 50, '2024-03-10 09:00:00');

INSERT INTO chat_group_member (group_id, account_id, is_admin, join_time) VALUES
 ('171006120000821', 'a0000000-0000-4000-8000-000000000001', 1, '2024-03-10 09:00:00'),
 ('171006120000821', 'a0000000-0000-4000-8000-000000000002', 1, '2024-03-10 09:05:00'),
 ('171006120000821', 'a0000000-0000-4000-8000-000000000003', 0, '2024-03-11 09:00:00');

INSERT INTO group_notice (id, group_id, account_id, content, rel_id, notice_time) VALUES
 ('gn000000-0000-4000-8000-000000000821', '171006120000821', 'a0000000-0000-4000-8000-000000000002',
  '远航人力招聘高级产品经理，欢迎推荐 <简历>！', 'p0000000-0000-4000-8000-000000000801', '2024-03-15 10:00:00');

INSERT INTO chat_record (id, from_account_id, to_account_id, group_id, msg_type, detail, create_time, read_flag) VALUES
 ('cr000000-0000-4000-8000-000000000821', 'a0000000-0000-4000-8000-000000000002', 'a0000000-0000-4000-8000-000000000001',
  NULL, '1', '你好，简历已经分享给你了。', '2024-03-21 11:05:00', '0'),
 ('cr000000-0000-4000-8000-000000000822', 'a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000002',
  NULL, '1', '收到，谢谢！', '2024-03-21 11:10:00', '1'),
 ('cr000000-0000-4000-8000-000000000823', 'a0000000-0000-4000-8000-000000000002', 'a0000000-0000-4000-8000-000000000001',
  '171006120000821', '3', '远航人力招聘高级产品经理，欢迎推荐 <简历>！', '2024-03-15 10:00:00', '1'),
 ('cr000000-0000-4000-8000-000000000824', 'a0000000-0000-4000-8000-000000000002', 'a0000000-0000-4000-8000-000000000003',
  '171006120000821', '3', '远航人力招聘高级产品经理，欢迎推荐 <简历>！', '2024-03-15 10:00:00', '0');
