// The interview and entry notice dialogs (after qk-core, qk-lists and
// qk-forms): the candidates, the send options and the notice form, built
// into the page's empty #dlg. A send
// or a preview runs the object's checks in order: confirm1, confirm2, on
// the interview page confirm3, then confirm() or previewIndutNotice().
var notice = (function () {
  var name = '', table = null;

  function obj() { return qk.obj(name); }
  function pick(id, value) { return qk.checked(id) ? value : '-1'; }

  // Runs the checks of one attempt; false when the page has no object.
  function check(interview) {
    var o = obj(), v = qk.val;
    if (!o) return false;
    o.confirm1(table.selected(), pick('byMail', '1'), pick('bySms', '2'), v('date'), v('time'), v('place'),
        v('area'), v('phone'), pick('companyProfile', '1'));
    o.confirm2(pick('docId', '1'), pick('docDiploma', '1'), pick('docLeave', '1'), pick('docPhoto', '1'),
        pick('docDegree', '1'), pick('docHealth', '1'), v('photoKind'), v('photoCount'), v('healthProof'));
    if (interview)
      o.confirm3(v('contact'), v('station'), pick('positionProfile', '1'), v('template'), v('mobile'));
    return true;
  }

  function row(label, cells) {
    return '<tr><td class="label">' + label + '</td><td>' + cells + '</td></tr>';
  }
  function tick(id, text, on) {
    return '<label><input type="checkbox" id="' + id + '"' + (on ? ' checked' : '') + '>' + text + '</label>';
  }
  function field(id, cls, placeholder) {
    return '<input type="text"' + (cls ? ' class="' + cls + '"' : '') + ' id="' + id + '"' +
      (placeholder ? ' placeholder="' + placeholder + '"' : '') + '>';
  }
  // A place with the suggestions of what was typed before.
  function tipped(id) {
    return '<input type="text" class="wide" id="' + id + '" autocomplete="off"> <div id="' + id +
      'Tips" class="tips" hidden></div>';
  }

  // The dialog's body and buttons, into the page's empty #dlg; the
  // interview's form adds the place and route suggestions, the contact,
  // the position profile and the templates.
  function form(interview) {
    var what = interview ? '面试' : '入职';
    var rows = row('发送方式', tick('byMail', '邮件', true) + ' ' + tick('bySms', '短信')) +
      row(what + '时间', field('date', 'date', '年-月-日') + ' ' + field('time', 'short', '09:30') +
        ' <span class="muted">如 09:30</span>') +
      (interview ? row('面试地点', tipped('place')) + row('乘车路线', tipped('station'))
                 : row('入职地点', field('place', 'wide'))) +
      row('联系电话', field('area', 'short', '区号') + '-' + field('phone', '', '电话号码')) +
      (interview ? row('联系人', field('contact') + ' 手机 ' + field('mobile')) : '') +
      row('请携带', ' ' + tick('docId', '身份证') + ' ' + tick('docDiploma', '学历证书') + ' ' +
        tick('docDegree', '学位证书') + ' ' + tick('docLeave', '离职证明') + '<br> ' + tick('docPhoto', '照片') + ' ' +
        field('photoCount', 'short', '张数') + ' 张 <input type="text" id="photoKind" value="一寸免冠"><br> ' +
        tick('docHealth', '体检证明') + ' <input type="text" id="healthProof" value="三个月内">') +
      row('附加', tick('companyProfile', '公司简介') + (interview ? ' ' + tick('positionProfile', '职位描述') : '')) +
      (interview ? row('通知模板', '<select id="template"></select> <a href="#" id="lnkTemplates">模板设置</a>') : '');
    qk.$('dlg').innerHTML = '<div class="dlg-body"><div class="scroll" id="list" style="max-height:96px"></div>' +
      '<div class="form"><table>' + rows + '</table></div><div class="dlg-text" id="preview" hidden></div></div>' +
      '<div class="dlg-foot"><a class="btn" id="btnCancel">取消</a><a class="btn" id="btnPreview">预览</a>' +
      '<a class="btn primary" id="btnSend">发送</a></div>';
  }

  function init(objName, title, interview) {
    name = objName;
    form(interview);
    qk.$('dlg').insertBefore(qk.dialogBar(title, objName), qk.$('dlg').firstChild);
    table = qk.table(qk.$('list'), [{ title: '姓名', key: 'name' }], { check: true, empty: '没有要通知的人' });
    qk.onClick('btnCancel', function () { obj().close(); });
    qk.onClick('btnSend', function () { if (check(interview)) obj().confirm(); });
    qk.onClick('btnPreview', function () { if (check(interview)) obj().previewIndutNotice(); });
  }

  // The letter of a preview, as record text: page-safe, line breaks as <br/>.
  function showPreview(letter) {
    var box = qk.clear(qk.$('preview'));
    box.innerHTML = letter;
    qk.show(box, letter !== '');
  }

  // The form's first values (what is on file); a field already typed in
  // keeps its text.
  function fill(values) {
    for (var id in values) {
      if (values.hasOwnProperty(id) && qk.$(id) && qk.$(id).value === '' && values[id]) qk.$(id).value = qk.plain(values[id]);
    }
  }

  // The candidates (all ticked); the two code lists are not used here.
  function setData(listText) {
    var list = qk.parse(listText) || { rows: [] };
    table.fill(list.rows);
    table.checkAll(true);
  }

  function checkAll(on) { table.checkAll(on); }

  return { init: init, setData: setData, checkAll: checkAll, showPreview: showPreview, fill: fill };
})();
