// Tables with paging and row selection, and the rows of the resume lists
// (after qk-core.js).

// columns: [{title, width, cls, render: function (row) -> text or node}];
// rows carry their row number in "no". opts.check adds a tick column
// (with "select all" in the head); opts.empty is the text without rows,
// unless fill is given another.
qk.table = function (container, columns, opts) {
  opts = opts || {};
  var t = { rows: [] };
  var table = qk.node('table', 'grid');
  var head = qk.node('tr'), body = qk.node('tbody'), all = null, i;
  if (opts.check) {
    all = qk.node('input');
    all.type = 'checkbox';
    all.className = 'all';
    all.title = '全选';
    all.addEventListener('change', function () { t.checkAll(all.checked); });
    head.appendChild(qk.node('th', 'check', all));
  }
  for (i = 0; i < columns.length; i++) {
    var th = qk.node('th', columns[i].cls || '', columns[i].title || '');
    if (columns[i].width) th.style.width = columns[i].width;
    head.appendChild(th);
  }
  table.appendChild(qk.node('thead', '', head));
  table.appendChild(body);
  container.appendChild(table);

  t.fill = function (rows, emptyText) {
    t.rows = rows || [];
    qk.clear(body);
    if (all) all.checked = false;
    if (!t.rows.length) {
      var cell = qk.node('td', '', emptyText || opts.empty || '没有记录');
      cell.colSpan = columns.length + (opts.check ? 1 : 0);
      body.appendChild(qk.node('tr', 'empty', cell));
      return;
    }
    for (var r = 0; r < t.rows.length; r++) {
      var row = t.rows[r], tr = qk.node('tr', 'row');
      tr.setAttribute('data-no', row.no);
      if (opts.check) {
        var box = qk.node('input');
        box.type = 'checkbox';
        box.value = row.no;
        box.addEventListener('change', (function (line, b) {
          return function () { line.className = b.checked ? 'row checked' : 'row'; };
        })(tr, box));
        tr.appendChild(qk.node('td', 'check', box));
      }
      for (var c = 0; c < columns.length; c++) {
        var col = columns[c];
        var content = col.render ? col.render(row) : row[col.key];
        var td = qk.node('td', col.cls || '', content);
        if (typeof content === 'string') td.title = qk.plain(content);
        tr.appendChild(td);
      }
      body.appendChild(tr);
    }
  };
  // Row numbers of the ticked rows, joined by ";".
  t.selected = function () {
    var boxes = body.querySelectorAll('td.check input'), out = [];
    for (var b = 0; b < boxes.length; b++) if (boxes[b].checked) out.push(boxes[b].value);
    return out.join(';');
  };
  t.checkAll = function (on) {
    var boxes = body.querySelectorAll('td.check input');
    for (var b = 0; b < boxes.length; b++) {
      boxes[b].checked = on;
      boxes[b].parentNode.parentNode.className = on ? 'row checked' : 'row';
    }
    if (all) all.checked = on;
  };
  return t;
};

