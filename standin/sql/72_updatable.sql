-- Resume update service: resumes in a recruiter's talent pool paired with
-- a newer resume of the same person that can replace them. A pair is
-- pending ("0") until the recruiter applies it ("1"), which makes the
-- talent-pool entry (tpr_id) hold the newer resume.

CREATE TABLE updatable_resume (
    id            TEXT PRIMARY KEY,
    hr_id         TEXT NOT NULL,
    tpr_id        TEXT NOT NULL,
    res_id        TEXT NOT NULL REFERENCES resume(id),
    target_res_id TEXT NOT NULL REFERENCES resume(id),
    state         TEXT NOT NULL DEFAULT '0',
    create_time   TEXT,
    apply_time    TEXT
);

-- The newer resumes of the demo pool's 张伟 and 李娜, kept by the job
-- seekers themselves (owner: their job-seeker id), so the platform's
-- search pool does not list them.
INSERT INTO resume (id, js_id, resume_name, name, gender, birthday, mobile_phone, email, max_edu, max_school, work_long,
                    last_company, hope_professional, hope_industry, work_locations, self_evaluation, source_from,
                    owner_id, create_time, last_modify_time) VALUES
 ('r7000000-0000-4000-8000-000000000001', 'j0000000-0000-4000-8000-000000000001', '张伟的简历（2024版）', '张伟', '男',
  '1990-05-12', '13900000011', 'zhangwei@mail.example.com', '硕士', '示例大学', '9', '丁公司', '510110:1002',
  '5001:101', '110000', '熟悉C++与Qt，新做了跨平台音视频客户端。', '1', 'j0000000-0000-4000-8000-000000000001', '2024-04-15 08:30:00', '2024-04-20 12:00:00'),
 ('r7000000-0000-4000-8000-000000000002', 'j0000000-0000-4000-8000-000000000002', '李娜的简历（2024版）', '李娜', '女',
  '1993-11-03', '13900000012', 'lina@mail.example.com', '硕士', '示例理工大学', '6', '戊公司', '510111:1101', '5001:103', '310000',
  '带领测试团队，负责持续集成。', '1', 'j0000000-0000-4000-8000-000000000002', '2024-04-16 09:00:00', '2024-04-21 15:20:00');

INSERT INTO updatable_resume (id, hr_id, tpr_id, res_id, target_res_id, state, create_time) VALUES
 ('b7000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000001', 'q0000000-0000-4000-8000-000000000001',
  'r0000000-0000-4000-8000-000000000001', 'r7000000-0000-4000-8000-000000000001', '0', '2024-04-20 13:00:00'),
 ('b7000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', 'q0000000-0000-4000-8000-000000000002',
  'r0000000-0000-4000-8000-000000000002', 'r7000000-0000-4000-8000-000000000002', '0', '2024-04-21 16:00:00'),
 ('b7000000-0000-4000-8000-000000000661', 'h0000000-0000-4000-8000-000000000601', 'q7000000-0000-4000-8000-000000000661',
  'r0000000-0000-4000-8000-000000000661', 'r0000000-0000-4000-8000-000000000601', '0', '2024-04-22 10:00:00');
