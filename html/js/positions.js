// The position pages' shared parts (after the four qk-*.js files): the
// position manager's list and resume pages, and the search bar of the
// position lists.

var pos = {};

// A link that calls fn with the row number.
pos.link = function (text, fn, row) {
  var a = qk.node('a', 'record', text);
  a.title = qk.plain(text);
  qk.onClick(a, function () { fn(String(row.no)); });
  return a;
};

// The buttons of a bar: [[id, text, fn(selected)]], fn getting the ticked
// row numbers; a button that needs rows asks the page object's showNoSelect
// first (its fourth entry false: none needed, 'one': exactly one).
pos.buttons = function (bar, list, buttons, objOf) {
  for (var i = 0; i < buttons.length; i++) {
    var b = qk.node('a', 'btn', buttons[i][1]);
    b.id = buttons[i][0];
    bar.appendChild(b);
    qk.onClick(b, (function (def) {
      return function () {
        var rows = list ? list.table.selected() : '';
        if (def[3] !== false && list && rows === '') { objOf().showNoSelect(); return; }
        if (def[3] === 'one' && rows.indexOf(';') >= 0) { objOf().showOnlyOneSelect(); return; }
        def[2](rows);
      };
    })(buttons[i]));
  }
};

// The date range and name search of a list page: #dateFrom, #dateTo,
// #searchName and #btnSearch call search(from, to, name) after the dates'
// form check.
pos.searchBar = function (objOf, search) {
  function go() {
    var from = qk.val('dateFrom'), to = qk.val('dateTo');
    if (!qk.passes(objOf(), [qk.checkDate('开始日期', from), qk.checkDate('结束日期', to)])) return;
    search(from, to, qk.val('searchName'));
  }
  qk.onClick('btnSearch', go);
  qk.onEnter('searchName', go);
};

// The site tags of a position row.
pos.sites = function (row) {
  var names = [['hr', '本平台'], ['cjol', '中国人才热线'], ['zhaopin', '智联招聘'], ['qcwy', '前程无忧']], out = [];
  for (var i = 0; i < names.length; i++) {
    if (row[names[i][0]] === '1') out.push(qk.node('span', 'tag', names[i][1]));
  }
  return out;
};

// A count that opens a list of the position when it is not zero.
pos.count = function (n, fn, row) {
  var v = String(n);
  if (v === '-1') v = '0';
  return v === '0' ? v : pos.link(v, fn, row);
};

// The resume card of a candidate row, with the facts of the stage shown.
// With objOf, an interview stage's lines open the interview record and the
// comments of the row.
pos.resumeCard = function (row, onName, objOf) {
  var facts = [row.gender, row.age ? row.age + '岁' : '', qk.years(row.worklong), row.education, row.nowAddress];
  var lines = [['工作', qk.workText(row)], ['教育', qk.educationText(row)]];
  if (row.interviewNty !== undefined && objOf) {
    lines.push(['面试', pos.link(row.interviewNty || '记录面试', function (no) { objOf().showInterviewNty(no); }, row)]);
    lines.push(['评语', pos.link(row.interviewComm || '暂无', function (no) { objOf().showInterviewComm(no); }, row)]);
  } else if (row.interviewNty !== undefined) {
    lines.push(['面试', row.interviewNty]);
    lines.push(['评语', row.interviewComm]);
  }
  if (row.outJobDetail !== undefined) {
    lines.push(['淘汰原因', row.outJobDetail || '暂无']);
    lines.push(['评语', row.outJobComm]);
  }
  // No line at all when the contact is not the recruiter's to see.
  var contact = [];
  if (row.mobilephone) contact.push(row.mobilephone);
  if (row.email) contact.push(row.email);
  lines.push(['联系', contact.join('  ')]);
  var source = row.cjol === '1' ? '中国人才热线' : row.zhaopin === '1' ? '智联招聘' : row.qcwy === '1' ? '前程无忧' : '';
  if (source) facts.push(source);
  return qk.resumeCard(row, facts, lines, onName);
};

// A resume page of the position manager: the list with its pager, the
// page's title in #posName, the buttons in #actions.
pos.resumeList = function (objOf, empty) {
  var view = qk.listView(objOf, [
    { title: '简历', cls: 'wrap', render: function (row) {
      return pos.resumeCard(row, function () { objOf().showResumeDetail(String(row.no)); }, objOf);
    } }
  ], { check: true, empty: empty }, function (total) { return '共 ' + total + ' 份简历'; });
  return view;
};

// Puts markup before an element of the page (the page's own parts, never
// data).
pos.insertBefore = function (markup, before) {
  var box = document.createElement('div');
  box.innerHTML = markup;
  while (box.firstChild) before.parentNode.insertBefore(box.firstChild, before);
};

// The holder of a list page's buttons: in the action bar #actions, before
// its #gap.
pos.actionHolder = function () {
  var holder = qk.node('span');
  qk.$('actions').insertBefore(holder, qk.$('gap'));
  return holder;
};

// The position manager's resume search beside its applicant and candidate
// lists, put before the page's #actions: #keyword with #btnFind (the
// keyword alone), the filter #filter shown by #btnFilter and sent by
// #btnFilterSearch, emptied by #btnFilterReset, and #btnAdvanced to the
// advanced form.
pos.searchForm = function (objOf) {
  pos.insertBefore(
    '<div class="bar" id="searchBar"> ' +
    '<input type="text" id="keyword" placeholder="姓名、公司、职位等关键字" style="width:200px"> ' +
    '<a class="btn primary" id="btnFind">搜索</a> <a id="btnFilter">筛选条件</a> <a id="btnAdvanced">高级搜索</a> ' +
    '</div> <div class="filter" id="filter" hidden></div> ', qk.$('actions'));
  qk.compactFilter('更新日期', true);
  function keyword() { objOf().search(qk.val('keyword')); }
  qk.onClick('btnFind', keyword);
  qk.onEnter('keyword', keyword);
  qk.onClick('btnAdvanced', function () { objOf().tosupersearch(); });
  qk.filterButtons(objOf, '更新日期');
};
