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
  // A progress bar's fill.
  progress: function (id, percent) {
    var n = parseInt(percent, 10);
    if (isNaN(n) || n < 0) n = 0;
    if (n > 100) n = 100;
    qk.$(id).style.width = n + '%';
    qk.setText(id + 'Text', n + '%');
  }
};
