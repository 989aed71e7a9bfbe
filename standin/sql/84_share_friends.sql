-- 赵强 (hr_rival), whose C++ position the day's shareable resumes are
-- recommended for, is also hr_demo's chat friend, so sharing to him from
-- that page goes through.
INSERT INTO friend (account_id, friend_account_id, create_time) VALUES
 ('a0000000-0000-4000-8000-000000000001', 'a0000000-0000-4000-8000-000000000601', '2024-03-03 09:00:00'),
 ('a0000000-0000-4000-8000-000000000601', 'a0000000-0000-4000-8000-000000000001', '2024-03-03 09:00:00');

-- His head picture, job title and city, as the other friends have.
INSERT INTO hr_social_profile (hr_user_id, photo, title, now_address) VALUES
 ('h0000000-0000-4000-8000-000000000601',
  X'89504E470D0A1A0A0000000D4948445200000001000000010802000000907753DE0000000C49444154789C63706830000001F400F11A226E8F0000000049454E44AE426082',
  '招聘专员', '北京');
