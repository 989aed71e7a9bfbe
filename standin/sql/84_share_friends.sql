-- 赵强 (hr_rival), whose C++ position the day's shareable resumes are
-- recommended for, is also hr_demo's chat friend, so sharing to him from
-- that page goes through.
INSERT INTO friend (account_id, friend_account_id, create_time) VALUES
 ('a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000601', '2024-03-03 09:00:00'),
 ('a0000000-0000-4000-8000-000000000601', 'a0000000-0000-4000-8000-000000000001', '2024-03-03 09:00:00');
