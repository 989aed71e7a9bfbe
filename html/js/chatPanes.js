/*
 * The chat window's panes: friends, groups, recent conversations and the
 * search. Each sees the chat window as "social" and gets its rows through
 * setData({total, rows}). Plain ES5 for QtWebKit.
 */
var chatPanes = (function () {
    'use strict';

    function win() { return qk.obj('social'); }

    function picture(src) {
        var img = document.createElement('img');
        img.src = src || '../downloads/default/hr_head.png';
        img.onerror = function () { img.onerror = null; img.src = '../downloads/default/hr_head.png'; };
        return img;
    }

    // One row: picture, name, a second line (record text: a message or a
    // note, in a direction of its own) and an optional count.
    function row(r, second, count) {
        var el = qk.node('div', 'prow', [picture(r.portrait || r.logo),
            qk.node('div', 'who', [qk.node('div', 'nm', r.name || r.groupName || ''),
                qk.messageText(qk.node('div', 'sub'), qk.plain(second || ''))])]);
        if (count) {
            el.appendChild(qk.node('span', 'badge', String(count)));
        }
        return el;
    }

    function fill(listId, rows, make, emptyText) {
        var list = qk.clear(qk.$(listId));
        if (!rows.length) {
            list.appendChild(qk.node('div', 'empty', emptyText));
            return;
        }
        for (var i = 0; i < rows.length; i++) {
            list.appendChild(make(rows[i]));
        }
    }

    // A list the platform did not give: why, in place of its rows.
    function note(listId, text) {
        qk.clear(qk.$(listId)).appendChild(qk.node('div', 'empty', text));
    }

    function tabs(on) {
        var names = [['好友', 'showFriendList'], ['群组', 'showGroupList'], ['最近联系', 'showChatSession']];
        var bar = qk.$('tabs');
        for (var i = 0; i < names.length; i++) {
            var a = qk.node('a', i === on ? 'on' : '', names[i][0]);
            a.id = 'tab' + i;
            (function (slot) {
                qk.onClick(a, function () { if (win()) { win()[slot](); } });
            }(names[i][1]));
            bar.appendChild(a);
        }
    }

    return { win: win, row: row, fill: fill, note: note, tabs: tabs };
}());
