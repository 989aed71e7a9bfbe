-- Rebate service: the rebate way of each HR user (an opaque code for the
-- client; "1" when the user has none) and the codes a user may choose.

CREATE TABLE rebate_way_code (
    code  TEXT PRIMARY KEY,
    name  TEXT NOT NULL
);

CREATE TABLE rebate_way (
    hr_user_id   TEXT PRIMARY KEY,
    rebate_way   TEXT NOT NULL REFERENCES rebate_way_code(code),
    modify_time  TEXT
);

INSERT INTO rebate_way_code (code, name) VALUES ('1', '现金返利'), ('2', '资源返利');

INSERT INTO rebate_way (hr_user_id, rebate_way, modify_time) VALUES
 ('h0000000-0000-4000-8000-000000000001', '2', '2024-02-01 09:00:00');
