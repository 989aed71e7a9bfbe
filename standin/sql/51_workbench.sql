-- Work-bench and assessment-model data: the ability models of the demo
-- company, and whom each recruiter's talent pool is shared with (hr_demo
-- shares with 陈静, who shares hers back).

CREATE TABLE ability_model (
    id          TEXT PRIMARY KEY,
    company_id  TEXT NOT NULL,
    model_name  TEXT NOT NULL,
    position_id TEXT,
    detail      TEXT,
    sort_no     INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE talent_pool_share (
    owner_id    TEXT NOT NULL,
    user_id     TEXT NOT NULL,
    create_time TEXT,
    PRIMARY KEY (owner_id, user_id)
);

INSERT INTO ability_model (id, company_id, model_name, position_id, detail, sort_no) VALUES
 ('am500000-0000-4000-8000-000000000001', 'c0000000-0000-4000-8000-000000000001', '通用能力模型', NULL,
  '沟通能力,学习能力,责任心,团队协作', 1),
 ('am500000-0000-4000-8000-000000000002', 'c0000000-0000-4000-8000-000000000001', '技术研发岗位模型',
  'p0000000-0000-4000-8000-000000000001', '专业知识,解决问题,代码质量 & 设计', 2),
 ('am500000-0000-4000-8000-000000000003', 'c0000000-0000-4000-8000-000000000001', '销售岗位模型',
  'p0000000-0000-4000-8000-000000000002', '客户开拓,谈判能力,抗压能力', 3),
 ('am500000-0000-4000-8000-000000000004', 'c0000000-0000-4000-8000-000000000001', '管理潜质模型', NULL,
  '领导力,决策力,"战略"眼光', 4);

INSERT INTO talent_pool_share (owner_id, user_id, create_time) VALUES
 ('h0000000-0000-4000-8000-000000000001', 'h0000000-0000-4000-8000-000000000002', '2024-03-01 09:00:00'),
 ('h0000000-0000-4000-8000-000000000002', 'h0000000-0000-4000-8000-000000000001', '2024-03-02 09:00:00');
