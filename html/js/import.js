// What the resume import pages share: the tabs over the talent-pool import
// (the import and the records of earlier imports) and the steps of an
// import.
var importPage = {
  // tab 0 the import, 1 the records; onOther() switches to the other tab
  // (none while an import runs: the other tab is shown, not offered).
  tabs: function (container, on, onOther) {
    var names = ['导入简历', '导入记录'];
    for (var i = 0; i < names.length; i++) {
      var a = qk.node('a', i === on ? 'on' : (onOther ? '' : 'off'), names[i]);
      a.id = 'tab' + i;
      if (i !== on && onOther) qk.onClick(a, onOther);
      container.appendChild(a);
    }
  },
  // The steps with the one shown marked (0-based); earlier ones done.
  steps: function (container, names, at) {
    for (var i = 0; i < names.length; i++) {
      var cls = i < at ? 'step done' : (i === at ? 'step on' : 'step');
      container.appendChild(qk.node('div', cls, [qk.node('span', 'dot', String(i + 1)), qk.node('span', '', names[i])]));
    }
  },
  TALENT_STEPS: ['选择目录', '选择文件', '确认文件', '导入', '完成'],
  POSITION_STEPS: ['选择文件', '确认文件', '导入', '完成'],
  // The imported resumes of an editor's list into box, the one at index
  // (from 0) marked; pick(id) when another is clicked. A file the import
  // could not read ("failed" row) is listed with its reason and opens
  // nothing: there is no resume to edit. Gives the marked resume's id.
  resumeItems: function (box, rows, index, pick) {
    var current = '';
    qk.clear(box);
    for (var i = 0; i < rows.length; i++) {
      var row = rows[i], item;
      if (row.failed === '1') {
        item = qk.node('div', 'item failed', [qk.node('div', 'name', row.file || row.name || '未命名文件'),
          qk.node('div', 'why', ['导入失败：', row.reason || '文件无法识别'])]);
        box.appendChild(item);
        continue;
      }
      item = qk.node('div', 'item', row.name || '未命名简历');
      item.setAttribute('data-id', qk.plain(row.id));
      if (String(i) === String(index)) { item.className = 'item on'; current = qk.plain(row.id); }
      qk.onClick(item, (function (el) {
        return function () {
          if (el.className === 'item on') return;
          var items = box.querySelectorAll('.item');
          for (var k = 0; k < items.length; k++) if (items[k].className === 'item on') items[k].className = 'item';
          el.className = 'item on';
          pick(el.getAttribute('data-id'));
        };
      })(item));
      box.appendChild(item);
    }
    return current;
  },
  // A progress bar's fill.
  progress: function (id, percent) {
    var n = parseInt(percent, 10);
    if (isNaN(n) || n < 0) n = 0;
    if (n > 100) n = 100;
    qk.$(id).style.width = n + '%';
    qk.setText(id + 'Text', n + '%');
  }
};
