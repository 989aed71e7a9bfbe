-- Configuration entries that the system configuration service publishes
-- for the desktop client: the notice and e-mail switches and the platform
-- paths.
CREATE TABLE system_config (
    config_name  TEXT PRIMARY KEY,
    config_value TEXT,
    config_type  TEXT,
    config_desc  TEXT,
    sort_no      INTEGER NOT NULL DEFAULT 0
);

INSERT INTO system_config (config_name, config_value, config_type, config_desc, sort_no) VALUES
 ('posNotice',          '1', 'switch', '职位通知',         1),
 ('activeEmail',        '1', 'switch', '激活邮件',         2),
 ('commonNotice',       '1', 'switch', '普通通知',         3),
 ('interviewNotice',    '1', 'switch', '面试通知',         4),
 ('favouritePosition',  '0', 'switch', '收藏职位提醒',     5),
 ('registerEmail',      '1', 'switch', '注册邮件',         6),
 ('transferResume',     '1', 'switch', '转发简历',         7),
 ('applyPosition',      '1', 'switch', '申请职位提醒',     8),
 ('recommendPosition',  '0', 'switch', '推荐职位',         9),
 ('outTransferResume',  '0', 'switch', '外部转发简历',    10),
 ('subscribePosition',  '1', 'switch', '订阅职位',        11);

INSERT INTO system_config (config_name, config_value, config_type, config_desc, sort_no) VALUES
 ('ftpFileServerPath',           '/hr',                                  'path', '文件服务器根路径', 20),
 ('hr_pc_software_download_url', 'http://127.0.0.1/download/index.html', 'url',  '客户端下载页面',   23);
