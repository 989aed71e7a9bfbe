/*
 * The chat link's send queue (after chatLink-base.js): messages go out in
 * order and are counted for stream management (XEP-0198), so the server's
 * acknowledgements tell which it has; what it never acknowledged goes
 * again on the next session, dated with the time it was written. Delivery
 * receipts (XEP-0184) go out from here too.
 */
chatLinkParts.send = (function (P) {
    'use strict';

    var B = P.base;
    var L = B.L;
    var NS = B.NS;

    // Connections in a row that ended while a message was on its way alone,
    // before the server acknowledged it: at this many the message is set
    // aside, so one the server cannot take holds up none after it.
    var DROPS_TO_SET_ASIDE = 2;

    // How many of the messages sent last keep the address they went to:
    // a refusal of one comes from there (it may come long after the
    // server's acknowledgement).
    var ADDRESSES_KEPT = 2000;

    // The text without the characters XML 1.0 forbids (controls other than
    // tab and line breaks, U+FFFE, U+FFFF, lone surrogates): a stanza that
    // holds one is not well-formed, and the server ends the connection.
    function cleanText(text) {
        var s = String(text === null || text === undefined ? '' : text);
        var out = '';
        for (var i = 0; i < s.length; i++) {
            var c = s.charCodeAt(i);
            if (c >= 0xD800 && c <= 0xDBFF) {
                var next = i + 1 < s.length ? s.charCodeAt(i + 1) : 0;
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    out += s.charAt(i) + s.charAt(i + 1);
                    i++;
                }
            } else if (!(c < 0x20 && c !== 0x09 && c !== 0x0A && c !== 0x0D) && c !== 0xFFFE && c !== 0xFFFF &&
                    !(c >= 0xDC00 && c <= 0xDFFF)) {
                out += s.charAt(i);
            }
        }
        return out;
    }

    function stanzaName(elem) {
        var el = elem && elem.tree ? elem.tree() : elem;
        return el ? el.nodeName : '';
    }

    function send(elem) {
        L.conn.send(elem);
    }

    // Every stanza of the connection is counted, Strophe's own and its
    // queries' too: the server's acknowledgements count them all.
    function countOutgoing(elem) {
        var all = elem && typeof elem.sort === 'function' ? elem : [elem];
        for (var i = 0; i < all.length; i++) {
            var name = stanzaName(all[i]);
            if (L.sm && L.sm.counting && (name === 'message' || name === 'presence' || name === 'iq')) {
                L.sm.sent++;
            }
        }
    }

    function requestAck() {
        var sm = L.sm;
        if (sm && sm.enabled && !sm.asked) {
            sm.asked = true;
            setTimeout(function () {
                if (L.sm && L.sm.enabled && L.online) {
                    L.sm.asked = false;
                    L.conn.send($build('r', { xmlns: NS.SM }));
                }
            }, 0);
        }
    }

    // A message goes out; sent again, it carries the time it was written
    // (the peer shows it there, not at the time it finally went).
    function sendMessage(entry) {
        var msg = $msg({ to: entry.group ? B.roomJid(entry.to) : B.userJid(entry.to),
            type: entry.group ? 'groupchat' : 'chat', id: entry.id })
            .c('body').t(entry.text).up()
            .c('kind', { xmlns: NS.QK }).t(entry.kind).up();
        if (!entry.group) {
            msg.c('request', { xmlns: NS.RECEIPTS }).up();
        }
        if (entry.tries > 0) {
            msg.c('delay', { xmlns: NS.DELAY, stamp: B.utcStampOf(entry.written) }).up();
        }
        entry.tries++;
        entry.sentAt = new Date().getTime();
        // From now on the server may have it, whatever becomes of the connection.
        entry.wentOut = true;
        keepAddress(entry);
        entry.seq = L.sm && L.sm.counting ? L.sm.sent + 1 : 0;
        send(msg);
        requestAck();
    }

    function keepAddress(entry) {
        if (!L.sentTo.hasOwnProperty(entry.id)) {
            L.sentOrder.push(entry.id);
            while (L.sentOrder.length > ADDRESSES_KEPT) {
                delete L.sentTo[L.sentOrder.shift()];
            }
        }
        L.sentTo[entry.id] = entry.group ? B.roomJid(entry.to) : B.userJid(entry.to);
    }

    // Whether this is the server's word, from where the message went, that
    // it will not hand the message on: only then is it refused. Refused,
    // it waits for no acknowledgement and is never sent again.
    function takeRefusal(msgId, from) {
        if (!L.sentTo.hasOwnProperty(msgId) || L.sentTo[msgId] !== B.lower(Strophe.getBareJidFromJid(from))) {
            return false;
        }
        for (var i = 0; i < L.unacked.length; i++) {
            if (L.unacked[i].id === msgId) {
                L.unacked.splice(i, 1);
                if (!L.unacked.length) {
                    L.oneByOne = false;
                }
                pump();
                break;
            }
        }
        return true;
    }

    // Sends what waits and may go now: all of it, or after a connection
    // that ended with messages on the way, the next one once the server
    // has the one before.
    function pump() {
        if (!L.online) {
            return;
        }
        for (var i = 0; i < L.unacked.length; i++) {
            var e = L.unacked[i];
            if (e.sentAt) {
                if (L.oneByOne) {
                    return;
                }
                continue;
            }
            sendMessage(e);
            if (L.oneByOne) {
                return;
            }
        }
    }

    // The id of the message; '' when it is longer than the bound (it never goes).
    function queueMessage(toId, body, kind, group) {
        var text = cleanText(body);
        if (B.charCount(text) > B.MAX_CHARS) {
            return '';
        }
        var entry = { id: L.conn.getUniqueId('m'), to: B.lower(toId), text: text, kind: kind || 'txt',
            group: group, written: B.nowTime(), tries: 0, drops: 0, sentAt: 0 };
        L.unacked.push(entry);
        pump();
        return entry.id;
    }

    // A message set aside after it was on its way (the server may have it)
    // goes again as that message, with its id, so that the receiver drops a
    // copy it has already; '' when it cannot go (longer than the bound).
    function requeueMessage(msgId, toId, body, kind, group, time) {
        for (var i = 0; i < L.unacked.length; i++) {
            if (L.unacked[i].id === msgId) {
                return msgId;
            }
        }
        var text = cleanText(body);
        if (B.charCount(text) > B.MAX_CHARS) {
            return '';
        }
        var written = B.localTimeValue(time);
        L.unacked.push({ id: msgId, to: B.lower(toId), text: text, kind: kind || 'txt', group: group,
            written: isNaN(written) ? B.nowTime() : written, tries: 1, drops: 0, sentAt: 0, wentOut: true });
        pump();
        return msgId;
    }

    // The messages an earlier run never got out, as its caller kept them.
    // One longer than the bound (kept by an older client) never goes: it
    // is set aside at once, and the rest go.
    function unsentEntries(list) {
        var out = [];
        var tooLong = [];
        for (var i = 0; list && i < list.length; i++) {
            var u = list[i] || {};
            var written = B.localTimeValue(u.time);
            if (u.id && u.to && typeof u.text === 'string') {
                var text = cleanText(u.text);
                if (B.charCount(text) > B.MAX_CHARS) {
                    tooLong.push(String(u.id));
                    continue;
                }
                // An earlier run may have got it out before its acknowledgement.
                out.push({ id: String(u.id), to: B.lower(u.to), text: text, kind: u.kind || 'txt',
                    group: !!u.group, written: isNaN(written) ? B.nowTime() : written, tries: 1,
                    drops: 0, sentAt: 0, wentOut: true });
            }
        }
        if (tooLong.length) {
            setTimeout(function () {
                for (var k = 0; k < tooLong.length; k++) {
                    B.call('setAside', tooLong[k], 'tooLong');
                }
            }, 0);
        }
        return out;
    }

    function acknowledge(h) {
        if (!L.sm) {
            return;
        }
        L.sm.acked = h;
        var still = [];
        for (var i = 0; i < L.unacked.length; i++) {
            var e = L.unacked[i];
            if (e.seq > 0 && e.seq <= h) {
                B.call('sent', e.id, takenAt(e));
            } else {
                still.push(e);
            }
        }
        L.unacked = still;
        if (!still.length) {
            L.oneByOne = false;
        }
        pump();
    }

    // A server without stream management: sent is all there is to know.
    function acknowledgeAll() {
        var all = L.unacked;
        L.unacked = [];
        L.oneByOne = false;
        for (var i = 0; i < all.length; i++) {
            B.call('sent', all[i].id, takenAt(all[i]));
        }
    }

    // The server's word of when it took a message to a person (it comes
    // before its acknowledgement). The first copy's time stands: the
    // receiver keeps that copy and drops any later one.
    function noteTaken(msgId, t) {
        for (var i = 0; i < L.unacked.length; i++) {
            var e = L.unacked[i];
            if (e.id === msgId && !e.group && !e.takenAt) {
                e.takenAt = t;
            }
        }
    }

    // The platform's wall time the server took the message at; '' when
    // the server did not say.
    function takenAt(entry) {
        return entry && entry.takenAt ? B.localTimeOf(entry.takenAt) : '';
    }

    function takenAtOf(msgId) {
        for (var i = 0; i < L.unacked.length; i++) {
            if (L.unacked[i].id === msgId) {
                return takenAt(L.unacked[i]);
            }
        }
        return '';
    }

    function onSm(el) {
        var name = el.nodeName;
        var sm = L.sm;
        if (!sm) {
            return true;
        }
        if (name === 'enabled') {
            // What went out since <enable> is counted already: nothing goes again.
            sm.enabled = true;
            if (L.unacked.length) {
                requestAck();
            }
        } else if (name === 'r') {
            L.conn.send($build('a', { xmlns: NS.SM, h: String(sm.handled) }));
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
        if (L.sm && L.sm.enabled && (name === 'message' || name === 'presence' || name === 'iq')) {
            L.sm.handled++;
        }
        return true;
    }

    // Sends what an earlier session's server never acknowledged, first and
    // once: a copy it did take is dropped by the receiver.
    function resendUnacked() {
        for (var i = 0; i < L.unacked.length; i++) {
            L.unacked[i].sentAt = 0;
        }
        pump();
    }

    // The connection went: what the server never acknowledged goes again.
    // One that went out may be at the server already (its acknowledgement
    // went with the connection): it is told as not known ('unsure'), not
    // as failed; sent again with its id, a copy the receiver has is
    // dropped there. `dropped`: the server or the network ended it. Only
    // a message that was on its way alone can have ended it: one that did
    // so on connections in a row is set aside, and the queue goes on
    // without it. With several on the way, none is blamed; they go one at
    // a time from the next connection on, so the one the server cannot
    // take is found and the others go.
    function failUnacked(dropped) {
        var onTheWay = [];
        for (var i = 0; i < L.unacked.length; i++) {
            if (L.unacked[i].sentAt) {
                onTheWay.push(L.unacked[i]);
            }
        }
        if (dropped && onTheWay.length) {
            L.oneByOne = true;
        }
        if (dropped && onTheWay.length === 1 && ++onTheWay[0].drops >= DROPS_TO_SET_ASIDE) {
            L.unacked.splice(L.unacked.indexOf(onTheWay[0]), 1);
            B.call('setAside', onTheWay[0].id, 'server');
        }
        for (var k = 0; k < L.unacked.length; k++) {
            L.unacked[k].sentAt = 0;
            B.call('failed', L.unacked[k].id, L.unacked[k].wentOut ? 'unsure' : '');
        }
    }

    function sendReceipt(to, id) {
        if (L.online && id) {
            send($msg({ to: to, id: L.conn.getUniqueId('r') })
                .c('received', { xmlns: NS.RECEIPTS, id: id }));
        }
    }

    return {
        send: send,
        countOutgoing: countOutgoing,
        countIncoming: countIncoming,
        onSm: onSm,
        queueMessage: queueMessage,
        requeueMessage: requeueMessage,
        unsentEntries: unsentEntries,
        cleanText: cleanText,
        resendUnacked: resendUnacked,
        failUnacked: failUnacked,
        sendReceipt: sendReceipt,
        noteTaken: noteTaken,
        takeRefusal: takeRefusal,
        takenAtOf: takenAtOf
    };
}(chatLinkParts));
