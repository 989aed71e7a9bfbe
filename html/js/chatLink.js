/*
 * The chat page's connection to the chat server: XMPP over BOSH through
 * Strophe.js (js/strophe.js, copied from Debian's libjs-strophe by the
 * build). Plain ES5 for QtWebKit.
 *
 * Persons are the users "<account id>@<domain>"; a chat group is the room
 * "<group id>@conference.<domain>", in which every member is present under
 * its account id (the server reserves it). What the platform keeps
 * (friends, groups, their members, the history) stays with the platform:
 * this link carries messages and the events that tell a peer to look again.
 *
 *   ChatLink.setServer(url, domain);
 *   ChatLink.connect(accountId, credential, {
 *       status: function (state, cause) {}, // 'connecting', 'online', 'unstable',
 *                                        // 'retrying', 'offline', 'refused'; a
 *                                        // refusal's cause: 'superseded' (newer
 *                                        // logins took its place), 'ended' (its
 *                                        // login ended), 'closed' (the account),
 *                                        // 'unknown' (a credential the server
 *                                        // does not know)
 *       message: function (m) {},        // {id, from, to, group, text, kind,
 *                                        //  stamp, notice}
 *       sent: function (id) {},          // the server has the message
 *       delivered: function (id) {},     // the peer's client has it (receipt)
 *       failed: function (id) {},        // not sent: the connection went
 *       refused: function (id) {},       // the server turned it away (no such
 *                                        // account, a block): it never goes
 *       friendRequest: function (fromId) {},
 *       friendAccepted: function (fromId) {},
 *       friendRemoved: function (fromId) {}, // look at the friend list again
 *       groupJoined: function (groupId) {}, // the room says the platform
 *                                        // made the user a member
 *       groupLeft: function (groupId) {},
 *       groupPresent: function (groupId) {},
 *       marks: function (marks) {}       // what was fetched so far, to keep
 *   }, marks, unsent);
 *   var id = ChatLink.sendChat(toId, text, kind);  // '' when not sent
 *   ChatLink.setGroups(['id1', 'id2']);
 *   ChatLink.sendGroup(groupId, text, kind);
 *
 * Nothing is lost on the way: stream management (XEP-0198) tells which
 * stanzas the server has; what it never acknowledged is sent again on the
 * next session (the receiver drops a repeated id), dated with the time it
 * was written (a delay stamp). `unsent` at connect are the messages an
 * earlier run never got out ({id, to, group, text, kind, time}): they go
 * first. Each login first fetches from the server's archive (XEP-0313)
 * what arrived since the last message this client took, and a room's
 * archive for its groups; delivery receipts (XEP-0184) tell the sender that
 * the peer's client has a message; messages kept by the server carry its
 * delay stamp (XEP-0203). The server's block list (XEP-0191) holds the
 * user's blocks.
 *
 * Control elements (membership, removals, notices) are taken from the chat
 * server or a group's room itself only, never from a person or a member: a
 * member's invitation is not taken at all, and a position notice is the
 * room's own message, written from what the platform accepted. A delay
 * stamp is the server's word only in an archive's answer; on a live
 * message it is a claim, taken only up to the time the message arrived.
 * Texts are taken from the XML as they are, unescaped once by the parser.
 *
 * The credential is handed to Strophe and kept nowhere else; nothing here
 * writes it or a message to the page or the console.
 */
