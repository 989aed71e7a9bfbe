/*
 * The chat link's shared part (before the other chatLink-*.js and
 * chatLink.js): the link's state, names and addresses, element and time
 * helpers. Each part of the link is one member of chatLinkParts:
 *
 *   base      this file: state, names, helpers
 *   send      the send queue, stream management (XEP-0198), receipts
 *   stanzas   what an incoming stanza is and whom it comes from
 *   archive   the catch-up from the archives (XEP-0313)
 *   ChatLink  (chatLink.js) the connection, rooms, presence, the page's API
 *
 * Parts call each other through chatLinkParts at call time, so their
 * order of loading only needs this file first. Plain ES5 for QtWebKit.
 */
var chatLinkParts = {};

chatLinkParts.base = (function () {
    'use strict';

    var NS = {
        QK: 'urn:qk:chat',
        MUC: 'http://jabber.org/protocol/muc',
        MUC_USER: 'http://jabber.org/protocol/muc#user',
        RECEIPTS: 'urn:xmpp:receipts',
        SM: 'urn:xmpp:sm:3',
        MAM: 'urn:xmpp:mam:2',
        FORWARD: 'urn:xmpp:forward:0',
        DELAY: 'urn:xmpp:delay',
        SID: 'urn:xmpp:sid:0',
        RSM: 'http://jabber.org/protocol/rsm',
        BLOCK: 'urn:xmpp:blocking'
    };

    // The link's state, one object for every part.
    var L = {
        server: { url: '', domain: '' },
        conn: null,
        me: '',
        secret: null, // kept only while the link should be up, for a reconnect
        refused: false, // the server refused the last login, nothing closed the link since
        handlers: {},
        wanted: {}, // group id -> true: rooms the link should be present in
        listed: {}, // group id -> true: the user's groups in the platform's last list
        present: {}, // group id -> true: rooms joined on this connection
        retryTimer: null,
        online: false,
        state: 'offline',
        // Where the catch-ups stand: the archive ids last taken (one's own,
        // each room's) with their archive times, and the first login's time.
        marks: { archive: '', rooms: {}, since: '', archiveStamp: '', stamps: {} },
        // The archive's time of the last answer taken from each archive
        // ('' one's own, else the room's address).
        answerStamps: {},
        // archive ids the server stamped (-> true) and sender|message ids
        // (-> [{text, time}]) already taken
        seen: {},
        blocked: {},
        // people whose 'unsubscribe' came: their 'unsubscribed' that follows
        // ends the friendship, it turns down no request
        unfriending: {},
        // Stream management of this session: stanzas handled and sent. The
        // server counts what it gets from its <enable> on, so the sent ones
        // are counted from there (`counting`), not from its answer (`enabled`).
        sm: null,
        // Messages the server has not acknowledged, by id, in order.
        unacked: [],
        // The address each message sent last went to (by id), and their order.
        sentTo: {},
        sentOrder: [],
        // After a connection ended with messages on the way: they go one at
        // a time, each once the server acknowledged the one before, so a
        // message that ends the connection is known, and is the only one
        // set aside. Until the queue is empty.
        oneByOne: false,
        catchingUp: 0, // archive queries under way; live messages wait
        held: [],
        // The archives being read ('' one's own, else the room's address): a
        // live message they hold is taken from them in its place, and moves
        // no mark meanwhile.
        reading: {},
        // The archives whose catch-up gave up on this connection: a live
        // message moves no mark of theirs.
        unread: {},
        // The platform's clock: its zone's offset from UTC and this
        // machine's lag behind its clock, in milliseconds; zone null until
        // told (this machine's zone then).
        clock: { zone: null, lag: 0 },
        // Rooms whose mark the archive no longer knows: the conversation
        // says so before the first message fetched from its oldest.
        gapIn: {},
        // Archive queries this connection sent and still waits for: query
        // id -> the archive asked ('' one's own, else the room's address).
        queries: {}
    };

    // The longest message, in characters (a character outside the basic
    // plane counts once): the message box, this link and the chat server
    // (its qk_message_max_chars) hold the same bound. Even written all in
    // characters XML escapes, a message this long stays far below the
    // server's stanza limit on either of its ports.
    var MAX_CHARS = 5000;

    // The characters of a text, as the bound counts them.
    function charCount(text) {
        var s = String(text === null || text === undefined ? '' : text);
        var n = s.length;
        for (var i = 0; i + 1 < s.length; i++) {
            var c = s.charCodeAt(i);
            if (c >= 0xD800 && c <= 0xDBFF) {
                var next = s.charCodeAt(i + 1);
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    n--;
                    i++;
                }
            }
        }
        return n;
    }

    // The first `max` characters of a text, no pair of a character outside
    // the basic plane cut in two.
    function firstChars(text, max) {
        var s = String(text === null || text === undefined ? '' : text);
        var i = 0;
        for (var n = 0; n < max && i < s.length; n++) {
            var c = s.charCodeAt(i);
            var next = i + 1 < s.length ? s.charCodeAt(i + 1) : 0;
            i += c >= 0xD800 && c <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF ? 2 : 1;
        }
        return s.substring(0, i);
    }

    // A text within the bound, as a client keeps what it is given: a longer
    // one (from a server that did not hold to the bound) is cut, its last
    // kept character "…" to say so, as the server cuts what it kept.
    function withinBound(text) {
        if (text === null || text === undefined || charCount(text) <= MAX_CHARS) {
            return text;
        }
        return firstChars(text, MAX_CHARS - 1) + '\u2026';
    }

    function lower(id) {
        return String(id || '').toLowerCase();
    }

    function call(name) {
        var fn = L.handlers[name];
        if (typeof fn === 'function') {
            fn.apply(null, Array.prototype.slice.call(arguments, 1));
        }
    }

    function setState(next, cause) {
        if (L.state !== next) {
            L.state = next;
            call('status', next, cause);
        }
    }

    function userJid(id) {
        return lower(id) + '@' + L.server.domain;
    }

    function roomJid(groupId) {
        return lower(groupId) + '@conference.' + L.server.domain;
    }

    function roomDomain() {
        return 'conference.' + L.server.domain;
    }

    function isRoom(jid) {
        return Strophe.getDomainFromJid(jid) === roomDomain() && !!Strophe.getNodeFromJid(jid);
    }

    function isPerson(jid) {
        return Strophe.getDomainFromJid(jid) === L.server.domain && !!Strophe.getNodeFromJid(jid);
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

    // The platform's wall clock reads `offset` seconds ahead of UTC now:
    // every time is shown by it, whatever this machine's zone. Its zone is
    // the offset in whole quarters of an hour; the rest is this machine's
    // clock lagging behind the platform's.
    function setClock(offset) {
        var ms = Number(offset) * 1000;
        if (isNaN(ms)) {
            return;
        }
        L.clock.zone = Math.round(ms / 900000) * 900000;
        L.clock.lag = ms - L.clock.zone;
    }

    // The moment now, by the platform's clock (milliseconds).
    function nowTime() {
        return new Date().getTime() + L.clock.lag;
    }

    // A moment (milliseconds) as the platform's wall time "yyyy-MM-dd hh:mm:ss".
    function localTimeOf(t) {
        if (L.clock.zone === null) {
            var d = new Date(t);
            return d.getFullYear() + '-' + two(d.getMonth() + 1) + '-' + two(d.getDate()) + ' ' +
                two(d.getHours()) + ':' + two(d.getMinutes()) + ':' + two(d.getSeconds());
        }
        var z = new Date(t + L.clock.zone);
        return z.getUTCFullYear() + '-' + two(z.getUTCMonth() + 1) + '-' + two(z.getUTCDate()) + ' ' +
            two(z.getUTCHours()) + ':' + two(z.getUTCMinutes()) + ':' + two(z.getUTCSeconds());
    }

    // A time (milliseconds) as a delay stamp.
    function utcStampOf(t) {
        var d = new Date(t);
        return d.getUTCFullYear() + '-' + two(d.getUTCMonth() + 1) + '-' + two(d.getUTCDate()) + 'T' +
            two(d.getUTCHours()) + ':' + two(d.getUTCMinutes()) + ':' + two(d.getUTCSeconds()) + 'Z';
    }

    // The platform's wall time "yyyy-MM-dd hh:mm:ss" as a moment in
    // milliseconds; NaN when it is none.
    function localTimeValue(text) {
        var m = /^(\d{4})-(\d\d)-(\d\d) (\d\d):(\d\d):(\d\d)$/.exec(text || '');
        if (!m) {
            return NaN;
        }
        if (L.clock.zone === null) {
            return new Date(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]).getTime();
        }
        return Date.UTC(+m[1], +m[2] - 1, +m[3], +m[4], +m[5], +m[6]) - L.clock.zone;
    }

    function keepMarks() {
        call('marks', { archive: L.marks.archive, rooms: L.marks.rooms, since: L.marks.since,
            archiveStamp: L.marks.archiveStamp, stamps: L.marks.stamps });
    }

    return {
        NS: NS,
        L: L,
        MAX_CHARS: MAX_CHARS,
        charCount: charCount,
        firstChars: firstChars,
        withinBound: withinBound,
        lower: lower,
        call: call,
        setState: setState,
        userJid: userJid,
        roomJid: roomJid,
        isRoom: isRoom,
        isPerson: isPerson,
        text: text,
        nsOf: nsOf,
        child: child,
        stampTime: stampTime,
        setClock: setClock,
        nowTime: nowTime,
        localTimeOf: localTimeOf,
        utcStampOf: utcStampOf,
        localTimeValue: localTimeValue,
        keepMarks: keepMarks
    };
}());
