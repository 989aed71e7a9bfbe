-- Friends' positions to share resumes to: hr_demo's chat friends 陈静 and
-- 周杰 (80_share.sql) are also its recruiter friends, so their open
-- positions are listed beside 赵强's; and one more open position of 陈静's
-- whose name and description carry markup, quotes, a backslash and a line
-- separator, which every page must show as text.

INSERT INTO recruit_friend (hr_id, friend_hr_id, create_time) VALUES
 ('h0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000002', '2024-03-01 09:00:00'),
 ('h0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', '2024-03-01 09:00:00'),
 ('h0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000003', '2024-03-02 09:00:00'),
 ('h0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000001', '2024-03-02 09:00:00');

INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time) VALUES
 ('p0000000-0000-4000-8000-000000000805', 'c0000000-0000-4000-8000-000000000801', 'h0000000-0000-4000-8000-000000000002',
  '产品<b>运营</b>"专员"\' || char(8232) || '<script>window.hacked=1</script>', '510331:3101', '310000', '6', 0, '4',
  '1', '运营<img src=x onerror="window.hacked=2">活动。', '1',
  '2024-02-20 09:00:00', NULL, date('now', 'localtime', '+110 days') || ' 00:00:00', '2024-02-19 10:00:00');
