/*
 * The catch-up (after chatLink-base.js): each login first fetches from the
 * server's archive (XEP-0313) what arrived since the last message this
 * client took, and a room's archive for its groups, page by page to the
 * end. A conversation's mark moves only over what was stored without a
 * hole; what comes from the archive keeps the archive's time and order.
 */
chatLinkParts.archive = (function (P) {
    'use strict';

    var B = P.base;
    var L = B.L;
    var NS = B.NS;
    var ARCHIVE_PAGE = 100;

    function two(n) {
        return (n < 10 ? '0' : '') + n;
    }

    // A second from now, in UTC: archives are read from there on.
    function utcNextSecond() {
        var d = new Date(new Date().getTime() + 1000);
        return d.getUTCFullYear() + '-' + two(d.getUTCMonth() + 1) + '-' + two(d.getUTCDate()) + 'T' +
            two(d.getUTCHours()) + ':' + two(d.getUTCMinutes()) + ':' + two(d.getUTCSeconds()) + 'Z';
    }

    // The room's conversation says that what came before its first fetched
    // message (at `stamp`, the archive's; now when none came) is no longer
    // on the server.
    function sayGap(room, stamp) {
        delete L.gapIn[room];
        var t = B.stampTime(stamp);
        P.stanzas.handOn({ id: '', from: '', to: Strophe.getNodeFromJid(room), group: true,
            text: '更早的群消息已不在服务器上，无法再收取', kind: 'gap',
            stamp: B.localTimeOf(isNaN(t) ? B.nowTime() : t), notice: null }, { archived: true });
    }

    function itemNotFound(reply) {
        return !!reply && reply.getElementsByTagName('item-not-found').length > 0;
    }

    // Fetches an archive (one's own, or a room's when `room` is given)
    // page by page to its end: after the mark, or without one since this
    // client's first login (a new group's first messages, not years of
    // history). Each page is handed on before `keep` moves the mark over
    // it, so the mark never passes a message that was not taken. A mark
    // the archive no longer knows (older than what it keeps) reads from the
    // time of the mark when it is known (`markStamp`, the archive's time
    // of the message the mark stands on), else from the start.
    function catchUp(room, mark, keep, markStamp) {
        var key = room || '';
        var c = L.conn;
        var tries = 0;
        L.catchingUp++;
        // Read after a mark, the archive holds every live message that comes
        // meanwhile; read from a time, it may not (one kept from before).
        var covers = !!mark;
        if (covers) {
            L.reading[key] = (L.reading[key] || 0) + 1;
        }
        function finish(gaveUp) {
            if (c !== L.conn || !L.online) {
                return; // the connection went: its catch-ups count no more
            }
            if (gaveUp) {
                L.unread[key] = true;
            } else {
                delete L.unread[key];
            }
            L.catchingUp--;
            if (covers && --L.reading[key] <= 0) {
                delete L.reading[key];
            }
            if (room && L.gapIn[room]) {
                sayGap(room, '');
            }
            P.stanzas.releaseHeld();
        }
        function ask(after, from) {
            var qid = c.getUniqueId('mam');
            L.queries[qid] = key;
            var iq = $iq({ type: 'set', to: room || undefined }).c('query', { xmlns: NS.MAM, queryid: qid });
            if (!after) {
                iq.c('x', { xmlns: 'jabber:x:data', type: 'submit' })
                    .c('field', { 'var': 'FORM_TYPE', type: 'hidden' }).c('value').t(NS.MAM).up().up()
                    .c('field', { 'var': 'start' }).c('value').t(from || L.marks.since).up().up().up();
            }
            iq.c('set', { xmlns: NS.RSM }).c('max').t(String(ARCHIVE_PAGE)).up();
            if (after) {
                iq.c('after').t(after);
            }
            c.sendIQ(iq, function (reply) {
                delete L.queries[qid];
                if (c !== L.conn || !L.online) {
                    return;
                }
                var fin = reply.getElementsByTagName('fin')[0];
                var lastEl = fin ? fin.getElementsByTagName('last')[0] : null;
                var last = lastEl ? B.text(lastEl) : '';
                var complete = !fin || fin.getAttribute('complete') === 'true';
                tries = 0;
                if (last) {
                    keep(last, L.answerStamps[key] || '');
                }
                if (last && !complete) {
                    ask(last);
                } else {
                    finish();
                }
            }, function (reply) {
                delete L.queries[qid];
                if (c !== L.conn || !L.online) {
                    return;
                }
                if (after && after === mark && itemNotFound(reply)) {
                    if (room) {
                        L.gapIn[room] = true;
                    }
                    ask('', markStamp);
                } else if (++tries < 3) {
                    ask(after, from); // a page that did not come: asked again
                } else {
                    finish(true);
                }
            }, 30000);
        }
        ask(mark);
    }

    function catchUpRoom(groupId) {
        catchUp(B.roomJid(groupId), L.marks.rooms[groupId] || '', function (last, stamp) {
            L.marks.rooms[groupId] = last;
            L.marks.stamps[groupId] = stamp;
            B.keepMarks();
        }, L.marks.stamps[groupId] || '');
    }

    return {
        catchUp: catchUp,
        catchUpRoom: catchUpRoom,
        sayGap: sayGap,
        utcNextSecond: utcNextSecond
    };
}(chatLinkParts));