// The pager under a list: total, page x of y, first/previous/next/last
// and a page box. onPage(n) asks for page n. A page number typed that
// leads nowhere is said beside the box (.note), not passed over.
qk.pager = function (container, onPage) {
  var p = { pageNo: 0, pages: 0 };
  var total = qk.node('span', 'total'), first = qk.node('a', 'first', '首页'), prev = qk.node('a', 'prev', '上一页');
  var at = qk.node('span', 'at'), next = qk.node('a', 'next', '下一页'), last = qk.node('a', 'last', '末页');
  var box = qk.node('input', 'goto'), go = qk.node('a', 'go', '跳转'), note = qk.node('span', 'note', '');
  box.type = 'text';
  qk.append(container, [total, first, prev, at, next, last, box, go, note]);
  function say(text) {
    note.textContent = text;
    qk.show(note, !!text);
  }
  function ask(n) {
    if (n >= 1 && n <= p.pages && n !== p.pageNo) onPage(n);
  }
  function askTyped() {
    var text = String(box.value).replace(/^\s+|\s+$/g, '');
    var n = /^[0-9]+$/.test(text) ? parseInt(text, 10) : NaN;
    if (isNaN(n)) say('请输入页码（1-' + p.pages + '）');
    else if (n < 1 || n > p.pages) say('没有第 ' + text + ' 页，共 ' + p.pages + ' 页');
    else if (n === p.pageNo) say('当前已是第 ' + n + ' 页');
    else {
      say('');
      onPage(n);
    }
  }
  qk.onClick(first, function () { ask(1); });
  qk.onClick(prev, function () { ask(p.pageNo - 1); });
  qk.onClick(next, function () { ask(p.pageNo + 1); });
  qk.onClick(last, function () { ask(p.pages); });
  qk.onClick(go, askTyped);
  qk.onEnter(box, askTyped);
  p.update = function (list) {
    p.pageNo = list.pageno || 0;
    p.pages = list.totalpages || 0;
    total.textContent = '共 ' + (list.total || 0) + ' 条';
    // An empty list has no pages to step through: no "0 / 0 页".
    at.textContent = p.pages ? p.pageNo + ' / ' + p.pages + ' 页' : '';
    var parts = [first, prev, at, next, last, box, go];
    for (var i = 0; i < parts.length; i++) qk.show(parts[i], p.pages > 0);
    var back = p.pageNo > 1 ? '' : ' off', on = p.pageNo < p.pages ? '' : ' off';
    first.className = 'first' + back;
    prev.className = 'prev' + back;
    next.className = 'next' + on;
    last.className = 'last' + on;
    box.value = '';
    say('');
  };
  // No list at hand (offline, the platform did not give it, or not read
  // yet): no count that the account's rows would contradict.
  p.clear = function () {
    p.update({});
    total.textContent = '';
  };
  p.clear();
  return p;
};

// A paged list: a table in #list (columns and options as qk.table), the
// pager in #pager asking the object's goToPage, and #summary with the
// total (summary(total) gives its text). show(text) fills them from a
// list text and gives the list read; offline(note) empties them, the note
// where the rows would be (the platform's list is not at hand).
qk.listView = function (obj, columns, opts, summary) {
  var table = qk.table(qk.$('list'), columns, opts);
  var pager = qk.pager(qk.$('pager'), function (n) { obj().goToPage(String(n)); });
  var view = {
    table: table,
    show: function (text) {
      var list = qk.parse(text) || { rows: [] };
      table.fill(list.rows);
      pager.update(list);
      qk.$('summary').textContent = summary(list.total || 0);
      qk.$('list').scrollTop = 0;
      return list;
    },
    offline: function (note) {
      view.show('');
      pager.clear();
      table.fill([], note);
      qk.$('summary').textContent = '';
    }
  };
  return view;
};

// --- resume rows --------------------------------------------------------------------

// A resume as a card: the head picture, the name (a link when onName is
// given), the facts that are not empty, and the labelled lines that are
// not empty ([label, text] pairs). The self evaluation is its tool tip.
qk.resumeCard = function (row, facts, lines, onName) {
  var head = qk.node('img', 'head');
  head.src = row.headimg;
  var name = qk.node(onName ? 'a' : 'span', 'name', row.name);
  if (onName) qk.onClick(name, onName);
  var factBox = qk.node('span', 'facts'), i;
  for (i = 0; i < facts.length; i++) if (facts[i]) factBox.appendChild(qk.node('span', '', facts[i]));
  var out = [qk.node('div', 'line', [name, factBox])];
  for (i = 0; i < lines.length; i++) {
    if (lines[i][1]) out.push(qk.node('div', 'line small', [qk.node('span', 'label', lines[i][0]), lines[i][1]]));
  }
  var box = qk.node('div', 'lines', out);
  box.title = qk.plain(row.selfEvaluation);
  return qk.node('div', 'card', [head, box]);
};

