// The position list of the position manager, the same page for the three
// kinds of positions: the page's kind (body data-kind: releasing, paused,
// stopped) decides its buttons.
pos.insertBefore(
  '<div class="page"><div class="main" id="main"><div class="bar"> <span class="muted">创建日期</span> ' +
  '<input type="text" class="date" id="dateFrom" placeholder="开始日期"> - ' +
  '<input type="text" class="date" id="dateTo" placeholder="结束日期"> ' +
  '<input type="text" id="searchName" placeholder="职位名称" style="width:140px"> ' +
  '<a class="btn primary" id="btnSearch">搜索</a> <span class="grow"></span> <a class="btn" id="btnAdd">发布职位</a> ' +
  '</div> <div class="bar actions" id="actions"><span class="grow" id="gap"></span><span class="muted" id="summary">' +
  '</span></div> <div class="scroll" id="list"></div> <div class="pager" id="pager"></div> </div></div>',
  document.body.firstChild);
var obj = function () { return qk.obj('posMgr'); };
// The view of this page: releasing, paused or ended positions.
var kind = document.body.getAttribute('data-kind') || 'releasing';
var view = qk.listView(obj, [
  { title: '职位名称', render: function (row) { return pos.link(row.positionName, function (n) { obj().showPositionDetail(n); }, row); } },
  { title: '发布到', width: '90px', render: pos.sites },
  { title: '应聘简历', width: '64px', render: function (row) {
    var n = pos.count(row.applicantResume, function (x) { obj().forwardAppResume(x); }, row);
    return row.unread && row.unread !== '0' && row.unread !== '-1' ? [n, qk.node('span', 'muted', ' (未读' + row.unread + ')')] : n;
  } },
  { title: '已推送', width: '48px', render: function (row) { return pos.count(row.recommendPosition, function (x) { obj().forwardRecPosition(x); }, row); } },
  { title: '候选人', width: '48px', render: function (row) { return pos.count(row.candicateNum, function (x) { obj().forwardCandicate0(x); }, row); } },
  { title: '初试', width: '40px', render: function (row) { return pos.count(row.fristInterviewNum, function (x) { obj().forwardCandicate1(x); }, row); } },
  { title: '复试', width: '40px', render: function (row) { return pos.count(row.secondInterviewNum, function (x) { obj().forwardCandicate2(x); }, row); } },
  { title: '入职', width: '40px', render: function (row) { return pos.count(row.injobNum, function (x) { obj().forwardCandicate3(x); }, row); } },
  { title: '淘汰', width: '40px', render: function (row) { return pos.count(row.outInterviewNum, function (x) { obj().forwardCandicate4(x); }, row); } },
  { title: '发布地区', width: '90px', key: 'releaseDistrict' },
  { title: '发布日期', width: '80px', render: function (row) { return String(row.releaseDate).substr(0, 10); } },
  { title: '截止日期', width: '80px', render: function (row) { return String(row.releaseEndDate).substr(0, 10); } }
], { check: true, empty: '没有职位' }, function (total) { return '共 ' + total + ' 个职位'; });
var o = function () { return obj(); };
var byKind = {
  releasing: [['btnRefresh', '刷新', function (r) { o().refreshPosition(r); }],
              ['btnPause', '暂停', function (r) { o().stopPosition(r); }],
              ['btnEnd', '结束', function (r) { o().endPosition(r); }],
              ['btnEdit', '修改', function (r) { o().editPosition(r); }, 'one'],
              ['btnWebPos', '获取网站职位', function () { o().getWebPos(); }, false],
              ['btnWebRsm', '获取网站简历', function () { o().getWebRsm(); }, false]],
  paused: [['btnRestore', '恢复发布', function (r) { o().restorePosition(r); }],
           ['btnEnd', '结束', function (r) { o().endPosition(r); }],
           ['btnEdit', '修改', function (r) { o().editPosition(r); }, 'one'],
           ['btnDelete', '删除', function (r) { o().deletePosition(r); }]],
  stopped: [['btnReRelease', '重新发布', function (r) { o().releaseAgainPos(r); }],
            ['btnDelete', '删除', function (r) { o().deletePosition(r); }]]
};
pos.buttons(pos.actionHolder(), view, byKind[kind] || byKind.releasing, obj);
pos.searchBar(obj, function (from, to, name) { obj().searchPosition(from, to, name); });
qk.onClick('btnAdd', function () { obj().toViewAddPos(); });
function setData(text) { view.show(text); }
function setOffline(note) { view.offline(note); }
function dataLoading() { qk.veil(qk.$('main'), true); }
function dataLoaded() { qk.veil(qk.$('main'), false); }
