// The friends to choose from in the group dialogs (creating a group,
// adding members), after the qk-*.js files: each friend a head, a name and
// a tick in #friends, the number ticked in #chosenCount.
var friendPick = {};

friendPick.count = function () {
  qk.setText('chosenCount', String(document.querySelectorAll('#friends .pick:checked').length));
};

// The friends: {total, rows:[{id,name,photo}]}.
friendPick.show = function (text) {
  var rows = (qk.parse(text) || {}).rows || [];
  var box = qk.clear(qk.$('friends'));
  for (var i = 0; i < rows.length; i++) {
    var head = qk.node('img', '');
    head.src = qk.plain(rows[i].photo);
    var pick = qk.node('input', 'pick');
    pick.type = 'checkbox';
    pick.onchange = friendPick.count;
    var item = qk.node('label', 'friend', [head, qk.node('span', 'name', rows[i].name), pick]);
    item.setAttribute('data-id', qk.plain(rows[i].id));
    box.appendChild(item);
  }
  if (!rows.length) box.appendChild(qk.node('div', 'muted empty', '没有可选的好友'));
  friendPick.count();
};

// Why nobody is offered (the friends or the group's members were not read).
friendPick.note = function (note) {
  qk.clear(qk.$('friends')).appendChild(qk.node('div', 'muted empty', note));
  friendPick.count();
};

// The ids of the friends ticked, joined by ";".
friendPick.chosen = function () {
  var ids = [], picks = document.querySelectorAll('#friends .pick:checked');
  for (var i = 0; i < picks.length; i++) ids.push(picks[i].parentNode.getAttribute('data-id'));
  return ids.join(';');
};
