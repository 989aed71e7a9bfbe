// The sections of a resume as the resume editor pages edit them (the
// import page's editor and the resume editor). The page object's section
// editor (the script object its sectionEditor() hands out) writes each
// section with the global functions at the end; each section goes back
// through the editor's save slot as a form text: "key:value" fields joined
// by "^*^", list entries joined by "@*@". Texts arrive page-safe and are
// shown as text (qk.plain); values go back as typed.
//
//   rsmEditor.init(qk.$('sections'), 'talentStock_ImportRsm');
//   rsmEditor.saveAll()   // every section checked, every refusal told at once; true when all were taken
var rsmEditor = (function () {
  var objName = '', root = null, lists = {};
  function obj() { return qk.obj(objName); }
  // The section editor: adds, removes and takes back the sections.
  function sections() { return obj() ? obj().sectionEditor() : null; }

  // A value that cannot break the form text it goes into.
  function clean(v) {
    return String(v === undefined || v === null ? '' : v).split('^*^').join(' ').split('@*@').join(' ');
  }
  function formText(pairs) {
    var out = [];
    for (var i = 0; i < pairs.length; i++) out.push(pairs[i][0] + ':' + clean(pairs[i][1]));
    return out.join('^*^');
  }

  // ---- fields ------------------------------------------------------------------------
  // def: {key (form key), label, type: text|date|area|combo|pair|check|gender|name,
  //        picker (code list of a pair), max (picks), cls}
  function field(def) {
    var el, wrap = qk.node('label', 'fld ' + (def.cls || ''), qk.node('span', 'cap', def.label));
    if (def.type === 'area') {
      el = qk.node('textarea');
      el.rows = 3;
    } else if (def.type === 'combo') {
      el = qk.node('select');
    } else if (def.type === 'check') {
      el = qk.node('input');
      el.type = 'checkbox';
    } else if (def.type === 'gender') {
      el = qk.node('select');
      el.appendChild(qk.option('未填写', ''));
      el.appendChild(qk.option('男', '1'));
      el.appendChild(qk.option('女', '2'));
    } else {
      el = qk.node('input');
      el.type = 'text';
      if (def.type === 'date') { el.className = 'date'; el.placeholder = '年-月-日'; }
      if (def.type === 'pair' || def.type === 'name') { el.readOnly = true; el.className = 'picker'; el.placeholder = '点击选择'; }
    }
    el.setAttribute('data-key', def.key);
    wrap.appendChild(el);
    if (def.type === 'pair' || def.type === 'name') {
      el.setAttribute('data-keys', '');
      el.addEventListener('click', function () {
        var o = obj();
        if (!o) return;
        var picked = o.showCommonCode(def.picker, el.getAttribute('data-keys'), String(def.max || 1));
        if (picked !== '-1') setPairs(el, picked);
      });
    }
    return wrap;
  }
  // "key|name;key|name;": the names shown, the keys kept (a key-less item
  // keeps its name as the value: free text).
  function setPairs(el, text) {
    var items = String(text || '').split(';'), keys = [], names = [], i;
    for (i = 0; i < items.length; i++) {
      if (!items[i]) continue;
      var bar = items[i].indexOf('|');
      var key = bar < 0 ? items[i] : items[i].substring(0, bar);
      var name = qk.plain(bar < 0 ? items[i] : items[i].substring(bar + 1));
      keys.push(key || name);
      names.push(name);
    }
    el.setAttribute('data-keys', keys.join(';'));
    el.value = names.join(';');
  }
  // A choice list as text, or already read (inside a list row).
  function fillCombo(el, value) {
    var list = typeof value === 'object' && value !== null ? value : qk.parse(value), rows = (list && list.rows) || [];
    qk.clear(el);
    el.appendChild(qk.option('请选择', ''));
    for (var i = 0; i < rows.length; i++) {
      var o = qk.option(rows[i].name, rows[i].key);
      if (rows[i].selected === true) o.selected = true;
      el.appendChild(o);
    }
  }
  function fill(el, type, value) {
    if (type === 'combo') fillCombo(el, value);
    else if (type === 'check') el.checked = value === '1';
    else if (type === 'pair') setPairs(el, value);
    else if (type === 'gender') el.value = value === '1' || value === '2' ? value : '';
    else el.value = qk.plain(value);
  }
  function read(el, type) {
    if (type === 'check') return el.checked ? '1' : '0';
    if (type === 'pair' || type === 'name') return el.getAttribute('data-keys') || '';
    return String(el.value).replace(/^\s+|\s+$/g, '');
  }
  function input(scope, key) { return scope.querySelector('[data-key="' + key + '"]'); }

  // ---- sections --------------------------------------------------------------------
  function section(id, title, extra) {
    var head = qk.node('div', 'sec-head', [qk.node('span', 'title', title)]);
    if (extra) head.appendChild(extra);
    var body = qk.node('div', 'sec-body');
    var sec = qk.node('div', 'sec', [head, body]);
    sec.id = id;
    root.appendChild(sec);
    return body;
  }

  var BASE = [
    { key: 'resumeName', label: '简历名称', type: 'text', cls: 'wide' },
    { key: 'jsName', label: '姓名', type: 'text' },
    { key: 'gender', label: '性别', type: 'gender' },
    { key: 'birthday', label: '出生日期', type: 'date' },
    { key: 'height', label: '身高(cm)', type: 'text', cls: 'short' },
    { key: 'nowAddress', label: '现居地', type: 'pair', picker: 'district' },
    { key: 'household', label: '户口所在地', type: 'pair', picker: 'district' },
    { key: 'education', label: '最高学历', type: 'text', readonly: true },
    { key: 'worklong', label: '工作年限', type: 'combo' },
    { key: 'marry', label: '婚姻状况', type: 'combo' },
    { key: 'poitical', label: '政治面貌', type: 'combo' },
    { key: 'idtentyType', label: '证件类型', type: 'combo' },
    { key: 'idtenty', label: '证件号码', type: 'text' },
    { key: 'mobilephone', label: '手机号码', type: 'text' },
    { key: 'email', label: '电子邮箱', type: 'text' },
    { key: 'address', label: '联系地址', type: 'text', cls: 'wide' },
    { key: 'blog', label: '个人主页', type: 'text', cls: 'wide' }
  ];
  var INTENT = [
    { key: 'expectPosition', label: '期望职位', type: 'pair', picker: 'position', max: 5, cls: 'wide' },
    { key: 'expectWorkDistrict', label: '期望地点', type: 'pair', picker: 'district', max: 5, cls: 'wide' },
    { key: 'expectIndustry', label: '期望行业', type: 'pair', picker: 'industry', max: 5, cls: 'wide' },
    { key: 'expectWorkNature', label: '工作性质', type: 'combo' },
    { key: 'expectSalary', label: '期望月薪', type: 'combo' },
    { key: 'workTime', label: '到岗时间', type: 'combo' }
  ];
  var SELF = [{ key: 'selfEvlation', label: '自我评价', type: 'area', cls: 'full' }];

  // The list sections: the key the page object shows a field under (show)
  // and the key its save reads (key).
  var LISTS = {
    work: {
      title: '工作经历', save: 'saveWorkExp', add: 'createWork', del: 'delWork', check: true,
      fields: [
        { key: 'workStartTime', show: 'wStartTime', label: '开始时间', type: 'date' },
        { key: 'workEndTime', show: 'wEndTime', label: '结束时间', type: 'date' },
        { key: 'companyName', show: 'companyName', label: '公司名称', type: 'text', cls: 'wide' },
        { key: 'workIndustry', show: 'companyIndustry', label: '所属行业', type: 'industry', picker: 'industry' },
        { key: 'workComNature', show: 'companyNature', label: '公司性质', type: 'combo' },
        { key: 'workComScale', show: 'companyScale', label: '公司规模', type: 'combo' },
        { key: 'workDept', show: 'department', label: '所在部门', type: 'text' },
        { key: 'workPositionType', show: 'positionType', label: '职位类别', type: 'position', picker: 'position' },
        { key: 'workPosition', show: 'position', label: '职位名称', type: 'text' },
        { key: 'workSalary', show: 'salary', label: '月薪(元)', type: 'text', cls: 'short' },
        { key: 'workOversea', show: 'wOversea', label: '海外工作', type: 'check' },
        { key: 'workDesc', show: 'desc', label: '工作描述', type: 'area', cls: 'full' }
      ]
    },
    project: {
      title: '项目经验', save: 'saveProjectExp', add: 'createProject', del: 'delProject', check: true,
      fields: [
        { key: 'proStartTime', show: 'pStartTime', label: '开始时间', type: 'date' },
        { key: 'proEndTime', show: 'pEndTime', label: '结束时间', type: 'date' },
        { key: 'projectName', show: 'projectName', label: '项目名称', type: 'text', cls: 'wide' },
        { key: 'softSetting', show: 'softSetting', label: '软件环境', type: 'text' },
        { key: 'hardwareSetting', show: 'hardwareSetting', label: '硬件环境', type: 'text' },
        { key: 'developTool', show: 'developTool', label: '开发工具', type: 'text' },
        { key: 'projectDesc', show: 'projectDesc', label: '项目描述', type: 'area', cls: 'full' },
        { key: 'projectResponsibilities', show: 'projectDuty', label: '责任描述', type: 'area', cls: 'full' }
      ]
    },
    education: {
      title: '教育经历', save: 'saveEducationExp', add: 'createEducation', del: 'delEducation', check: true,
      fields: [
        { key: 'eduStartTime', show: 'eStartTime', label: '开始时间', type: 'date' },
        { key: 'eduEndTime', show: 'eEndTime', label: '结束时间', type: 'date' },
        { key: 'schoolName', show: 'schoolName', label: '学校', type: 'school', picker: 'school' },
        { key: 'eduMajor', show: 'major', label: '专业', type: 'pair', picker: 'major' },
        { key: 'education', show: 'education', label: '学历', type: 'combo' },
        { key: 'eOverseas', show: 'eOverseas', label: '海外学习', type: 'check' },
        { key: 'professionalDesc', show: 'desc', label: '专业描述', type: 'area', cls: 'full' }
      ]
    },
    language: {
      title: '语言能力', save: 'saveLangSkill', add: 'createLangSkill', del: 'delLangSkill', check: false,
      fields: [
        { key: 'langKind', show: 'langKind', label: '语种', type: 'combo' },
        { key: 'proficiency', show: 'proficiency', label: '掌握程度', type: 'combo' }
      ]
    },
    training: {
      title: '培训经历', save: 'saveTraining', add: 'createTraining', del: 'delTrain', check: true,
      fields: [
        { key: 'tStartTime', show: 'tStartTime', label: '开始时间', type: 'date' },
        { key: 'tEndTime', show: 'tEndTime', label: '结束时间', type: 'date' },
        { key: 'trainingOrganization', show: 'trainingOrganization', label: '培训机构', type: 'text', cls: 'wide' },
        { key: 'trainingCourse', show: 'trainingCourse', label: '培训课程', type: 'text' },
        { key: 'getCert', show: 'getCert', label: '获得证书', type: 'text' },
        { key: 'isShow', show: 'isShow', label: '在简历中显示', type: 'check' },
        { key: 'detailDesc', show: 'detailDesc', label: '详细描述', type: 'area', cls: 'full' }
      ]
    },
    itSkill: {
      title: 'IT技能', save: 'saveItSkill', add: 'createItTech', del: 'delItTech', check: true,
      fields: [
        { key: 'skillName', show: 'skillName', label: '技能', type: 'pair', picker: 'itTech' },
        { key: 'usedMonth', show: 'usedMonth', label: '使用时间(月)', type: 'text', cls: 'short' },
        { key: 'skillProficiency', show: 'proficiency', label: '掌握程度', type: 'combo' }
      ]
    },
    cert: {
      title: '证书', save: 'saveCertificate', add: 'createCertificate', del: 'delCertificate', check: true,
      fields: [
        { key: 'certName', show: 'certName', label: '证书名称', type: 'text', cls: 'wide' },
        { key: 'getDate', show: 'getDate', label: '获得时间', type: 'date' },
        { key: 'certDesc', show: 'certDesc', label: '证书说明', type: 'area', cls: 'full' }
      ]
    },
    other: {
      title: '附加信息', save: 'saveOther', add: 'createOther', del: 'delOther', check: true,
      fields: [
        { key: 'topic', show: 'topic', label: '主题', type: 'combo' },
        { key: 'oIsShow', show: 'isShow', label: '在简历中显示', type: 'check' },
        { key: 'content', show: 'content', label: '内容', type: 'area', cls: 'full' }
      ]
    }
  };
  var ORDER = ['work', 'project', 'education', 'language', 'training', 'itSkill', 'cert', 'other'];

  // The special field kinds of the list sections, on top of the plain ones.
  function entryField(def) {
    var plain = { key: def.key, label: def.label, cls: def.cls, picker: def.picker,
      type: (def.type === 'industry' || def.type === 'position' || def.type === 'school') ? 'pair' : def.type };
    return field(plain);
  }
  function fillEntryField(scope, def, row) {
    var el = input(scope, def.key), v = row[def.show];
    if (def.type === 'industry') {
      // Free text when the entry has no industry code.
      if (String(v || '').indexOf('|') < 0) { el.setAttribute('data-keys', qk.plain(v)); el.value = qk.plain(v); }
      else setPairs(el, v);
    } else if (def.type === 'position') {
      // A position typed rather than picked comes as "|-1:text".
      var m = /^\|-1:(.*?);?$/.exec(String(v || ''));
      if (m) {
        setPairs(el, '');
        var typed = input(scope, 'workPosition');
        if (typed && !typed.value) typed.value = qk.plain(m[1]);
      } else setPairs(el, v);
    } else if (def.type === 'school') {
      // The name shown, the school's code kept.
      el.setAttribute('data-keys', qk.plain(row.schoolCode || ''));
      el.value = qk.plain(v || row.schoolCode || '');
    } else fill(el, def.type, v);
  }

  function entryText(entry, list) {
    var pairs = [['id', entry.getAttribute('data-id')]];
    for (var i = 0; i < list.fields.length; i++) {
      var f = list.fields[i], t = (f.type === 'industry' || f.type === 'position' || f.type === 'school') ? 'pair' : f.type;
      pairs.push([f.key, read(input(entry, f.key), t)]);
    }
    return formText(pairs);
  }
  function listText(name) {
    var body = lists[name], entries = body.querySelectorAll('.entry'), out = [];
    for (var i = 0; i < entries.length; i++) out.push(entryText(entries[i], LISTS[name]));
    return out.join('@*@');
  }
  function staticText(body, specs) {
    var pairs = [];
    for (var i = 0; i < specs.length; i++) {
      if (specs[i].readonly) continue;
      pairs.push([specs[i].key, read(input(body, specs[i].key), specs[i].type)]);
    }
    return formText(pairs);
  }

  var bodies = {};
  function saveSection(name, check) {
    var o = sections();
    if (!o) return false;
    if (name === 'base') return o.saveBaseInfo(staticText(bodies.base, BASE), check);
    if (name === 'intent') return o.saveJobIntent(staticText(bodies.intent, INTENT), check);
    if (name === 'self') return o.saveSelfEvlation(staticText(bodies.self, SELF), check);
    return o[LISTS[name].save](listText(name), check);
  }

  function fillList(name, text) {
    var list = LISTS[name], body = lists[name], data = qk.parse(text), rows = (data && data.rows) || [], i, j;
    qk.clear(body);
    if (!rows.length) body.appendChild(qk.node('div', 'muted none', '暂无' + list.title + '，点击“添加”填写。'));
    for (i = 0; i < rows.length; i++) {
      var del = qk.node('a', 'del', '删除');
      var entry = qk.node('div', 'entry', qk.node('div', 'entry-head', [qk.node('span', 'no', String(i + 1) + '.'), del]));
      entry.setAttribute('data-id', qk.plain(rows[i].id));
      for (j = 0; j < list.fields.length; j++) entry.appendChild(entryField(list.fields[j]));
      // A typed position comes with the position code: that one last.
      for (j = 0; j < list.fields.length; j++) if (list.fields[j].type !== 'position') fillEntryField(entry, list.fields[j], rows[i]);
      for (j = 0; j < list.fields.length; j++) if (list.fields[j].type === 'position') fillEntryField(entry, list.fields[j], rows[i]);
      del.addEventListener('click', (function (id) {
        return function () {
          // Edits of the other entries are kept first.
          saveSection(name, false);
          var o = sections();
          if (o) o[list.del](id);
        };
      })(entry.getAttribute('data-id')));
      body.appendChild(entry);
    }
  }

  // The mark of a field a refused save named; it goes when the field changes.
  function unmark(wrap) { wrap.className = wrap.className.replace(/\s*\bmissing\b/g, ''); }
  function markField(name, index, key) {
    var marked = root.querySelectorAll('.fld.missing'), i;
    for (i = 0; i < marked.length; i++) unmark(marked[i]);
    var scope = LISTS[name] ? lists[name].querySelectorAll('.entry')[Number(index)] : bodies[name];
    var el = scope ? input(scope, key) : null;
    if (!el) return;
    el.parentNode.className += ' missing';
    if (el.scrollIntoViewIfNeeded) el.scrollIntoViewIfNeeded(true);
    else el.scrollIntoView(true);
    el.focus();
  }
  function unmarkChanged(e) {
    var wrap = e.target && e.target.parentNode;
    if (wrap && wrap.className && /\bmissing\b/.test(wrap.className)) unmark(wrap);
  }

  return {
    init: function (container, name) {
      objName = name;
      root = container;
      root.addEventListener('input', unmarkChanged);
      root.addEventListener('change', unmarkChanged);
      var i, j;
      bodies.base = section('secBase', '基本信息');
      for (i = 0; i < BASE.length; i++) bodies.base.appendChild(field(BASE[i]));
      input(bodies.base, 'education').readOnly = true;
      bodies.intent = section('secIntent', '求职意向');
      for (i = 0; i < INTENT.length; i++) bodies.intent.appendChild(field(INTENT[i]));
      bodies.self = section('secSelf', '自我评价');
      bodies.self.appendChild(field(SELF[0]));
      for (j = 0; j < ORDER.length; j++) {
        var add = qk.node('a', 'add', '添加');
        add.id = 'add-' + ORDER[j];
        lists[ORDER[j]] = section('sec-' + ORDER[j], LISTS[ORDER[j]].title, add);
        add.addEventListener('click', (function (n) {
          return function () {
            saveSection(n, false);
            var o = sections();
            if (o) o[LISTS[n].add]();
          };
        })(ORDER[j]));
      }
    },
    // Every section, checked, in order: what all of them lack is named at
    // once, the first field pointed to.
    saveAll: function () {
      var names = ['base', 'intent', 'self'].concat(ORDER), o = sections(), taken = true;
      if (!o) return false;
      o.startChecks();
      for (var i = 0; i < names.length; i++) if (!saveSection(names[i], true)) taken = false;
      return o.finishChecks() && taken;
    },
    saveSection: saveSection,
    fillList: fillList,
    markField: markField,
    setFields: function (body, specs, values) {
      for (var i = 0; i < specs.length && i < values.length; i++) {
        if (specs[i] === null) continue;
        var el = input(bodies[body], specs[i].key);
        if (specs[i].readonly) el.value = qk.plain(values[i]);
        else fill(el, specs[i].type, values[i]);
      }
    },
    BASE: BASE,
    INTENT: INTENT,
    SELF: SELF
  };
})();

