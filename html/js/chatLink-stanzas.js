/*
 * What an incoming stanza is and whom it comes from (after
 * chatLink-base.js): a person's message, a room's, the room's word on a
 * membership, an archive's answer, a receipt, a presence. Control elements
 * (membership, removals, notices) are taken from the chat server or a
 * group's room itself only, never from a person or a member: a member's
 * invitation is not taken at all, and a position notice is the room's own
 * message, written from what the platform accepted. A message's time is
 * the server's: the archive's for a fetched one, and on a live message the
 * stamp the server (or the room) wrote itself, its address written as the
 * server writes it (the server drops only that one from what a sender
 * sends); any other stamp is the sender's claim and dates nothing. Texts
 * are taken from the XML as they are, unescaped once by the parser.
 */
chatLinkParts.stanzas = (function (P) {
    'use strict';

    var B = P.base;
    var L = B.L;
    var NS = B.NS;
    // A position notice as the group's room writes it from what the
    // platform accepted; null for any other message.
    function noticeOf(stanza) {
        var n = B.child(stanza, 'notice', NS.QK);
        if (!n) {
            return null;
        }
        var at = function (name) {
            return B.withinBound(n.getAttribute(name) || '');
        };
        return { id: n.getAttribute('id') || '', sender: B.lower(n.getAttribute('sender')),
            position: at('position'), recruitNum: at('recruitNum'), district: at('district'), date: at('date'),
            content: at('content') };
    }

    // A message's delay stamps: `server` the earliest of those from
    // `trusted` (the server, or the room, that stamps a live message with
    // the time its archive keeps), `claim` the earliest of the others (the
    // sender's); NaN for none. The address is compared as the server
    // compares it when it drops a stamp a sender wrote in its name: as
    // written, so another spelling of it is the sender's.
    function delaysOf(stanza, trusted) {
        var out = { server: NaN, claim: NaN };
        var delays = stanza.childNodes;
        for (var i = 0; i < delays.length; i++) {
            var d = delays[i];
            if (d.nodeType === 1 && d.nodeName === 'delay' && B.nsOf(d) === NS.DELAY) {
                var t = B.stampTime(d.getAttribute('stamp'));
                var which = trusted && d.getAttribute('from') === trusted ? 'server' : 'claim';
                if (!isNaN(t) && !(t >= out[which])) {
                    out[which] = t;
                }
            }
        }
        return out;
    }

    // Why the server turned a message away: longer than the bound (the
    // server says so for a message to a person or a room alike); a group's
    // room refuses one who is no longer a member; the server refuses a
    // message to someone the user blocked.
    function refusalCause(stanza, from) {
        var error = B.child(stanza, 'error', null);
        if (error && B.child(error, 'too-long', NS.QK)) {
            return 'tooLong';
        }
        if (B.isRoom(from)) {
            return 'notMember';
        }
        if (error && error.getElementsByTagName('blocked').length) {
            return 'blocked';
        }
        return 'unknown';
    }

    // Handles one message, live or from an archive. `archived` is the
    // archive's id and `stamp` its delay stamp for a fetched one.
    function take(stanza, archived, stamp, fromArchive) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type') || 'normal';
        var msgId = stanza.getAttribute('id') || '';
        // Every stamp in an archived message is a claim, up to the archive's
        // time; a live one carries the time its archive gives it, stamped
        // by the server (the room for a room's message).
        var trusted = fromArchive ? '' : (B.isRoom(from) ? Strophe.getBareJidFromJid(from) : L.server.domain);
        var delays = delaysOf(stanza, trusted);
        var serverTime = !fromArchive && !isNaN(delays.server);
        // Without the server's word, the time it arrived here.
        var at = fromArchive ? B.stampTime(stamp) : delays.server;
        stamp = B.localTimeOf(isNaN(at) ? B.nowTime() : at);
        if (type === 'error') {
            // The server's answer to a message it will not hand on: sending
            // it again would not help. Anyone else's error says nothing.
            if (!fromArchive && msgId && P.send.takeRefusal(msgId, from)) {
                B.call('refused', msgId, refusalCause(stanza, from));
            }
            return;
        }
        // The server's id of a live message (by this user's archive or the room's).
        var sid = archived || '';
        var inRoomArchive = false; // the id is the room's, not the user's archive's
        if (!sid) {
            // The stanza's own ids only: one inside what it carries is text.
            var ids = stanza.childNodes;
            for (var k = 0; k < ids.length; k++) {
                if (ids[k].nodeType !== 1 || ids[k].nodeName !== 'stanza-id') {
                    continue;
                }
                var by = ids[k].getAttribute('by') || '';
                if (B.nsOf(ids[k]) !== NS.SID) {
                    continue;
                }
                if (by === B.userJid(L.me)) {
                    sid = ids[k].getAttribute('id') || '';
                } else if (type === 'groupchat' && B.isRoom(from) && by === Strophe.getBareJidFromJid(from)) {
                    sid = ids[k].getAttribute('id') || '';
                    inRoomArchive = true;
                }
            }
        }
        // The archive that holds it, while that archive is read: it comes
        // from there, in its place and with the archive's time.
        var archive = inRoomArchive ? Strophe.getBareJidFromJid(from) : '';
        if (sid && !fromArchive && L.reading.hasOwnProperty(archive) &&
                !(inRoomArchive && B.lower(Strophe.getResourceFromJid(from)) === L.me)) {
            return;
        }
        if (sid) {
            if (L.seen['a:' + sid]) {
                return;
            }
            L.seen['a:' + sid] = true;
        }
        // Live messages wait behind the archive.
        var wait = !fromArchive;
        var how = { wait: wait, serverId: sid, archived: fromArchive, serverTime: serverTime };
        if (B.isRoom(from)) {
            takeFromRoom(stanza, from, type, msgId, stamp, fromArchive, how);
        } else if (B.isPerson(from)) {
            takeFromPerson(stanza, from, type, msgId, stamp, how);
        }
        if (sid && !fromArchive) {
            var arrived = B.utcStampOf(new Date().getTime());
            var moveMark = function () {
                // Not over what a catch-up of its archive gave up reading.
                if (L.unread.hasOwnProperty(archive)) {
                    return;
                }
                if (inRoomArchive) {
                    L.marks.rooms[Strophe.getNodeFromJid(from)] = sid;
                    L.marks.stamps[Strophe.getNodeFromJid(from)] = arrived;
                } else {
                    L.marks.archive = sid;
                    L.marks.archiveStamp = arrived;
                }
                B.keepMarks();
            };
            // A message that waits moves its mark once it is handed on.
            if (how.held) {
                how.held.then = moveMark;
            } else {
                moveMark();
            }
        }
    }

    function takeFromRoom(stanza, from, type, msgId, stamp, fromArchive, how) {
        var groupId = Strophe.getNodeFromJid(from);
        var nick = B.lower(Strophe.getResourceFromJid(from));
        var x = B.child(stanza, 'x', NS.MUC_USER);
        if (!nick && B.child(stanza, 'changed', NS.QK)) {
            // The room's word that the group changed: look at it again.
            if (!fromArchive) {
                B.call('groupChanged', groupId);
            }
            return;
        }
        if (!nick && x) {
            // The room's word on the user's membership. A member's invitation
            // (relayed by the room with the member's own text) says nothing.
            var item = B.child(x, 'item', NS.MUC_USER);
            if (!item || B.child(x, 'invite', NS.MUC_USER) ||
                B.lower(Strophe.getNodeFromJid(item.getAttribute('jid') || '')) !== L.me) {
                return;
            }
            var codes = x.getElementsByTagName('status');
            for (var i = 0; i < codes.length; i++) {
                if (codes[i].getAttribute('code') === '321') {
                    removedFrom(groupId);
                    return;
                }
            }
            var affiliation = item.getAttribute('affiliation');
            if (!fromArchive && (affiliation === 'member' || affiliation === 'owner' || affiliation === 'admin')) {
                B.call('groupJoined', groupId);
            }
            return;
        }
        var body = B.withinBound(B.text(B.child(stanza, 'body', null)));
        if (type !== 'groupchat' || body === null) {
            return; // subjects, private room messages, chat states
        }
        if (!nick) {
            // The room's own message: a position notice the platform accepted.
            var posted = noticeOf(stanza);
            if (posted && posted.sender && posted.sender !== L.me) {
                handOn({ id: posted.id || msgId, from: posted.sender, to: groupId, group: true, text: body,
                    kind: 'notice', stamp: stamp, notice: posted }, how);
            }
            return;
        }
        if (nick === L.me) {
            // The room's copy of one's own message: the room has it (an
            // archived one is in the history already).
            if (!fromArchive && msgId) {
                B.call('delivered', msgId, how.serverTime ? stamp : '');
            }
            return;
        }
        // A member's message is what the member wrote: no card, whatever it holds.
        if (isRepeat('g:' + groupId, nick, msgId, body)) {
            return;
        }
        handOn({ id: msgId, from: nick, to: groupId, group: true, text: body, kind: kindOf(stanza),
            stamp: stamp, notice: null }, how);
    }

    // The kind a person or member gave a message; a notice is the room's
    // alone, and a gap this link's own line.
    function kindOf(stanza) {
        var kind = B.text(B.child(stanza, 'kind', NS.QK)) || 'txt';
        return kind === 'notice' || kind === 'gap' ? 'txt' : kind;
    }

    function takeFromPerson(stanza, from, type, msgId, stamp, how) {
        var who = B.lower(Strophe.getNodeFromJid(from));
        if (L.blocked[who]) {
            return;
        }
        // A hint to look at the friend list again (the platform's list is
        // what counts; the hint changes nothing by itself).
        if (B.child(stanza, 'friends-changed', NS.QK)) {
            B.call('friendRemoved', who);
            return;
        }
        var received = B.child(stanza, 'received', NS.RECEIPTS);
        if (received) {
            var ofId = received.getAttribute('id') || '';
            B.call('delivered', ofId, P.send.takenAtOf(ofId));
            return;
        }
        var body = B.withinBound(B.text(B.child(stanza, 'body', null)));
        if (body === null || (type !== 'chat' && type !== 'normal')) {
            return;
        }
        if (who === L.me) {
            return; // one's own message, as the archive keeps it
        }
        if (isRepeat('p', who, msgId, body)) {
            // Sent again by a sender that missed the acknowledgement: it
            // learns that this client has it all the same.
            if (B.child(stanza, 'request', NS.RECEIPTS)) {
                P.send.sendReceipt(from, msgId);
            }
            return;
        }
        // A person's message is plain text: no card, whatever it holds.
        handOn({ id: msgId, from: who, to: L.me, group: false, text: body, kind: kindOf(stanza), stamp: stamp,
            notice: null }, how);
        if (B.child(stanza, 'request', NS.RECEIPTS)) {
            P.send.sendReceipt(from, msgId);
        }
    }

    // Whether the sender's message with this id and text came already in
    // the same conversation ('p' one's own with a person, 'g:<group>' a
    // group's): sent again (it missed the acknowledgement), whenever the
    // copy comes; notes it when not. The same id and text in another
    // conversation is another message.
    function isRepeat(conversation, who, msgId, body) {
        if (!msgId) {
            return false;
        }
        var key = 'm:' + conversation + '|' + who + '|' + msgId;
        var earlier = L.seen[key] || [];
        for (var i = 0; i < earlier.length; i++) {
            if (earlier[i] === body) {
                return true;
            }
        }
        earlier.push(body);
        L.seen[key] = earlier;
        return false;
    }

    // Live messages wait while the archive is read, so the order holds.
    function handOn(m, how) {
        m.serverId = how.serverId || '';
        m.archived = !!how.archived;
        m.serverTime = !!how.serverTime;
        if (L.catchingUp > 0 && how.wait) {
            how.held = { m: m, then: null };
            L.held.push(how.held);
        } else {
            B.call('message', m);
        }
    }

    // `unread`: the catch-ups they waited for did not end (the connection
    // went). They show, but no mark moves over what was not read: the next
    // connection reads on from the marks.
    function handOnHeld(unread) {
        var all = L.held;
        L.held = [];
        for (var i = 0; i < all.length; i++) {
            B.call('message', all[i].m);
            if (all[i].then && !unread) {
                all[i].then();
            }
        }
    }

    function releaseHeld() {
        if (L.catchingUp <= 0) {
            handOnHeld();
        }
    }

    function removedFrom(groupId) {
        // The room says so twice (its presence and its message): told once.
        if (!L.wanted[groupId] && !L.present[groupId]) {
            return;
        }
        delete L.wanted[groupId];
        delete L.present[groupId];
        // Added again, the user reads from his new admission, not on from here.
        if (L.marks.rooms.hasOwnProperty(groupId)) {
            delete L.marks.rooms[groupId];
            delete L.marks.stamps[groupId];
            B.keepMarks();
        }
        B.call('groupLeft', groupId);
    }

    // The archive's answer this stanza is, or null: only the archive that
    // was asked (one's own account, which answers without a sender or as
    // the account itself, or the room queried) answering a query this
    // connection sent and still waits for. Anything else that wraps an
    // answer is a message like any other, taken for its own text.
    function archiveAnswerOf(stanza) {
        var result = B.child(stanza, 'result', NS.MAM);
        if (!result) {
            return null;
        }
        var qid = result.getAttribute('queryid') || '';
        if (!qid || !L.queries.hasOwnProperty(qid)) {
            return null;
        }
        var archive = L.queries[qid];
        var from = B.lower(stanza.getAttribute('from'));
        if (archive ? from !== archive : from && from !== B.userJid(L.me)) {
            return null;
        }
        var fwd = B.child(result, 'forwarded', NS.FORWARD);
        var inner = fwd ? B.child(fwd, 'message', null) : null;
        if (!inner) {
            return null;
        }
        if (archive) {
            // A room's archive holds the room's messages only.
            if (!inner.getAttribute('from')) {
                inner.setAttribute('from', archive);
            } else if (B.lower(Strophe.getBareJidFromJid(inner.getAttribute('from'))) !== archive) {
                return null;
            }
        }
        var delay = B.child(fwd, 'delay', NS.DELAY);
        return { archive: archive, inner: inner, id: result.getAttribute('id') || '',
            stamp: delay ? delay.getAttribute('stamp') : '' };
    }

    // The server's word to this session of when it took one of its
    // messages: from the server itself, its address as it writes it, and
    // dated by its own stamp. Null for any other message.
    function takenOf(stanza) {
        var taken = B.child(stanza, 'taken', NS.QK);
        if (!taken || stanza.getAttribute('from') !== L.server.domain ||
                stanza.getAttribute('type') !== 'headline') {
            return null;
        }
        return { id: taken.getAttribute('id') || '', at: delaysOf(stanza, L.server.domain).server };
    }

    function onMessage(stanza) {
        var taken = takenOf(stanza);
        if (taken) {
            if (taken.id && !isNaN(taken.at)) {
                P.send.noteTaken(taken.id, taken.at);
            }
            return true;
        }
        var answer = archiveAnswerOf(stanza);
        if (answer) {
            L.answerStamps[answer.archive] = answer.stamp;
            if (answer.archive && L.gapIn[answer.archive]) {
                P.archive.sayGap(answer.archive, answer.stamp);
            }
            take(answer.inner, answer.id, answer.stamp, true);
            return true;
        }
        take(stanza, '', '', false);
        return true;
    }

    // --- presence ---------------------------------------------------------------------

    function onPresence(stanza) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type');
        if (B.isRoom(from)) {
            var groupId = Strophe.getNodeFromJid(from);
            if (B.lower(Strophe.getResourceFromJid(from)) !== L.me) {
                return true;
            }
            if (type === 'error') {
                delete L.present[groupId];
            } else if (type === 'unavailable') {
                var x = B.child(stanza, 'x', NS.MUC_USER);
                var codes = x ? x.getElementsByTagName('status') : [];
                for (var i = 0; i < codes.length; i++) {
                    var code = codes[i].getAttribute('code');
                    if (code === '321' || code === '307' || code === '301' || code === '322') {
                        removedFrom(groupId);
                    }
                }
                delete L.present[groupId];
            } else if (L.present[groupId] !== 'in') {
                L.present[groupId] = 'in';
                B.call('groupPresent', groupId); // in the room: its messages arrive from now on
                P.archive.catchUpRoom(groupId);
            }
            return true;
        }
        if (!B.isPerson(from) || L.blocked[B.lower(Strophe.getNodeFromJid(from))]) {
            return true;
        }
        var person = Strophe.getNodeFromJid(from);
        if (type === 'subscribe') {
            B.call('friendRequest', person);
        } else if (type === 'subscribed') {
            B.call('friendAccepted', person);
        } else if (type === 'unsubscribe') {
            // An ended friendship says so first, then takes its answer back.
            L.unfriending[B.lower(person)] = true;
            B.call('friendRemoved', person);
        } else if (type === 'unsubscribed') {
            if (L.unfriending[B.lower(person)]) {
                delete L.unfriending[B.lower(person)];
                B.call('friendRemoved', person);
            } else {
                // Alone it turns down the user's request.
                B.call('friendRefused', person);
            }
        }
        return true;
    }

    return {
        onMessage: onMessage,
        onPresence: onPresence,
        removedFrom: removedFrom,
        handOn: handOn,
        handOnHeld: handOnHeld,
        releaseHeld: releaseHeld
    };
}(chatLinkParts));
