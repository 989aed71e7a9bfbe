// The resume condition form of the advanced search pages (after the four
// qk-*.js files): its fields laid out in the page's table, the code lists
// and pickers, the checks, and the values in the order the page objects'
// slots take them. Every object that shows the form knows its fields by
// these ids.
var rsmForm = {};

// The fields: the label, then the markup of the cell beside it.
rsmForm.fields = (function () {
  function text(id) { return '<input type="text" class="wide" id="' + id + '">'; }
  function picker(id, hint) {
    return '<input type="text" class="wide picker" id="' + id + '" readonly placeholder="' + hint + '">';
  }
  function choice(id) { return '<select class="wide" id="' + id + '"></select>'; }
  function range(cls, from, to, unit) {
    return '<input type="text" class="' + cls + '" id="' + from + '"> - <input type="text" class="' + cls + '" id="' +
      to + '">' + unit;
  }
  function dates(from, to) {
    return '<input type="text" class="date" id="' + from + '" placeholder="开始日期"> - ' +
      '<input type="text" class="date" id="' + to + '">';
  }
  return {
    keyWord: ['关键字', text('keyWord')],
    name: ['姓名', text('name')],
    resumeNo: ['简历编号', text('resumeNo')],
    gender: ['性别', '<select class="wide" id="gender"><option value="0">不限</option><option value="1">男</option>' +
      '<option value="2">女</option></select>'],
    education: ['学历', '<select id="education" style="width:100px"></select> ' +
      '<label><input type="checkbox" id="withHigher">及以上</label>'],
    age: ['年龄', range('short', 'ageMin', 'ageMax', ' 岁')],
    workLong: ['工作年限', range('short', 'workLongMin', 'workLongMax', ' 年')],
    isOverseas: ['海外经历', '<select class="wide" id="isOverseas"><option value="0">不限</option>' +
      '<option value="1">有</option><option value="2">无</option></select>'],
    hasComment: ['评语', '<select class="wide" id="hasComment"><option value="0">不限</option>' +
      '<option value="1">有评语</option></select>'],
    nowAddress: ['现居住地', picker('nowAddress', '点击选择')],
    householdRegistrationIn: ['户口所在地', picker('householdRegistrationIn', '点击选择')],
    major: ['专业', picker('major', '点击选择')],
    position: ['职位', picker('position', '点击选择')],
    industry: ['所在行业', picker('industry', '点击选择')],
    lastCompany: ['最近公司', text('lastCompany')],
    expectIndustry: ['期望行业', picker('expectIndustry', '最多三项')],
    expectPosition: ['期望职位', picker('expectPosition', '最多三项')],
    expectDistrict: ['期望地点', picker('expectDistrict', '点击选择')],
    // The same field where the object takes up to three places.
    expectDistricts: ['期望地点', picker('expectDistrict', '最多三项')],
    hopeSalary: ['期望薪资', choice('hopeSalary')],
    workKind: ['工作性质', choice('workKind')],
    language: ['外语', '<select id="languageKind" style="width:78px"></select> ' +
      '<select id="skillLevel" style="width:88px"></select>'],
    collectDate: ['收藏日期', dates('collectStartDate', 'collectEndDate')],
    updateDate: ['更新日期', dates('updateStartDate', 'updateEndDate')]
  };
})();

// The rows most pages show, three fields a row; the page adds its dates.
rsmForm.rows = [['keyWord', 'name', 'resumeNo'], ['gender', 'education', 'age'],
                ['workLong', 'isOverseas', 'hasComment'], ['nowAddress', 'householdRegistrationIn', 'major'],
                ['position', 'industry', 'lastCompany'], ['expectIndustry', 'expectPosition', 'expectDistrict'],
                ['hopeSalary', 'workKind', 'language']];

// Adds the rows of fields (names of rsmForm.fields) to the table, after
// the rows it has.
rsmForm.build = function (tableId, rows) {
  var table = qk.$(tableId);
  var body = table.tBodies[0] || table.appendChild(document.createElement('tbody'));
  for (var r = 0; r < rows.length; r++) {
    var tr = document.createElement('tr');
    for (var f = 0; f < rows[r].length; f++) {
      var field = rsmForm.fields[rows[r][f]], cell = document.createElement('td');
      tr.appendChild(qk.node('td', 'label', field[0]));
      cell.innerHTML = field[1];
      tr.appendChild(cell);
    }
    body.appendChild(tr);
  }
};

