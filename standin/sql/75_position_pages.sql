-- A released position whose texts carry markup, script, quotes,
-- backslashes and a line separator (U+2028), with one applicant: the
-- position pages must show them as text.
INSERT INTO position (id, company_id, hr_id, name, kind, work_location, salary, head_count, education, work_long,
                      description, state, release_time, refresh_time, end_time, create_time) VALUES
 ('p6300000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001',
  '<b>测试</b><script>alert(1)</script>"引号''\反斜杠' || char(8232) || '职位', '1', '110000', '10000-15000', 1, '5',
  '1-3年', '第一行<i>斜体</i>' || char(13) || char(10) || '第二行\n', '1',
  '2024-03-16 09:00:00', NULL, '2024-06-16 00:00:00', '2024-03-16 08:00:00');

INSERT INTO applicant (id, position_id, resume_id, recruit_status, apply_time, status_time, read_flag) VALUES
 ('y6300000-0000-4000-8000-000000000001', 'p6300000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000605', '-1', '2024-03-17 10:00:00', '2024-03-17 10:00:00', '0');