// ---- what the page object calls --------------------------------------------------------
function setBasicInfo1(resumeName, name, gender, birthday, height, nowAddress, household, education, workLong) {
  var B = rsmEditor.BASE;
  rsmEditor.setFields('base', [B[0], B[1], B[2], B[3], B[4], B[5], B[6], B[7], B[8]],
    [resumeName, name, gender, birthday, height === '0' ? '' : height, nowAddress, household, education, workLong]);
}
function setBasicInfo2(marry, political, certKind, certNo, mobile, email, address, homepage) {
  var B = rsmEditor.BASE;
  rsmEditor.setFields('base', [B[9], B[10], B[11], B[12], B[13], B[14], B[15], B[16]],
    [marry, political, certKind, certNo, mobile, email, address, homepage]);
}
function expectIntent(professions, locations, industries, workKind, salary, dutyTime) {
  var I = rsmEditor.INTENT;
  rsmEditor.setFields('intent', [I[0], I[1], I[2], I[3], I[4], I[5]],
    [professions, locations, industries, workKind, salary, dutyTime]);
}
function setSelfEvlation(text) { rsmEditor.setFields('self', rsmEditor.SELF, [text]); }
function setWorkLong(list) { rsmEditor.fillList('work', list); }
function setProjectExp(list) { rsmEditor.fillList('project', list); }
function setEducationExp(list) { rsmEditor.fillList('education', list); }
function setLangSkill(list) { rsmEditor.fillList('language', list); }
function setTrainingExp(list) { rsmEditor.fillList('training', list); }
function setItTech(list) { rsmEditor.fillList('itSkill', list); }
function setCertificate(list) { rsmEditor.fillList('cert', list); }
function setOther(list) { rsmEditor.fillList('other', list); }
// A refused save's field: the section ('base', 'work', …), the entry's
// index in a list section, the field's key.
function markField(section, index, key) { rsmEditor.markField(section, index, key); }
