-- Names of the district codes the seed stores (positions' work places,
-- resumes' addresses), as the client's code list gives them: texts the
-- server writes for people (letters) carry the place's name.
CREATE TABLE district (
    code TEXT PRIMARY KEY,
    name TEXT NOT NULL
);

INSERT INTO district (code, name) VALUES
 ('110000', '北京市'), ('120000', '天津市'), ('310000', '上海市'), ('500000', '重庆市'), ('530000', '云南省'),
 ('110105', '朝阳区'), ('110108', '海淀区'), ('310104', '徐汇区'), ('310115', '浦东新区'), ('440100', '广州市'),
 ('440300', '深圳市'), ('441900', '东莞市'), ('320100', '南京市'), ('330100', '杭州市'), ('420100', '武汉市'),
 ('510100', '成都市'), ('610100', '西安市'), ('370100', '济南市'), ('350200', '厦门市'), ('430100', '长沙市'),
 ('210100', '沈阳市'), ('220100', '长春市'), ('620100', '兰州市'), ('410100', '郑州市');
