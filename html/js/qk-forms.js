// Forms and their checks, the compact search of the list pages and the
// title bar of dialog pages (after qk-core.js).

qk.val = function (id) {
  var el = qk.$(id);
  return el ? String(el.value).replace(/^\s+|\s+$/g, '') : '';
};

qk.checked = function (id) {
  var el = qk.$(id);
  return !!(el && el.checked);
};

// Fills a <select> from a choice text ({rows:[{name,key,selected}]}),
// after an optional first option [text, value].
qk.fillSelect = function (select, itemsText, first) {
  if (typeof select === 'string') select = qk.$(select);
  if (!select) return;
  var list = qk.parse(itemsText), i;
  qk.clear(select);
  if (first) select.appendChild(qk.option(first[0], first[1]));
  var rows = (list && list.rows) || [];
  for (i = 0; i < rows.length; i++) {
    var o = qk.option(rows[i].name, rows[i].key);
    if (rows[i].selected === true) o.selected = true;
    select.appendChild(o);
  }
};

qk.option = function (text, value) {
  var o = document.createElement('option');
  o.value = String(value);
  o.textContent = qk.plain(text);
  return o;
};

// Empties the inputs and selects of a form part (selects go to their
// first option).
qk.resetForm = function (root) {
  if (typeof root === 'string') root = qk.$(root);
  var inputs = root.querySelectorAll('input, select'), i;
  for (i = 0; i < inputs.length; i++) {
    var el = inputs[i];
    if (el.type === 'checkbox') el.checked = false;
    else if (el.tagName === 'SELECT') el.selectedIndex = 0;
    else { el.value = ''; el.removeAttribute('value'); }
  }
};

// Checks of form fields before anything is sent; each gives the message
// to show, or '' when the field is fine.
qk.checkDate = function (label, text) {
  if (text === '' || /^\d{4}-\d{2}-\d{2}$/.test(text)) return '';
  return label + '请按"年-月-日"填写，如 2024-03-01';
};

qk.checkNumber = function (label, text) {
  if (text === '' || /^\d{1,3}$/.test(text)) return '';
  return label + '请填写整数';
};

// The first message of a list of checks, shown through the page object;
// true when every check passed.
qk.passes = function (obj, messages) {
  for (var i = 0; i < messages.length; i++) {
    if (messages[i]) {
      if (obj) obj.showError(messages[i]);
      return false;
    }
  }
  return true;
};

// --- list pages ------------------------------------------------------------------------

// The fields of a list page's filter, into its empty #filter: education,
// age, working years, the date range named dateLabel, the pickers of the
// place and the position (unless withoutPickers; only the place's with
// withoutPosition), the resume number, and the filter's buttons.
qk.compactFilter = function (dateLabel, withoutPickers, withoutPosition) {
  qk.$('filter').innerHTML = ' <span class="field"><span>学历</span><select id="education"></select> ' +
    '<label><input type="checkbox" id="withHigher">及以上</label></span> ' +
    '<span class="field"><span>年龄</span><input type="text" class="short" id="ageMin"> - ' +
    '<input type="text" class="short" id="ageMax"></span> ' +
    '<span class="field"><span>工作年限</span><input type="text" class="short" id="workMin"> - ' +
    '<input type="text" class="short" id="workMax"></span> ' +
    '<span class="field"><span></span><input type="text" class="date" id="dateFrom" placeholder="开始日期"> - ' +
    '<input type="text" class="date" id="dateTo" placeholder="结束日期"></span> ' +
    (withoutPickers ? '' : '<span class="field"><span>现居住地</span><input type="text" class="picker" ' +
      'id="nowAddress" readonly style="width:100px"></span> ') +
    (withoutPickers || withoutPosition ? '' : '<span class="field"><span>职位</span>' +
      '<input type="text" class="picker" id="position" readonly style="width:100px"></span> ') +
    '<span class="field"><span>简历编号</span><input type="text" id="resumeNo" style="width:100px"></span> ' +
    '<a class="btn primary" id="btnFilterSearch">查询</a><a class="btn" id="btnFilterReset">清空</a> ';
  qk.$('dateFrom').parentNode.firstChild.textContent = dateLabel;
};

// The compact search of a list page: #keyword with #btnSearch (keyword()
// sends it, and the filter's pickers are emptied), #btnAdvanced, and the
// filter #filter shown by #btnFilter,
// checked and sent by #btnFilterSearch to the object's simpleSearch (its
// date range #dateFrom-#dateTo named dateLabel in messages) and emptied
// by #btnFilterReset; the pickers #nowAddress and #position when present,
// through the object's search-form pickers (its searchPickers()).
qk.compactSearch = function (obj, keyword, dateLabel) {
  function pickers() { return obj() ? obj().searchPickers() : null; }
  // The keyword search starts from a clean condition: the codes picked in
  // the filter are gone from it, so their fields show nothing either.
  function byKeyword() {
    keyword();
    var ids = ['nowAddress', 'position'];
    for (var i = 0; i < ids.length; i++) if (qk.$(ids[i])) qk.$(ids[i]).value = '';
  }
  qk.onClick('btnSearch', byKeyword);
  qk.onEnter('keyword', byKeyword);
  qk.onClick('btnAdvanced', function () { obj().toSupersearch(); });
  qk.onClick('nowAddress', function () { var p = pickers(); if (p) p.showNowAddress(); });
  qk.onClick('position', function () { var p = pickers(); if (p) p.showPosition(); });
  qk.filterButtons(obj, dateLabel);
};

