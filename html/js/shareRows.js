// The lists of the dialogs that share resumes to friends' positions (after
// qk-core.js): the friend's head, position rows and resume rows with a
// tick each.
qk.share = {};

// A sharing dialog's frame: its title bar, the head of its list #list
// (rows in #rows), and its buttons: #btnPool (resumes from the pool),
// #btnCancel and #btnShare (the page's).
qk.share.dialog = function (objName, title) {
  var obj = function () { return qk.obj(objName); };
  qk.$('dlg').insertBefore(qk.dialogBar(title, objName), qk.$('dlg').firstChild);
  qk.$('list').insertBefore(qk.share.tableHead(), qk.$('rows'));
  qk.$('dlg').insertAdjacentHTML('beforeend', '<div class="dlg-foot"> ' +
    '<a class="btn" id="btnPool" style="float:left">从人才库选择简历</a> <a class="btn" id="btnCancel">取消</a> ' +
    '<a class="btn primary" id="btnShare">分享</a> </div>');
  qk.onClick('btnPool', function () { obj().shareRsm(); });
  qk.onClick('btnCancel', function () { obj().close(); });
};

// The friend: picture and name, and the facts given (text pieces).
qk.share.friendHead = function (box, name, image, facts) {
  var img = qk.node('img', 'head');
  img.src = image;
  var lines = qk.node('div', 'lines', [qk.node('div', 'line', qk.node('span', 'name', name))]);
  if (facts && facts.length) lines.appendChild(qk.node('div', 'line small facts', facts));
  qk.append(qk.clear(box), [img, lines]);
};

// A position row: its name (a link to its public page), places and end.
qk.share.positionRow = function (row, onName) {
  var name = qk.node('a', 'name', row.posname);
  qk.onClick(name, onName);
  var facts = qk.node('span', 'muted', [
    '\u3000', qk.node('span', 'area', row.area || '不限地区'),
    '\u3000', qk.node('span', 'end', '截止 ' + (row.endDate || '-'))
  ]);
  var tr = qk.node('tr', 'pos', qk.node('td', 'wrap', [name, facts]));
  tr.firstChild.colSpan = 8;
  return tr;
};

// A resume row with its tick (value: what the page sends for it) and its
// name as a link to the resume.
qk.share.resumeRow = function (row, value, onName) {
  var box = qk.node('input');
  box.type = 'checkbox';
  box.value = value;
  var tr = qk.node('tr', 'row rsm');
  box.addEventListener('change', function () { tr.className = box.checked ? 'row rsm checked' : 'row rsm'; });
  var name = qk.node('a', 'name', row.name);
  qk.onClick(name, onName);
  var wish = qk.node('td', 'wish', row.poswish);
  wish.title = qk.plain(row.poswishdetail);
  var cells = [qk.node('td', 'check', box), qk.node('td', '', name), qk.node('td', '', row.sex),
    qk.node('td', '', row.age), qk.node('td', '', row.edu), qk.node('td', '', row.workyear),
    qk.node('td', '', row.area), wish];
  for (var i = 0; i < cells.length; i++) tr.appendChild(cells[i]);
  return tr;
};

qk.share.tableHead = function () {
  var titles = ['', '姓名', '性别', '年龄', '学历', '工作年限', '现居住地', '期望职位'];
  var widths = ['26px', '', '40px', '40px', '60px', '70px', '', ''];
  var head = qk.node('tr');
  for (var i = 0; i < titles.length; i++) {
    var th = qk.node('th', i === 0 ? 'check' : '', titles[i]);
    if (widths[i]) th.style.width = widths[i];
    head.appendChild(th);
  }
  return qk.node('thead', '', head);
};

// The list veiled while it loads.
function dataLoading() { qk.veil(qk.$('box'), true); }
function dataLoaded() { qk.veil(qk.$('box'), false); }