// The code lists of the form.
rsmForm.fillChoices = function (education, language, level, workKind, salary) {
  qk.fillSelect('education', education, ['不限', '0']);
  qk.fillSelect('languageKind', language, ['不限', '0']);
  qk.fillSelect('skillLevel', level, ['熟练程度', '0']);
  qk.fillSelect('workKind', workKind, ['不限', '0']);
  qk.fillSelect('hopeSalary', salary, ['不限', '0']);
};

// The picker fields the page has: the code lives in the page object, the
// field shows the names it chose. obj: the page's accessor of its object,
// whose search-form pickers (its searchPickers()) take the fields' clicks.
rsmForm.pickers = function (obj) {
  var slots = { nowAddress: 'showNowAddress', householdRegistrationIn: 'showDistrict', major: 'showMajor',
                position: 'showPosition', industry: 'showIndustry', expectIndustry: 'showExpectIndustry',
                expectPosition: 'showExpectPosition', expectDistrict: 'showExpectDistrict' };
  Object.keys(slots).forEach(function (id) {
    qk.onClick(id, function () {
      var p = obj() ? obj().searchPickers() : null;
      if (p) p[slots[id]]();
    });
  });
};

// False (after the object showed the message) when a field the page has
// cannot be sent.
rsmForm.valid = function (obj) {
  var v = qk.val, checks = [qk.checkNumber('年龄', v('ageMin')), qk.checkNumber('年龄', v('ageMax')),
    qk.checkNumber('工作年限', v('workLongMin')), qk.checkNumber('工作年限', v('workLongMax'))];
  if (qk.$('collectStartDate')) {
    checks.push(qk.checkDate('收藏日期', v('collectStartDate')), qk.checkDate('收藏日期', v('collectEndDate')));
  }
  if (qk.$('updateStartDate')) {
    checks.push(qk.checkDate('更新日期', v('updateStartDate')), qk.checkDate('更新日期', v('updateEndDate')));
  }
  return qk.passes(obj(), checks);
};

// The first ten values of the slots: the comment switch, the education,
// ranges and the dates named ('collect' or 'update').
rsmForm.first = function (dates) {
  var v = qk.val;
  return [v('hasComment'), v('education'), qk.checked('withHigher') ? '1' : '0', v('workLongMin'), v('workLongMax'),
          v('languageKind'), v('ageMin'), v('ageMax'), v(dates + 'StartDate'), v(dates + 'EndDate')];
};

// The nine values of the person that follow.
rsmForm.second = function () {
  var v = qk.val;
  return [v('keyWord'), v('resumeNo'), v('skillLevel'), v('name'), v('gender'), v('isOverseas'), v('lastCompany'),
          v('workKind'), v('hopeSalary')];
};

// A search page of its own, put first in the page's body: the bar (the
// title, opts.afterTitle's markup, the way back #btnBack named opts.back),
// the fields of opts.rows in #form, and the buttons. #btnSearch sends the
// form (send(object)) once it passes its checks, #btnReset empties it and
// the object's condition, #btnBack goes back to the list.
rsmForm.page = function (obj, opts, send) {
  var box = document.createElement('div');
  box.innerHTML = '<div class="dlg"> <div class="bar"> <span class="title">高级搜索</span>' + (opts.afterTitle || '') +
    ' <span class="grow"></span> <a id="btnBack"></a> </div> ' +
    '<div class="dlg-body form" id="form"> <table id="fields"></table> </div> ' +
    '<div class="dlg-foot"> <a class="btn" id="btnReset">重置</a> <a class="btn primary" id="btnSearch">搜索</a> </div> ' +
    '</div>';
  document.body.insertBefore(box.firstChild, document.body.firstChild);
  qk.$('btnBack').textContent = opts.back;
  rsmForm.build('fields', opts.rows);
  rsmForm.pickers(obj);
  qk.onClick('btnSearch', function () { if (rsmForm.valid(obj)) send(obj()); });
  qk.onClick('btnReset', function () { qk.resetForm('form'); obj().reset(); });
  qk.onClick('btnBack', function () { obj().collapseSearch(); });
};
