// The interview and entry notice dialogs (after qk-core, qk-lists and
// qk-forms): the candidates, the send options and the notice form. A send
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

  function init(objName, title, interview) {
    name = objName;
    qk.$('dlg').insertBefore(qk.dialogBar(title, objName), qk.$('dlg').firstChild);
    table = qk.table(qk.$('list'), [{ title: '姓名', key: 'name' }], { check: true, empty: '没有要通知的人' });
    qk.onClick('btnCancel', function () { obj().close(); });
    qk.onClick('btnSend', function () { if (check(interview)) obj().confirm(); });
    qk.onClick('btnPreview', function () {
      if (!check(interview)) return;
      var letter = obj().previewIndutNotice(), box = qk.clear(qk.$('preview'));
      // The letter comes as record text: page-safe, line breaks as <br/>.
      box.innerHTML = letter;
      qk.show(box, letter !== '');
    });
  }

  // The candidates (all ticked); the two code lists are not used here.
  function setData(listText) {
    var list = qk.parse(listText) || { rows: [] };
    table.fill(list.rows);
    table.checkAll(true);
  }

  function checkAll(on) { table.checkAll(on); }

  return { init: init, setData: setData, checkAll: checkAll };
})();