var ChatLink = (function () {
    'use strict';

    var NS_QK = 'urn:qk:chat';
    var NS_MUC = 'http://jabber.org/protocol/muc';
    var NS_MUC_USER = 'http://jabber.org/protocol/muc#user';
    var NS_RECEIPTS = 'urn:xmpp:receipts';
    var NS_SM = 'urn:xmpp:sm:3';
    var NS_MAM = 'urn:xmpp:mam:2';
    var NS_FORWARD = 'urn:xmpp:forward:0';
    var NS_DELAY = 'urn:xmpp:delay';
    var NS_SID = 'urn:xmpp:sid:0';
    var NS_RSM = 'http://jabber.org/protocol/rsm';
    var NS_BLOCK = 'urn:xmpp:blocking';
    var RETRY_MS = 5000;
    var ARCHIVE_PAGE = 100;
    // A message with the id and text of an earlier one from the same
    // sender is that one sent again when it claims a time this close to it
    // (a sender whose ids start again per session reuses them later).
    var REPEAT_MS = 5000;

    var server = { url: '', domain: '' };
    var conn = null;
    var me = '';
    var secret = null; // kept only while the link should be up, for a reconnect
    var handlers = {};
    var wanted = {}; // group id -> true: rooms the link should be present in
    var present = {}; // group id -> true: rooms joined on this connection
    var retryTimer = null;
    var online = false;
    var state = 'offline';
    var marks = { archive: '', rooms: {}, since: '' };
    var seen = {}; // archive ids (-> true) and sender|message ids (-> [{text, time}]) already taken
    var blocked = {};
    // Stream management of this session: stanzas handled and sent. The
    // server counts what it gets from its <enable> on, so the sent ones are
    // counted from there (`counting`), not from its answer (`enabled`).
    var sm = null;
    // Messages of this run the server has not acknowledged, by id, in order.
    var unacked = [];
    var catchingUp = 0; // archive queries under way; live messages wait
    var held = [];
    // The archives being read ('' one's own, else the room's address): a
    // live message they hold is taken from them in its place, and moves no
    // mark meanwhile.
    var reading = {};
    // Rooms whose mark the archive no longer knows: the conversation says
    // so before the first message fetched from its oldest.
    var gapIn = {};

    function lower(id) {
        return String(id || '').toLowerCase();
    }

    function call(name) {
        var fn = handlers[name];
        if (typeof fn === 'function') {
            fn.apply(null, Array.prototype.slice.call(arguments, 1));
        }
    }

    function setState(next, cause) {
        if (state !== next) {
            state = next;
            call('status', next, cause);
        }
    }

    // A refusal's cause from the server's SASL failure: its condition, and
    // its text where one condition has two causes.
    function refusalOf(failure) {
        var has = function (name) {
            return failure && failure.getElementsByTagName(name).length > 0;
        };
        if (has('account-disabled')) {
            return 'closed';
        }
        if (has('credentials-expired')) {
            var text = failure.getElementsByTagName('text');
            return text.length && /newer logins/i.test(Strophe.getText(text[0])) ? 'superseded' : 'ended';
        }
        return 'unknown';
    }

    function userJid(id) {
        return lower(id) + '@' + server.domain;
    }

    function roomJid(groupId) {
        return lower(groupId) + '@conference.' + server.domain;
    }

    function roomDomain() {
        return 'conference.' + server.domain;
    }

    function isRoom(jid) {
        return Strophe.getDomainFromJid(jid) === roomDomain() && !!Strophe.getNodeFromJid(jid);
    }

    function isPerson(jid) {
        return Strophe.getDomainFromJid(jid) === server.domain && !!Strophe.getNodeFromJid(jid);
    }

    // The text of an element as the XML parser read it (one unescape).
    function text(el) {
        if (!el) {
            return null;
        }
        var out = '';
        for (var i = 0; i < el.childNodes.length; i++) {
            var n = el.childNodes[i];
            if (n.nodeType === 3 || n.nodeType === 4) {
                out += n.nodeValue;
            }
        }
        return out;
    }

    function nsOf(el) {
        return el.namespaceURI || el.getAttribute('xmlns') || '';
    }

    // A direct child of the stanza with that name and namespace.
    function child(stanza, name, ns) {
        for (var i = 0; i < stanza.childNodes.length; i++) {
            var c = stanza.childNodes[i];
            if (c.nodeType === 1 && c.nodeName === name && (!ns || nsOf(c) === ns)) {
                return c;
            }
        }
        return null;
    }

    function two(n) {
        return (n < 10 ? '0' : '') + n;
    }

    // A delay stamp (UTC, XEP-0082) in milliseconds; NaN when it is none.
    function stampTime(stamp) {
        var m = /^(\d{4})-(\d\d)-(\d\d)T(\d\d):(\d\d):(\d\d)(?:\.\d+)?(Z|[+\-]\d\d:\d\d)$/.exec(stamp || '');
        if (!m) {
            return NaN;
        }
        var t = Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]);
        if (m[7] !== 'Z') {
            var sign = m[7].charAt(0) === '-' ? -1 : 1;
            t -= sign * (parseInt(m[7].substr(1, 2), 10) * 60 + parseInt(m[7].substr(4, 2), 10)) * 60000;
        }
        return t;
    }

    // A time (milliseconds) as local "yyyy-MM-dd hh:mm:ss".
    function localTimeOf(t) {
        var d = new Date(t);
        return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
            two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
    }

    // A time (milliseconds) as a delay stamp.
    function utcStampOf(t) {
        var d = new Date(t);
        return d.getUTCFullYear() + '-' + two(d.getUTCMonth() + 1) + '-' + two(d.getUTCDate()) + 'T' +
            two(d.getUTCHours()) + ':' + two(d.getUTCMinutes()) + ':' + two(d.getUTCSeconds()) + 'Z';
    }

    // A local "yyyy-MM-dd hh:mm:ss" in milliseconds; NaN when it is none.
    function localTimeValue(text) {
        var m = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(text || '');
        return m ? new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]).getTime() : NaN;
    }

    function keepMarks() {
        call('marks', { archive: marks.archive, rooms: marks.rooms, since: marks.since });
    }

    // --- sending, counted for stream management ---------------------------------

    function stanzaName(elem) {
        var el = elem && elem.tree ? elem.tree() : elem;
        return el ? el.nodeName : '';
    }

    function send(elem) {
        conn.send(elem);
    }

    // Every stanza of the connection is counted, Strophe's own and its
    // queries' too: the server's acknowledgements count them all.
    function countOutgoing(elem) {
        var all = elem && typeof elem.sort === 'function' ? elem : [elem];
        for (var i = 0; i < all.length; i++) {
            var name = stanzaName(all[i]);
            if (sm && sm.counting && (name === 'message' || name === 'presence' || name === 'iq')) {
                sm.sent++;
            }
        }
    }

    function requestAck() {
        if (sm && sm.enabled && !sm.asked) {
            sm.asked = true;
            setTimeout(function () {
                if (sm && sm.enabled && online) {
                    sm.asked = false;
                    conn.send($build('r', { xmlns: NS_SM }));
                }
            }, 0);
        }
    }

    // A message goes out; sent again, it carries the time it was written
    // (the peer shows it there, not at the time it finally went).
    function sendMessage(entry) {
        var msg = $msg({ to: entry.group ? roomJid(entry.to) : userJid(entry.to),
            type: entry.group ? 'groupchat' : 'chat', id: entry.id })
            .c('body').t(entry.text).up()
            .c('kind', { xmlns: NS_QK }).t(entry.kind).up();
        if (!entry.group) {
            msg.c('request', { xmlns: NS_RECEIPTS }).up();
        }
        if (entry.tries > 0) {
            msg.c('delay', { xmlns: NS_DELAY, stamp: utcStampOf(entry.written) }).up();
        }
        entry.tries++;
        entry.seq = sm && sm.counting ? sm.sent + 1 : 0;
        send(msg);
        requestAck();
    }

    function queueMessage(toId, body, kind, group) {
        var entry = { id: conn.getUniqueId('m'), to: lower(toId), text: String(body), kind: kind || 'txt',
            group: group, written: new Date().getTime(), tries: 0 };
        unacked.push(entry);
        sendMessage(entry);
        return entry.id;
    }

    // The messages an earlier run never got out, as its caller kept them.
    function unsentEntries(list) {
        var out = [];
        for (var i = 0; list && i < list.length; i++) {
            var u = list[i] || {};
            var written = localTimeValue(u.time);
            if (u.id && u.to && typeof u.text === 'string') {
                out.push({ id: String(u.id), to: lower(u.to), text: u.text, kind: u.kind || 'txt', group: !!u.group,
                    written: isNaN(written) ? new Date().getTime() : written, tries: 1 });
            }
        }
        return out;
    }

    function acknowledge(h) {
        if (!sm) {
            return;
        }
        sm.acked = h;
        var still = [];
        for (var i = 0; i < unacked.length; i++) {
            var e = unacked[i];
            if (e.seq > 0 && e.seq <= h) {
                call('sent', e.id);
            } else {
                still.push(e);
            }
        }
        unacked = still;
    }

    // A server without stream management: sent is all there is to know.
    function acknowledgeAll() {
        var all = unacked;
        unacked = [];
        for (var i = 0; i < all.length; i++) {
            call('sent', all[i].id);
        }
    }

    function onSm(el) {
        var name = el.nodeName;
        if (name === 'enabled') {
            // What went out since <enable> is counted already: nothing goes again.
            sm.enabled = true;
            if (unacked.length) {
                requestAck();
            }
        } else if (name === 'r') {
            conn.send($build('a', { xmlns: NS_SM, h: String(sm.handled) }));
        } else if (name === 'a') {
            acknowledge(parseInt(el.getAttribute('h'), 10) || 0);
        } else if (name === 'failed') {
            sm.enabled = false;
            sm.counting = false;
            acknowledgeAll();
        }
        return true;
    }

    function countIncoming(el) {
        var name = el.nodeName;
        if (sm && sm.enabled && (name === 'message' || name === 'presence' || name === 'iq')) {
            sm.handled++;
        }
        return true;
    }

    // --- rooms --------------------------------------------------------------------------

    function joinRoom(groupId) {
        if (!online || present[groupId]) {
            return;
        }
        present[groupId] = true;
        // The room's archive brings what was missed: no history here.
        send($pres({ to: roomJid(groupId) + '/' + me })
            .c('x', { xmlns: NS_MUC }).c('history', { maxstanzas: '0' }));
    }

    function leaveRoom(groupId) {
        if (online && present[groupId]) {
            send($pres({ to: roomJid(groupId) + '/' + me, type: 'unavailable' }));
        }
        delete present[groupId];
    }

    // --- incoming messages --------------------------------------------------------------

    function sendReceipt(to, id) {
        if (online && id) {
            send($msg({ to: to, id: conn.getUniqueId('r') })
                .c('received', { xmlns: NS_RECEIPTS, id: id }));
        }
    }

    // A position notice as the group's room writes it from what the
    // platform accepted; null for any other message.
    function noticeOf(stanza) {
        var n = child(stanza, 'notice', NS_QK);
        if (!n) {
            return null;
        }
        return { id: n.getAttribute('id') || '', sender: lower(n.getAttribute('sender')),
            position: n.getAttribute('position') || '', recruitNum: n.getAttribute('recruitNum') || '',
            district: n.getAttribute('district') || '', date: n.getAttribute('date') || '',
            content: n.getAttribute('content') || '' };
    }

    // When a message was written, as local text ('' when nothing says so):
    // its delay stamps (the server's for a message it kept, the sender's for
    // one sent again) are claims, taken up to `bound`, the time the server
    // archived it or else the time it arrived here; never later.
    function writtenAt(stanza, bound) {
        var t = NaN;
        var delays = stanza.childNodes;
        for (var i = 0; i < delays.length; i++) {
            var d = delays[i];
            if (d.nodeType === 1 && d.nodeName === 'delay' && nsOf(d) === NS_DELAY) {
                var claimed = stampTime(d.getAttribute('stamp'));
                if (!isNaN(claimed) && !(claimed >= t)) {
                    t = claimed;
                }
            }
        }
        if (isNaN(t)) {
            t = bound;
        } else if (!isNaN(bound) && t > bound) {
            t = bound;
        }
        return isNaN(t) ? '' : localTimeOf(t);
    }

    // Handles one message, live or from an archive. `archived` is the
    // archive's id and `stamp` its delay stamp for a fetched one.
    function take(stanza, archived, stamp, fromArchive) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type') || 'normal';
        var msgId = stanza.getAttribute('id') || '';
        var dated = !!child(stanza, 'delay', NS_DELAY);
        stamp = writtenAt(stanza, fromArchive ? stampTime(stamp) : (dated ? new Date().getTime() : NaN));
        if (type === 'error') {
            // The server's answer to a message it will not hand on: sending
            // it again would not help.
            if (!fromArchive && msgId) {
                call('refused', msgId);
            }
            return;
        }
        // The server's id of a live message (by this user's archive or the room's).
        var sid = archived || '';
        var inRoomArchive = false; // the id is the room's, not the user's archive's
        if (!sid) {
            var ids = stanza.getElementsByTagName('stanza-id');
            for (var k = 0; k < ids.length; k++) {
                var by = ids[k].getAttribute('by') || '';
                if (nsOf(ids[k]) !== NS_SID) {
                    continue;
                }
                if (by === userJid(me)) {
                    sid = ids[k].getAttribute('id') || '';
                } else if (type === 'groupchat' && isRoom(from) && by === Strophe.getBareJidFromJid(from)) {
                    sid = ids[k].getAttribute('id') || '';
                    inRoomArchive = true;
                }
            }
        }
        // The archive that holds it, while that archive is read: it comes
        // from there, in its place and with the archive's time.
        var archive = inRoomArchive ? Strophe.getBareJidFromJid(from) : '';
        if (sid && !fromArchive && reading.hasOwnProperty(archive) &&
                !(inRoomArchive && lower(Strophe.getResourceFromJid(from)) === me)) {
            return;
        }
        if (sid) {
            if (seen['a:' + sid]) {
                return;
            }
            seen['a:' + sid] = true;
        }
        // Live messages without a time of their own wait behind the archive.
        var wait = !fromArchive && !dated;
        var how = { wait: wait, serverId: sid, archived: fromArchive };
        if (isRoom(from)) {
            takeFromRoom(stanza, from, type, msgId, stamp, fromArchive, how);
        } else if (isPerson(from)) {
            takeFromPerson(stanza, from, type, msgId, stamp, how);
        }
        if (sid && !fromArchive) {
            var moveMark = function () {
                if (inRoomArchive) {
                    marks.rooms[Strophe.getNodeFromJid(from)] = sid;
                } else {
                    marks.archive = sid;
                }
                keepMarks();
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
        var nick = lower(Strophe.getResourceFromJid(from));
        var x = child(stanza, 'x', NS_MUC_USER);
        if (!nick && x) {
            // The room's word on the user's membership. A member's invitation
            // (relayed by the room with the member's own text) says nothing.
            var item = child(x, 'item', NS_MUC_USER);
            if (!item || child(x, 'invite', NS_MUC_USER) ||
                lower(Strophe.getNodeFromJid(item.getAttribute('jid') || '')) !== me) {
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
                call('groupJoined', groupId);
            }
            return;
        }
        var body = text(child(stanza, 'body', null));
        if (type !== 'groupchat' || body === null) {
            return; // subjects, private room messages, chat states
        }
        if (!nick) {
            // The room's own message: a position notice the platform accepted.
            var posted = noticeOf(stanza);
            if (posted && posted.sender && posted.sender !== me) {
                handOn({ id: posted.id || msgId, from: posted.sender, to: groupId, group: true, text: body,
                    kind: 'notice', stamp: stamp, notice: posted }, how);
            }
            return;
        }
        if (nick === me) {
            // The room's copy of one's own message: the room has it (an
            // archived one is in the history already).
            if (!fromArchive && msgId) {
                call('delivered', msgId);
            }
            return;
        }
        // A member's message is what the member wrote: no card, whatever it holds.
        if (isRepeat(nick, msgId, body, stamp)) {
            return;
        }
        handOn({ id: msgId, from: nick, to: groupId, group: true, text: body, kind: kindOf(stanza),
            stamp: stamp, notice: null }, how);
    }

    // The kind a person or member gave a message; a notice is the room's
    // alone, and a gap this link's own line.
    function kindOf(stanza) {
        var kind = text(child(stanza, 'kind', NS_QK)) || 'txt';
        return kind === 'notice' || kind === 'gap' ? 'txt' : kind;
    }

    function takeFromPerson(stanza, from, type, msgId, stamp, how) {
        var who = lower(Strophe.getNodeFromJid(from));
        if (blocked[who]) {
            return;
        }
        // A hint to look at the friend list again (the platform's list is
        // what counts; the hint changes nothing by itself).
        if (child(stanza, 'friends-changed', NS_QK)) {
            call('friendRemoved', who);
            return;
        }
        var received = child(stanza, 'received', NS_RECEIPTS);
        if (received) {
            call('delivered', received.getAttribute('id') || '');
            return;
        }
        var body = text(child(stanza, 'body', null));
        if (body === null || (type !== 'chat' && type !== 'normal')) {
            return;
        }
        if (who === me) {
            return; // one's own message, as the archive keeps it
        }
        if (isRepeat(who, msgId, body, stamp)) {
            return; // sent again by a sender that missed the acknowledgement
        }
        // A person's message is plain text: no card, whatever it holds.
        handOn({ id: msgId, from: who, to: me, group: false, text: body, kind: kindOf(stanza), stamp: stamp,
            notice: null }, how);
        if (child(stanza, 'request', NS_RECEIPTS)) {
            sendReceipt(from, msgId);
        }
    }

    // Whether the sender's message with this id and text came already with
    // a time close to this one's (sent again: it missed the acknowledgement);
    // notes it when not.
    function isRepeat(who, msgId, body, stamp) {
        if (!msgId) {
            return false;
        }
        var key = 'm:' + who + '|' + msgId;
        var t = localTimeValue(stamp);
        if (isNaN(t)) {
            t = new Date().getTime();
        }
        var earlier = seen[key] || [];
        for (var i = 0; i < earlier.length; i++) {
            if (earlier[i].text === body && Math.abs(earlier[i].time - t) <= REPEAT_MS) {
                return true;
            }
        }
        earlier.push({ text: body, time: t });
        seen[key] = earlier;
        return false;
    }

    // Live messages wait while the archive is read, so the order holds.
    function handOn(m, how) {
        m.serverId = how.serverId || '';
        m.archived = !!how.archived;
        if (catchingUp > 0 && how.wait) {
            how.held = { m: m, then: null };
            held.push(how.held);
        } else {
            call('message', m);
        }
    }

    function handOnHeld() {
        var all = held;
        held = [];
        for (var i = 0; i < all.length; i++) {
            call('message', all[i].m);
            if (all[i].then) {
                all[i].then();
            }
        }
    }

    function releaseHeld() {
        if (catchingUp <= 0) {
            handOnHeld();
        }
    }

    function removedFrom(groupId) {
        // The room says so twice (its presence and its message): told once.
        if (!wanted[groupId] && !present[groupId]) {
            return;
        }
        delete wanted[groupId];
        delete present[groupId];
        call('groupLeft', groupId);
    }

    function onMessage(stanza) {
        var from = stanza.getAttribute('from') || '';
        var result = child(stanza, 'result', NS_MAM);
        if (result) {
            // An archive's answer comes from one's own archive or a room.
            var bare = Strophe.getBareJidFromJid(from);
            if (from && bare !== userJid(me) && !isRoom(bare)) {
                return true;
            }
            var fwd = child(result, 'forwarded', NS_FORWARD);
            var inner = fwd ? child(fwd, 'message', null) : null;
            var delay = fwd ? child(fwd, 'delay', NS_DELAY) : null;
            if (inner) {
                if (!inner.getAttribute('from') && isRoom(bare)) {
                    inner.setAttribute('from', bare);
                }
                var archiveId = result.getAttribute('id') || '';
                var archiveStamp = delay ? delay.getAttribute('stamp') : '';
                if (gapIn[bare]) {
                    sayGap(bare, archiveStamp);
                }
                take(inner, archiveId, archiveStamp, true);
            }
            return true;
        }
        take(stanza, '', '', false);
        return true;
    }

    // --- the archive ----------------------------------------------------------------------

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
        delete gapIn[room];
        var t = stampTime(stamp);
        handOn({ id: '', from: '', to: Strophe.getNodeFromJid(room), group: true,
            text: '更早的群消息已不在服务器上，无法再收取', kind: 'gap',
            stamp: localTimeOf(isNaN(t) ? new Date().getTime() : t), notice: null }, { archived: true });
    }

    function itemNotFound(reply) {
        return !!reply && reply.getElementsByTagName('item-not-found').length > 0;
    }

    // Fetches an archive (one's own, or a room's when `room` is given)
    // page by page to its end: after the mark, or without one since this
    // client's first login (a new group's first messages, not years of
    // history). Each page is handed on before `keep` moves the mark over
    // it, so the mark never passes a message that was not taken. A mark
    // the archive no longer knows (older than what it keeps) reads from its
    // oldest message.
    function catchUp(room, mark, keep) {
        var key = room || '';
        var c = conn;
        var tries = 0;
        catchingUp++;
        // Read after a mark, the archive holds every live message that comes
        // meanwhile; read from a time, it may not (one kept from before).
        var covers = !!mark;
        if (covers) {
            reading[key] = (reading[key] || 0) + 1;
        }
        function finish() {
            if (c !== conn || !online) {
                return; // the connection went: its catch-ups count no more
            }
            catchingUp--;
            if (covers && --reading[key] <= 0) {
                delete reading[key];
            }
            if (room && gapIn[room]) {
                sayGap(room, '');
            }
            releaseHeld();
        }
        function ask(after) {
            var qid = c.getUniqueId('mam');
            var iq = $iq({ type: 'set', to: room || undefined }).c('query', { xmlns: NS_MAM, queryid: qid });
            if (!after) {
                iq.c('x', { xmlns: 'jabber:x:data', type: 'submit' })
                    .c('field', { 'var': 'FORM_TYPE', type: 'hidden' }).c('value').t(NS_MAM).up().up()
                    .c('field', { 'var': 'start' }).c('value').t(marks.since).up().up().up();
            }
            iq.c('set', { xmlns: NS_RSM }).c('max').t(String(ARCHIVE_PAGE)).up();
            if (after) {
                iq.c('after').t(after);
            }
            c.sendIQ(iq, function (reply) {
                if (c !== conn || !online) {
                    return;
                }
                var fin = reply.getElementsByTagName('fin')[0];
                var lastEl = fin ? fin.getElementsByTagName('last')[0] : null;
                var last = lastEl ? text(lastEl) : '';
                var complete = !fin || fin.getAttribute('complete') === 'true';
                tries = 0;
                if (last) {
                    keep(last);
                }
                if (last && !complete) {
                    ask(last);
                } else {
                    finish();
                }
            }, function (reply) {
                if (c !== conn || !online) {
                    return;
                }
                if (after && after === mark && itemNotFound(reply)) {
                    if (room) {
                        gapIn[room] = true;
                    }
                    ask('');
                } else if (++tries < 3) {
                    ask(after); // a page that did not come: asked again
                } else {
                    finish();
                }
            }, 30000);
        }
        ask(mark);
    }

    function catchUpRoom(groupId) {
        catchUp(roomJid(groupId), marks.rooms[groupId] || '', function (last) {
            marks.rooms[groupId] = last;
            keepMarks();
        });
    }

    // --- presence ---------------------------------------------------------------------

    function onPresence(stanza) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type');
        if (isRoom(from)) {
            var groupId = Strophe.getNodeFromJid(from);
            if (lower(Strophe.getResourceFromJid(from)) !== me) {
                return true;
            }
            if (type === 'error') {
                delete present[groupId];
            } else if (type === 'unavailable') {
                var x = child(stanza, 'x', NS_MUC_USER);
                var codes = x ? x.getElementsByTagName('status') : [];
                for (var i = 0; i < codes.length; i++) {
                    var code = codes[i].getAttribute('code');
                    if (code === '321' || code === '307' || code === '301' || code === '322') {
                        removedFrom(groupId);
                    }
                }
                delete present[groupId];
            } else if (present[groupId] !== 'in') {
                present[groupId] = 'in';
                call('groupPresent', groupId); // in the room: its messages arrive from now on
                catchUpRoom(groupId);
            }
            return true;
        }
        if (!isPerson(from) || blocked[lower(Strophe.getNodeFromJid(from))]) {
            return true;
        }
        if (type === 'subscribe') {
            call('friendRequest', Strophe.getNodeFromJid(from));
        } else if (type === 'subscribed') {
            call('friendAccepted', Strophe.getNodeFromJid(from));
        } else if (type === 'unsubscribe' || type === 'unsubscribed') {
            call('friendRemoved', Strophe.getNodeFromJid(from));
        }
        return true;
    }

    // --- the connection -----------------------------------------------------------------

    function scheduleRetry() {
        if (retryTimer || secret === null) {
            return;
        }
        setState('retrying');
        retryTimer = setTimeout(function () {
            retryTimer = null;
            if (secret !== null) {
                open();
            }
        }, RETRY_MS);
    }

    function lost() {
        online = false;
        present = {};
        sm = null;
        catchingUp = 0;
        reading = {};
        gapIn = {};
        handOnHeld();
        // What the server never acknowledged is not sent yet.
        for (var i = 0; i < unacked.length; i++) {
            call('failed', unacked[i].id);
        }
    }

    function onConnected() {
        online = true;
        present = {};
        sm = { counting: false, enabled: false, handled: 0, sent: 0, acked: 0, asked: false };
        conn.addHandler(countIncoming);
        conn.addHandler(onSm, NS_SM);
        conn.addHandler(onMessage, null, 'message');
        conn.addHandler(onPresence, null, 'presence');
        send($build('enable', { xmlns: NS_SM }));
        sm.counting = true;
        // What an earlier session's server never acknowledged goes again,
        // first, and once: a copy it did take is dropped by the receiver. A
        // group's message needs the user in its room first.
        for (var g = 0; g < unacked.length; g++) {
            if (unacked[g].group) {
                joinRoom(unacked[g].to);
            }
        }
        for (var i = 0; i < unacked.length; i++) {
            sendMessage(unacked[i]);
        }
        // The roster makes the server pass on the answers to friend requests.
        conn.sendIQ($iq({ type: 'get' }).c('query', { xmlns: Strophe.NS.ROSTER }));
        // The presence that brings the messages and requests kept while
        // offline (the server keeps them back from a client that asked its
        // archive first), then the archive: what a session that went away
        // unnoticed took (copies of what came already are dropped).
        send($pres());
        catchUp('', marks.archive, function (last) {
            marks.archive = last;
            keepMarks();
        });
        for (var id in wanted) {
            if (wanted.hasOwnProperty(id)) {
                joinRoom(id);
            }
        }
        setState('online');
    }

    function onStatus(status, failure) {
        var S = Strophe.Status;
        if (status === S.CONNECTED) {
            onConnected();
        } else if (status === S.AUTHFAIL) {
            lost();
            secret = null; // a wrong credential stays wrong
            setState('refused', refusalOf(failure));
        } else if (status === S.CONNFAIL || status === S.DISCONNECTED) {
            var was = online;
            lost();
            if (secret !== null) {
                scheduleRetry();
            } else if (was || status === S.DISCONNECTED) {
                setState('offline');
            }
        }
    }

    // Strophe runs its idle cycle ten times a second for as long as it is
    // connected, and nearly every run finds nothing to do: it only wakes
    // the window's thread. While the one waiting request is out and
    // nothing waits to be sent, the next run comes after quietIdleMs (or
    // when a timed handler is due), which still notices a request that
    // hangs long before its time-out; an answer that arrives brings the
    // cycle back at once, so the next request leaves as soon as before.
    var quietIdleMs = 2000;

    function quietFor(c) {
        var bosh = c._proto;
        if (!c.connected || !c.authenticated || c.disconnecting || c.paused || !bosh || !bosh._requests ||
                bosh._requests.length !== 1 || c._data.length || c.addTimeds.length || c.removeTimeds.length) {
            return 0;
        }
        var wait = quietIdleMs;
        var now = new Date().getTime();
        for (var i = 0; i < c.timedHandlers.length; i++) {
            var h = c.timedHandlers[i];
            wait = Math.min(wait, h.lastCalled + h.period - now);
        }
        return wait;
    }

    function easeIdleCycle(c) {
        var idle = c._onIdle;
        var again = function () {
            c._onIdle();
        };
        c._onIdle = function () {
            var r = idle.apply(c, arguments);
            var wait = quietFor(c);
            if (wait > 100) {
                clearTimeout(c._idleTimeout);
                c._idleTimeout = setTimeout(again, wait);
            }
            return r;
        };
        var received = c._dataRecv;
        c._dataRecv = function () {
            var r = received.apply(c, arguments);
            if (c.connected) {
                clearTimeout(c._idleTimeout);
                c._idleTimeout = setTimeout(again, 100);
            }
            return r;
        };
    }

    function open() {
        if (!server.url || !server.domain || !me) {
            setState('offline');
            return;
        }
        var c = new Strophe.Connection(server.url);
        easeIdleCycle(c);
        // Give up on a dead server in seconds, not minutes: the link
        // reconnects by itself and says so meanwhile.
        c.maxRetries = 2;
        var hitError = c._proto._hitError;
        c._proto._hitError = function () {
            if (c === conn && online) {
                setState('unstable');
            }
            return hitError.apply(this, arguments);
        };
        c.xmlInput = function () {
            if (c === conn && online && state === 'unstable') {
                setState('online');
            }
        };
        var queueSend = c.send;
        c.send = function (elem) {
            if (c === conn) {
                countOutgoing(elem);
            }
            return queueSend.apply(c, arguments);
        };
        // Strophe drops the failure's element: it is kept for the cause.
        var failure = null;
        var saslFailed = c._sasl_failure_cb;
        c._sasl_failure_cb = function (elem) {
            failure = elem || null;
            return saslFailed.apply(c, arguments);
        };
        conn = c;
        setState('connecting');
        c.connect(userJid(me), secret, function (status) {
            if (c === conn) {
                // A connection given up reports nothing more.
                onStatus(status, status === Strophe.Status.AUTHFAIL ? failure : null);
            }
        });
    }

    // The request that ends the session at the server ('' when there is
    // none): Strophe's own requests end here, and one it was about to send
    // again later finds a request that does nothing. The server then ends
    // the session at once, and messages for the user wait for the next
    // login.
    function terminateBody(c) {
        var bosh = c._proto;
        var sid = bosh && bosh.sid;
        if (!sid) {
            c.reset();
            return '';
        }
        var body = '<body xmlns=\'http://jabber.org/protocol/httpbind\' rid=\'' + bosh.rid + '\' sid=\'' +
            sid + '\' type=\'terminate\'><presence xmlns=\'jabber:client\' type=\'unavailable\'/></body>';
        bosh.rid++;
        var idle = { send: function () {}, abort: function () {}, setRequestHeader: function () {},
            open: function () {} };
        var reqs = bosh._requests || [];
        for (var i = 0; i < reqs.length; i++) {
            var x = reqs[i].xhr;
            reqs[i].xhr = idle;
            if (x) {
                x.onreadystatechange = function () {};
                x.abort();
            }
        }
        c.reset();
        return body;
    }

    // Ends the session with a request of its own: Strophe's would wait for
    // a free request slot. `sync` when the page is about to go: the request
    // leaves before this returns.
    function endSession(c, sync) {
        var body = terminateBody(c);
        if (!body) {
            return;
        }
        try {
            var xhr = new XMLHttpRequest();
            xhr.open('POST', server.url, !sync);
            xhr.setRequestHeader('Content-Type', 'text/xml; charset=utf-8');
            xhr.send(body);
        } catch (e) {
            // The server is gone already: it ends the session itself.
        }
    }

    // Ends the link; `how` is 'sync' when the page is about to go, and
    // 'handOver' when the caller sends the request that ends the session
    // (returned; '' when none).
    function close(how) {
        secret = null;
        if (retryTimer) {
            clearTimeout(retryTimer);
            retryTimer = null;
        }
        var body = '';
        if (conn) {
            var old = conn;
            conn = null;
            lost();
            if (how === 'handOver') {
                body = terminateBody(old);
            } else {
                endSession(old, how === 'sync');
            }
        }
        setState('offline');
        return body;
    }

    // Strophe sends a request it retries from a timer, by which time it may
    // have given that request up (aborted): the send then throws. Nothing
    // is lost by ignoring it; the request's time-out brings the retry.
    (function () {
        var newXHR = Strophe.Request.prototype._newXHR;
        Strophe.Request.prototype._newXHR = function () {
            var xhr = newXHR.apply(this, arguments);
            var realSend = xhr.send;
            xhr.send = function () {
                try {
                    return realSend.apply(xhr, arguments);
                } catch (e) {
                    return undefined;
                }
            };
            return xhr;
        };
    }());

    window.addEventListener('unload', function () {
        close('sync');
    }, false);

    return {
        setServer: function (url, domain) {
            server.url = String(url || '');
            server.domain = lower(domain);
        },

        connect: function (accountId, credential, on, kept, unsent) {
            this.disconnect();
            handlers = on || {};
            me = lower(accountId);
            secret = String(credential || '');
            marks = { archive: (kept && kept.archive) || '', rooms: (kept && kept.rooms) || {},
                since: (kept && kept.since) || '' };
            if (!marks.since) {
                // The first login of this client: archives count from now.
                marks.since = utcNextSecond();
                keepMarks();
            }
            seen = {};
            unacked = unsentEntries(unsent);
            open();
        },

        // Ends the session; `sync` when the page is about to go.
        disconnect: function (sync) {
            close(sync ? 'sync' : '');
        },

        // Ends the link and hands over the request that ends the session at
        // the server (its body, for the server's address; '' when there is
        // no session), for a caller that sends it within a time of its own.
        endRequest: function () {
            return close('handOver');
        },

        isOnline: function () {
            return online;
        },

        state: function () {
            return state;
        },

        me: function () {
            return me;
        },

        // The id of the message, or '' when it was not sent.
        sendChat: function (toId, body, kind) {
            if (!online || !toId) {
                return '';
            }
            return queueMessage(toId, body, kind, false, null);
        },

        // The rooms to be present in: joins the new ones, leaves the others.
        setGroups: function (ids) {
            var next = {};
            for (var i = 0; i < ids.length; i++) {
                if (ids[i]) {
                    next[lower(ids[i])] = true;
                }
            }
            for (var id in wanted) {
                if (wanted.hasOwnProperty(id) && !next[id]) {
                    leaveRoom(id);
                }
            }
            wanted = next;
            for (var add in wanted) {
                if (wanted.hasOwnProperty(add)) {
                    joinRoom(add);
                }
            }
        },

        isGroupWanted: function (groupId) {
            return wanted.hasOwnProperty(lower(groupId));
        },

        isGroupPresent: function (groupId) {
            return present[lower(groupId)] === 'in';
        },

        // The id of the message, or '' when it was not sent.
        sendGroup: function (groupId, body, kind) {
            var id = lower(groupId);
            if (!online || !id) {
                return '';
            }
            wanted[id] = true;
            joinRoom(id);
            return queueMessage(id, body, kind, true);
        },

        requestFriend: function (id) {
            if (online && id) {
                send($pres({ to: userJid(id), type: 'subscribe' }));
            }
        },

        acceptFriend: function (id) {
            if (online && id) {
                send($pres({ to: userJid(id), type: 'subscribed' }));
            }
        },

        rejectFriend: function (id) {
            if (online && id) {
                send($pres({ to: userJid(id), type: 'unsubscribed' }));
            }
        },

        removeFriend: function (id) {
            if (!online || !id) {
                return;
            }
            send($pres({ to: userJid(id), type: 'unsubscribe' }));
            send($pres({ to: userJid(id), type: 'unsubscribed' }));
            send($msg({ to: userJid(id), type: 'headline' }).c('friends-changed', { xmlns: NS_QK }));
            conn.sendIQ($iq({ type: 'set' }).c('query', { xmlns: Strophe.NS.ROSTER })
                .c('item', { jid: userJid(id), subscription: 'remove' }));
        },

        // The people whose messages and requests are dropped here; the
        // server's block list gets the new ones (XEP-0191).
        setBlocked: function (ids) {
            blocked = {};
            for (var i = 0; i < ids.length; i++) {
                if (ids[i]) {
                    blocked[lower(ids[i])] = true;
                }
            }
        },

        block: function (id) {
            if (!id) {
                return false;
            }
            blocked[lower(id)] = true;
            if (!online) {
                return false;
            }
            conn.sendIQ($iq({ type: 'set' }).c('block', { xmlns: NS_BLOCK }).c('item', { jid: userJid(id) }));
            return true;
        },

        // Asks the group's room to look at the platform's member list again
        // (an XEP-0045 mediated invitation, which the room checks against
        // that list): the room then tells each member the platform added.
        inviteToGroup: function (groupId, memberIds) {
            if (!online || !groupId) {
                return false;
            }
            var any = false;
            for (var i = 0; i < memberIds.length; i++) {
                if (memberIds[i] && lower(memberIds[i]) !== me) {
                    // One invitation a message: the room takes the first only.
                    send($msg({ to: roomJid(groupId) }).c('x', { xmlns: NS_MUC_USER })
                        .c('invite', { to: userJid(memberIds[i]) }));
                    any = true;
                }
            }
            return any;
        }
    };
}());
