-- Schema of the shipped local database "qk_db_local.db".
-- Every value is stored as text (numbers as decimal text, truth values as
-- "1"/"0", times as "yyyy-MM-dd hh:mm:ss"). Primary keys make REPLACE
-- replace the earlier row. Only the two numeric search columns of
-- JS_Resume_Simple carry INTEGER affinity so that range conditions compare
-- numbers, not texts. The indexes, summaries and triggers that serve the
-- talent-pool list and the search are in search.sql.

-- Dictionaries ---------------------------------------------------------------

CREATE TABLE QK_Code (
  id          TEXT NOT NULL PRIMARY KEY,
  type_code   TEXT NOT NULL DEFAULT '',
  code        TEXT NOT NULL DEFAULT '',
  name        TEXT NOT NULL DEFAULT '',
  type_name   TEXT NOT NULL DEFAULT '',
  child_type  TEXT NOT NULL DEFAULT '',
  del_flag    TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX idx_qk_code_type ON QK_Code (type_code, code);

CREATE TABLE QK_District (
  district_code   TEXT NOT NULL PRIMARY KEY,
  district_name   TEXT NOT NULL DEFAULT '',
  district_level  TEXT NOT NULL DEFAULT '',
  province        TEXT NOT NULL DEFAULT '',
  city            TEXT NOT NULL DEFAULT '',
  district_ab     TEXT NOT NULL DEFAULT ''
);
CREATE INDEX idx_qk_district_level ON QK_District (district_level, province, city);

CREATE TABLE QK_School (
  school_code    TEXT NOT NULL PRIMARY KEY,
  school_name    TEXT NOT NULL DEFAULT '',
  district_code  TEXT NOT NULL DEFAULT ''
);
CREATE INDEX idx_qk_school_district ON QK_School (district_code);

CREATE TABLE QK_Major (
  major_code  TEXT NOT NULL PRIMARY KEY,
  major_name  TEXT NOT NULL DEFAULT '',
  child_kind  TEXT NOT NULL DEFAULT '',
  del_flag    TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX idx_qk_major_kind ON QK_Major (child_kind);

CREATE TABLE QK_Label (
  id        TEXT NOT NULL PRIMARY KEY,
  name      TEXT NOT NULL DEFAULT '',
  del_flag  TEXT NOT NULL DEFAULT '0'
);

-- Installation and accounts ----------------------------------------------------

CREATE TABLE QK_Client (
  id           TEXT NOT NULL PRIMARY KEY,
  ip_no        TEXT DEFAULT '',
  physical_ip  TEXT DEFAULT '',
  os           TEXT DEFAULT '',
  setup_time   TEXT DEFAULT '',
  version      TEXT DEFAULT '',
  create_by    TEXT DEFAULT '',
  create_time  TEXT DEFAULT '',
  del_flag     TEXT DEFAULT '0'
);

CREATE TABLE QK_Client_Synchronized_Time (
  acount_name             TEXT NOT NULL DEFAULT '',
  last_synchronized_time  TEXT NOT NULL DEFAULT '',
  del_flag                TEXT NOT NULL DEFAULT '0'
);
CREATE INDEX idx_qk_sync_account ON QK_Client_Synchronized_Time (acount_name);

CREATE TABLE QK_Account_Info (
  id                TEXT NOT NULL PRIMARY KEY,
  account_type      TEXT DEFAULT '',
  grade             TEXT DEFAULT '',
  nickname          TEXT DEFAULT '',
  reference_id      TEXT DEFAULT '',
  account_name      TEXT DEFAULT '',
  password          TEXT DEFAULT '',
  email             TEXT DEFAULT '',
  register_time     TEXT DEFAULT '',
  balance           TEXT DEFAULT '',
  last_login_time   TEXT DEFAULT '',
  view_number       TEXT DEFAULT '',
  user_id           TEXT DEFAULT '',
  ad_no             TEXT DEFAULT '',
  enabled           TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_qk_account_name ON QK_Account_Info (account_name);

CREATE TABLE HR_User_Info (
  id                TEXT NOT NULL PRIMARY KEY,
  name              TEXT DEFAULT '',
  user_type         TEXT DEFAULT '',
  birthday          TEXT DEFAULT '',
  gender            TEXT DEFAULT '',
  id_card           TEXT DEFAULT '',
  mobile_phone      TEXT DEFAULT '',
  telephone         TEXT DEFAULT '',
  email             TEXT DEFAULT '',
  graduated         TEXT DEFAULT '',
  professional      TEXT DEFAULT '',
  address           TEXT DEFAULT '',
  post_code         TEXT DEFAULT '',
  photo             TEXT DEFAULT '',
  work_long         TEXT DEFAULT '',
  credits           TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);

-- Talent pool ------------------------------------------------------------------

CREATE TABLE HR_Talent_Catalog (
  id                TEXT NOT NULL PRIMARY KEY,
  hr_id             TEXT DEFAULT '',
  catalog_name      TEXT DEFAULT '',
  father_catalog    TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_hr_catalog_owner ON HR_Talent_Catalog (hr_id, del_flag);

CREATE TABLE HR_Talent_Pool_Resume (
  id              TEXT NOT NULL PRIMARY KEY,
  res_id          TEXT DEFAULT '',
  tc_id           TEXT DEFAULT '',
  tp_id           TEXT DEFAULT '',
  ir_id           TEXT DEFAULT '',
  create_by       TEXT DEFAULT '',
  create_by_name  TEXT DEFAULT '',
  create_time     TEXT DEFAULT '',
  del_flag        TEXT DEFAULT '0'
);
CREATE INDEX idx_hr_pool_catalog ON HR_Talent_Pool_Resume (tc_id, del_flag, res_id);
CREATE INDEX idx_hr_pool_creator ON HR_Talent_Pool_Resume (create_by, res_id);

CREATE TABLE HR_Talent_Pool_Record (
  id           TEXT NOT NULL PRIMARY KEY,
  tc_id        TEXT DEFAULT '',
  put_in_time  TEXT DEFAULT '',
  td_id        TEXT DEFAULT '',
  create_by    TEXT DEFAULT '',
  create_time  TEXT DEFAULT '',
  del_flag     TEXT DEFAULT '0'
);

CREATE TABLE HR_Import_Record (
  id           TEXT NOT NULL PRIMARY KEY,
  hr_id        TEXT DEFAULT '',
  import_num   TEXT DEFAULT '',
  import_time  TEXT DEFAULT '',
  create_by    TEXT DEFAULT '',
  create_time  TEXT DEFAULT '',
  del_flag     TEXT DEFAULT '0'
);

CREATE TABLE HR_Inaugural_History_Record (
  id                 TEXT NOT NULL PRIMARY KEY,
  group_name         TEXT DEFAULT '',
  position_name      TEXT DEFAULT '',
  hr_id              TEXT DEFAULT '',
  res_id             TEXT DEFAULT '',
  inaugural_status   TEXT DEFAULT '',
  inaugural_time     TEXT DEFAULT '',
  leave_office_time  TEXT DEFAULT '',
  purchaser          TEXT DEFAULT '',
  last_modify_by     TEXT DEFAULT '',
  last_modify_time   TEXT DEFAULT '',
  create_by          TEXT DEFAULT '',
  create_time        TEXT DEFAULT '',
  del_flag           TEXT DEFAULT '0'
);

-- Resumes ----------------------------------------------------------------------

CREATE TABLE JS_Resume (
  id                    TEXT NOT NULL PRIMARY KEY,
  js_id                 TEXT DEFAULT '',
  resume_no             TEXT DEFAULT '',
  resume_name           TEXT DEFAULT '',
  email                 TEXT DEFAULT '',
  mobile_phone          TEXT DEFAULT '',
  company_phone         TEXT DEFAULT '',
  house_phone           TEXT DEFAULT '',
  qq                    TEXT DEFAULT '',
  work_long             TEXT DEFAULT '',
  year_salary           TEXT DEFAULT '',
  currency              TEXT DEFAULT '',
  basic_salary          TEXT DEFAULT '',
  annual_bonus          TEXT DEFAULT '',
  subsidies_or_grants   TEXT DEFAULT '',
  stock                 TEXT DEFAULT '',
  job_status            TEXT DEFAULT '',
  key_word              TEXT DEFAULT '',
  photo                 TEXT DEFAULT '',
  country_or_region     TEXT DEFAULT '',
  work_kind             TEXT DEFAULT '',
  salary_expectations   TEXT DEFAULT '',
  duty_time             TEXT DEFAULT '',
  self_evaluation       TEXT DEFAULT '',
  resume_language_kind  TEXT DEFAULT '',
  has_appendix          TEXT DEFAULT '',
  has_photo             TEXT DEFAULT '',
  attention_flag        TEXT DEFAULT '',
  source_from           TEXT DEFAULT '',
  file_path             TEXT DEFAULT '',
  completeness          TEXT DEFAULT '',
  kind                  TEXT DEFAULT '',
  expect_industry       TEXT DEFAULT '',
  expect_position       TEXT DEFAULT '',
  expect_workArea       TEXT DEFAULT '',
  tmp_dovra_id          TEXT DEFAULT '',
  -- The statistics count only state '1'; no client save writes the column,
  -- so every saved resume counts.
  state                 TEXT DEFAULT '1',
  create_by             TEXT DEFAULT '',
  last_modify_by        TEXT DEFAULT '',
  create_time           TEXT DEFAULT '',
  last_modify_time      TEXT DEFAULT '',
  del_flag              TEXT DEFAULT '0'
);
CREATE INDEX idx_js_resume_modifier ON JS_Resume (last_modify_by);
-- Covers the pool count and the statistics without reading resume rows.
CREATE INDEX idx_js_resume_pool ON JS_Resume (id, del_flag, state, work_long, source_from);

CREATE TABLE JS_Job_Seeker (
  id                         TEXT NOT NULL PRIMARY KEY,
  name                       TEXT DEFAULT '',
  gender                     TEXT DEFAULT '',
  birthday                   TEXT DEFAULT '',
  nation                     TEXT DEFAULT '',
  political_identity         TEXT DEFAULT '',
  married                    TEXT DEFAULT '',
  email                      TEXT DEFAULT '',
  mobile_phone               TEXT DEFAULT '',
  homepage                   TEXT DEFAULT '',
  address                    TEXT DEFAULT '',
  now_address                TEXT DEFAULT '',
  post_code                  TEXT DEFAULT '',
  household_registration_in  TEXT DEFAULT '',
  cert_kind                  TEXT DEFAULT '',
  cert_no                    TEXT DEFAULT '',
  display_cert               TEXT DEFAULT '',
  display_homepage           TEXT DEFAULT '',
  high                       TEXT DEFAULT '',
  tmp_dovra_id               TEXT DEFAULT '',
  create_by                  TEXT DEFAULT '',
  last_modify_by             TEXT DEFAULT '',
  create_time                TEXT DEFAULT '',
  last_modify_time           TEXT DEFAULT '',
  del_flag                   TEXT DEFAULT '0'
);

CREATE TABLE JS_Work_Experience (
  id                    TEXT NOT NULL PRIMARY KEY,
  res_id                TEXT DEFAULT '',
  company_name          TEXT DEFAULT '',
  company_nature        TEXT DEFAULT '',
  scale                 TEXT DEFAULT '',
  industry_kind         TEXT DEFAULT '',
  of_industry           TEXT DEFAULT '',
  department            TEXT DEFAULT '',
  position_kind         TEXT DEFAULT '',
  position              TEXT DEFAULT '',
  position_description  TEXT DEFAULT '',
  work_desc             TEXT DEFAULT '',
  report_to             TEXT DEFAULT '',
  sum_of_subordinate    TEXT DEFAULT '',
  prove_people          TEXT DEFAULT '',
  reason_for_leaving    TEXT DEFAULT '',
  main_results          TEXT DEFAULT '',
  start_date            TEXT DEFAULT '',
  end_date              TEXT DEFAULT '',
  is_overseas           TEXT DEFAULT '',
  is_secrecy            TEXT DEFAULT '0',
  monthly_salary        TEXT DEFAULT '',
  create_by             TEXT DEFAULT '',
  last_modify_by        TEXT DEFAULT '',
  create_time           TEXT DEFAULT '',
  last_modify_time      TEXT DEFAULT '',
  del_flag              TEXT DEFAULT '0'
);
CREATE INDEX idx_js_work_res ON JS_Work_Experience (res_id);

CREATE TABLE JS_Educational_Experience (
  id                 TEXT NOT NULL PRIMARY KEY,
  res_id             TEXT DEFAULT '',
  school_name        TEXT DEFAULT '',
  start_date         TEXT DEFAULT '',
  end_date           TEXT DEFAULT '',
  professional       TEXT DEFAULT '',
  education          TEXT DEFAULT '',
  professional_desc  TEXT DEFAULT '',
  is_overseas        TEXT DEFAULT '',
  create_by          TEXT DEFAULT '',
  last_modify_by     TEXT DEFAULT '',
  create_time        TEXT DEFAULT '',
  last_modify_time   TEXT DEFAULT '',
  del_flag           TEXT DEFAULT '0'
);
CREATE INDEX idx_js_edu_res ON JS_Educational_Experience (res_id, education);

CREATE TABLE JS_Project_Experience (
  id                        TEXT NOT NULL PRIMARY KEY,
  res_id                    TEXT DEFAULT '',
  project_name              TEXT DEFAULT '',
  start_date                TEXT DEFAULT '',
  end_date                  TEXT DEFAULT '',
  project_desc              TEXT DEFAULT '',
  project_responsibilities  TEXT DEFAULT '',
  soft_setting              TEXT DEFAULT '',
  hardware_setting          TEXT DEFAULT '',
  develop_tool              TEXT DEFAULT '',
  create_by                 TEXT DEFAULT '',
  last_modify_by            TEXT DEFAULT '',
  create_time               TEXT DEFAULT '',
  last_modify_time          TEXT DEFAULT '',
  del_flag                  TEXT DEFAULT '0'
);
CREATE INDEX idx_js_project_res ON JS_Project_Experience (res_id);

CREATE TABLE JS_Train_Experience (
  id                     TEXT NOT NULL PRIMARY KEY,
  res_id                 TEXT DEFAULT '',
  training_organization  TEXT DEFAULT '',
  start_date             TEXT DEFAULT '',
  end_date               TEXT DEFAULT '',
  training_locations     TEXT DEFAULT '',
  training_course        TEXT DEFAULT '',
  get_cert               TEXT DEFAULT '',
  detail_desc            TEXT DEFAULT '',
  is_show                TEXT DEFAULT '',
  create_by              TEXT DEFAULT '',
  last_modify_by         TEXT DEFAULT '',
  create_time            TEXT DEFAULT '',
  last_modify_time       TEXT DEFAULT '',
  del_flag               TEXT DEFAULT '0'
);
CREATE INDEX idx_js_train_res ON JS_Train_Experience (res_id);

CREATE TABLE JS_Language_Skill (
  id                  TEXT NOT NULL PRIMARY KEY,
  res_id              TEXT DEFAULT '',
  language_kind       TEXT DEFAULT '',
  proficiency         TEXT DEFAULT '',
  reading_writing     TEXT DEFAULT '',
  listening_speaking  TEXT DEFAULT '',
  create_by           TEXT DEFAULT '',
  last_modify_by      TEXT DEFAULT '',
  create_time         TEXT DEFAULT '',
  last_modify_time    TEXT DEFAULT '',
  del_flag            TEXT DEFAULT '0'
);
CREATE INDEX idx_js_language_res ON JS_Language_Skill (res_id);

CREATE TABLE JS_Skill (
  id                TEXT NOT NULL PRIMARY KEY,
  res_id            TEXT DEFAULT '',
  skill_kind        TEXT DEFAULT '',
  skill_name        TEXT DEFAULT '',
  skill_desc        TEXT DEFAULT '',
  used_month        TEXT DEFAULT '',
  proficiency       TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_js_skill_res ON JS_Skill (res_id);

CREATE TABLE JS_Certificate (
  id                TEXT NOT NULL PRIMARY KEY,
  res_id            TEXT DEFAULT '',
  cert_kind         TEXT DEFAULT '',
  cert_name         TEXT DEFAULT '',
  cert_desc         TEXT DEFAULT '',
  get_date          TEXT DEFAULT '',
  score             TEXT DEFAULT '',
  path              TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_js_cert_res ON JS_Certificate (res_id);

CREATE TABLE JS_Other (
  id                TEXT NOT NULL PRIMARY KEY,
  res_id            TEXT DEFAULT '',
  topic_kind        TEXT DEFAULT '',
  content           TEXT DEFAULT '',
  is_show           TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_js_other_res ON JS_Other (res_id);

CREATE TABLE JS_Expect_Industry (
  id                TEXT NOT NULL PRIMARY KEY,
  res_id            TEXT DEFAULT '',
  expect_industry   TEXT DEFAULT '',
  industry_kind     TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_js_expect_industry_res ON JS_Expect_Industry (res_id);

CREATE TABLE JS_Expect_Locations (
  id                TEXT NOT NULL PRIMARY KEY,
  res_id            TEXT DEFAULT '',
  expect_locations  TEXT DEFAULT '',
  create_by         TEXT DEFAULT '',
  last_modify_by    TEXT DEFAULT '',
  create_time       TEXT DEFAULT '',
  last_modify_time  TEXT DEFAULT '',
  del_flag          TEXT DEFAULT '0'
);
CREATE INDEX idx_js_expect_locations_res ON JS_Expect_Locations (res_id);

CREATE TABLE JS_Expect_Professional (
  id                   TEXT NOT NULL PRIMARY KEY,
  res_id               TEXT DEFAULT '',
  expect_professional  TEXT DEFAULT '',
  professional_kind    TEXT DEFAULT '',
  create_by            TEXT DEFAULT '',
  last_modify_by       TEXT DEFAULT '',
  create_time          TEXT DEFAULT '',
  last_modify_time     TEXT DEFAULT '',
  del_flag             TEXT DEFAULT '0'
);
CREATE INDEX idx_js_expect_professional_res ON JS_Expect_Professional (res_id);

-- The search row of a resume. Its texts are plain (as the user reads them,
-- not page-safe), so that what the user types matches them.
CREATE TABLE JS_Resume_Simple (
  id                 TEXT NOT NULL PRIMARY KEY,
  rsm_no             TEXT DEFAULT '',
  rsm_name           TEXT DEFAULT '',
  name               TEXT DEFAULT '',
  gender             TEXT DEFAULT '',
  now_address        TEXT DEFAULT '',
  house_address      TEXT DEFAULT '',
  age                INTEGER DEFAULT '',
  work_long          INTEGER DEFAULT '',
  key_word           TEXT DEFAULT '',
  expect_industry    TEXT DEFAULT '',
  expect_pos         TEXT DEFAULT '',
  expect_local       TEXT DEFAULT '',
  expect_worknature  TEXT DEFAULT '',
  expect_salary      TEXT DEFAULT '',
  education          TEXT DEFAULT '',
  professional       TEXT DEFAULT '',
  position           TEXT DEFAULT '',
  industry           TEXT DEFAULT '',
  isoversea          TEXT DEFAULT '',
  lastcompanyname    TEXT DEFAULT '',
  has_comment        TEXT DEFAULT '',
  collectDate        TEXT DEFAULT '',
  importDate         TEXT DEFAULT '',
  "desc"             TEXT DEFAULT '',
  del_flag           TEXT DEFAULT '0'
);

-- Reading, settings, chat and scratch data ---------------------------------------

CREATE TABLE Rsm_ReadFlag (
  hr_id     TEXT NOT NULL,
  rsm_id    TEXT NOT NULL,
  readtime  TEXT DEFAULT '',
  PRIMARY KEY (hr_id, rsm_id)
);

CREATE TABLE personCfg (
  id      TEXT NOT NULL,
  key     TEXT NOT NULL,
  value   TEXT DEFAULT '',
  delFlag TEXT DEFAULT '0',
  PRIMARY KEY (id, key)
);

-- A value saved again replaces its older row and moves to the top.
CREATE TABLE TempData (
  type        TEXT NOT NULL,
  key         TEXT NOT NULL,
  value       TEXT NOT NULL,
  createtime  TEXT DEFAULT '',
  delFlag     TEXT DEFAULT '0',
  PRIMARY KEY (type, key, value)
);
CREATE INDEX idx_tempdata_recent ON TempData (type, key, createtime);

-- Every message is a row of its own; a row stored without delFlag is live.
CREATE TABLE chat_history (
  to_id          TEXT DEFAULT '',
  to_name        TEXT DEFAULT '',
  from_id        TEXT DEFAULT '',
  from_name      TEXT DEFAULT '',
  detail         TEXT DEFAULT '',
  createtime     TEXT DEFAULT '',
  msgType        TEXT DEFAULT '',
  personOrGroup  TEXT DEFAULT '',
  readFlag       TEXT DEFAULT '0',
  delFlag        TEXT DEFAULT '0',
  msg_id         TEXT DEFAULT '',
  server_id      TEXT DEFAULT ''
);
CREATE INDEX idx_chat_to_from ON chat_history (to_id, from_id);
CREATE INDEX idx_chat_from_to ON chat_history (from_id, to_id);
CREATE INDEX idx_chat_message ON chat_history (from_id, msg_id);
CREATE INDEX idx_chat_server_id ON chat_history (server_id);