// The first columns of a resume table: the name (a link to the object's
// showResumeDetail), gender, age, working years, education and school.
qk.resumeColumns = function (obj) {
  function nameLink(row) {
    var a = qk.node('a', '', row.name);
    qk.onClick(a, function () { obj().showResumeDetail(row.no); });
    return a;
  }
  return [
    { title: '姓名', width: '90px', render: nameLink },
    { title: '性别', width: '40px', render: function (r) { return r.gender; } },
    { title: '年龄', width: '40px', render: function (r) { return r.age; } },
    { title: '工作年限', width: '64px', render: function (r) { return qk.years(r.worklong); } },
    { title: '学历', width: '60px', render: function (r) { return r.education; } },
    { title: '毕业院校', render: function (r) { return r.schoolname; } }
  ];
};

// The education line of a list row: school, level and major by name, and
// the period that ends the row's "educational" text.
qk.educationText = function (row) {
  if (!row.educational) return '';
  var period = String(row.educational).split('|').pop(), out = [];
  var parts = [row.schoolname, row.education, row.major, period];
  for (var i = 0; i < parts.length; i++) if (parts[i]) out.push(parts[i]);
  return out.join(' | ');
};

// Work years as the lists show them: a code's name as it is, a bare
// number of years with its unit.
qk.years = function (text) {
  return /^\d+$/.test(String(text || '')) ? text + '年' : (text || '');
};

// The work line of a list row, its parts spaced; a part not on file is left
// out.
qk.workText = function (row) {
  var parts = row.work ? String(row.work).split('|') : [], out = [];
  for (var i = 0; i < parts.length; i++) if (parts[i]) out.push(parts[i]);
  return out.join(' | ');
};

// A resume count page's kind switch: each link marks itself and asks its
// slot of the page object for the count by that kind.
qk.countKinds = function (obj, kindsId, choices) {
  function choose(id, slot) {
    qk.onClick(id, function () {
      var links = qk.$(kindsId).querySelectorAll('a');
      for (var i = 0; i < links.length; i++) links[i].className = links[i].id === id ? 'on' : '';
      obj()[slot]();
    });
  }
  for (var i = 0; i < choices.length; i++) choose(choices[i][0], choices[i][1]);
};

// The bars of a resume count: one row per group with its share; share()
// gives the percent as the page shows it.
qk.countBars = function (text, statsId, totalId, share) {
  var list = qk.parse(text) || { total: 0, rows: [] }, box = qk.clear(qk.$(statsId));
  qk.$(totalId).textContent = '共 ' + (list.total || 0) + ' 份简历';
  if (!list.rows || !list.rows.length) {
    box.appendChild(qk.node('div', 'blank', '所选目录中没有简历'));
    return;
  }
  for (var i = 0; i < list.rows.length; i++) {
    var r = list.rows[i], fill = qk.node('div', 'fill');
    fill.style.width = Math.max(0, Math.min(100, Number(r.percent) || 0)) + '%';
    box.appendChild(qk.node('div', 'row', [
      qk.node('span', 'name', r.name), qk.node('span', 'track', fill),
      qk.node('span', 'num', r.num + ' 份 (' + share(r.percent) + '%)')
    ]));
  }
};

// --- friends to tick ------------------------------------------------------------------

// A friend's card in #friends: picture, name, the pieces of `more`, and a
// tick of that value; a click anywhere on the card ticks it, and the card
// is marked "checked" while ticked.
qk.friendCard = function (image, name, value, checked, more) {
  var img = qk.node('img');
  img.src = image;
  var box = qk.node('input');
  box.type = 'checkbox';
  box.value = value;
  box.checked = checked;
  var el = qk.node('div', checked ? 'friend checked' : 'friend', [img, qk.node('span', 'name', name), more || [], box]);
  el.setAttribute('data-no', value);
  box.addEventListener('click', function (e) { e.stopPropagation(); });
  box.addEventListener('change', function () { el.className = box.checked ? 'friend checked' : 'friend'; });
  el.addEventListener('click', function () {
    box.checked = !box.checked;
    el.className = box.checked ? 'friend checked' : 'friend';
  });
  return el;
};

// The values of the ticked friends in #friends, joined by ";".
qk.tickedFriends = function () {
  var boxes = qk.$('friends').querySelectorAll('input'), out = [];
  for (var i = 0; i < boxes.length; i++) if (boxes[i].checked) out.push(boxes[i].value);
  return out.join(';');
};