// The note #searchNote over a list page's list: shown while the list is
// the result of the advanced search (flag '1'), hidden after any other.
qk.searchNote = function (flag) { qk.show('searchNote', flag === '1'); };

// The filter #filter of a list page shown and hidden by #btnFilter,
// checked and sent by #btnFilterSearch to the object's simpleSearch (its
// date range #dateFrom-#dateTo named dateLabel in messages, the keyword
// #keyword with it) and emptied by #btnFilterReset.
qk.filterButtons = function (obj, dateLabel) {
  qk.onClick('btnFilter', function () { qk.show('filter', qk.$('filter').hasAttribute('hidden')); });
  qk.onClick('btnFilterSearch', function () {
    var v = qk.val;
    if (!qk.passes(obj(), [qk.checkNumber('年龄', v('ageMin')), qk.checkNumber('年龄', v('ageMax')),
        qk.checkNumber('工作年限', v('workMin')), qk.checkNumber('工作年限', v('workMax')),
        qk.checkDate(dateLabel, v('dateFrom')), qk.checkDate(dateLabel, v('dateTo'))])) return;
    obj().simpleSearch(v('education'), qk.checked('withHigher') ? '1' : '0', v('dateFrom'), v('dateTo'),
        v('ageMin'), v('ageMax'), v('workMin'), v('workMax'), v('keyword'), v('resumeNo'));
  });
  qk.onClick('btnFilterReset', function () { qk.resetForm('filter'); obj().reset(); });
};

// The search of a list page by the date range #dateFrom-#dateTo (named
// dateLabel in messages): checked, then send(from, to) asks the object;
// #btnSearch and Enter in the inputs enterIds start it.
qk.dateSearch = function (obj, dateLabel, send, enterIds) {
  function search() {
    var from = qk.val('dateFrom'), to = qk.val('dateTo');
    if (!qk.passes(obj(), [qk.checkDate(dateLabel, from), qk.checkDate(dateLabel, to)])) return;
    send(from, to);
  }
  qk.onClick('btnSearch', search);
  for (var i = 0; enterIds && i < enterIds.length; i++) qk.onEnter(enterIds[i], search);
};

// Welfare labels (list text of rows id, type, name, isSelected) as check
// boxes in box, a space between them when spaced; returns the function
// that reads them back as the page objects take them:
// "id:..^*^type:..^*^name:..^*^isSelected:0|1" joined by "@*@".
qk.labelBoxes = function (box, text, spaced) {
  var labels = (qk.parse(text) || { rows: [] }).rows;
  qk.clear(box);
  for (var i = 0; i < labels.length; i++) {
    var c = qk.node('input');
    c.type = 'checkbox';
    c.value = String(i);
    c.checked = labels[i].isSelected === '1';
    box.appendChild(qk.node('label', 'welfare', [c, labels[i].name]));
    if (spaced) box.appendChild(document.createTextNode(' '));
  }
  return function () {
    var boxes = box.querySelectorAll('input'), out = [];
    for (var j = 0; j < boxes.length; j++) {
      var l = labels[parseInt(boxes[j].value, 10)];
      out.push(['id:' + l.id, 'type:' + l.type, 'name:' + qk.plain(l.name), 'isSelected:' + (boxes[j].checked ? '1' : '0')].join('^*^'));
    }
    return out.join('@*@');
  };
};

// --- dialog pages -----------------------------------------------------------------------

// The title bar of a page shown as a dialog: its title, a close button
// (the page's own onClose when given, else the page object's close) and
// dragging (the page object moves the dialog).
qk.dialogBar = function (title, objName, onClose) {
  var close = qk.node('span', 'close', '\u00d7');
  close.title = '关闭';
  var bar = qk.node('div', 'dlg-bar', [close, qk.node('span', 'title', title)]);
  bar.id = 'dlgBar';
  close.addEventListener('click', function () {
    if (onClose) { onClose(); return; }
    var o = qk.obj(objName);
    if (o) o.close();
  });
  qk.dragWith(bar, objName);
  return bar;
};

// Drag the hosting dialog by the element: the page object moves it.
qk.dragWith = function (el, name) {
  var last = null;
  el.addEventListener('mousedown', function (e) { last = { x: e.screenX, y: e.screenY }; });
  document.addEventListener('mouseup', function () { last = null; });
  document.addEventListener('mousemove', function (e) {
    var o = qk.obj(name);
    if (!last || !o) return;
    var dx = e.screenX - last.x, dy = e.screenY - last.y;
    last = { x: e.screenX, y: e.screenY };
    o.onmousemove(String(dx), String(dy));
  });
};

// A muted note right after `el` (made once, as `id`), saying why what it
// offers is missing; hidden when `note` is empty.
qk.noteAfter = function (el, id, note) {
  var tip = qk.$(id);
  if (!tip) {
    tip = qk.node('span', 'muted');
    tip.id = id;
    el.parentNode.insertBefore(tip, el.nextSibling);
  }
  tip.textContent = note || '';
  qk.show(tip, !!note);
};
