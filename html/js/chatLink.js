/*
 * The chat page's connection to the chat server: XMPP over BOSH through
 * Strophe.js (js/strophe.js, copied from Debian's libjs-strophe by the
 * build). Plain ES5 for QtWebKit. This file holds the connection, the
 * rooms and the page's API; it loads after its parts chatLink-base.js,
 * chatLink-send.js, chatLink-stanzas.js and chatLink-archive.js.
 *
 * Persons are the users "<account id>@<domain>"; a chat group is the room
 * "<group id>@conference.<domain>", in which every member is present under
 * its account id (the server reserves it). What the platform keeps
 * (friends, groups, their members, the history) stays with the platform:
 * this link carries messages and the events that tell a peer to look again.
 *
 *   ChatLink.setServer(url, domain);
 *   ChatLink.setClock(seconds);  // the platform's wall clock ahead of UTC:
 *                                // every time reads by it
 *   ChatLink.now();              // now, "yyyy-MM-dd hh:mm:ss" by that clock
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
 *       sent: function (id, at) {},      // the server has the message; at:
 *                                        // when it took it, by the platform's
 *                                        // clock ('' when it did not say)
 *       delivered: function (id, at) {}, // the peer's client has it (receipt),
 *                                        // or the room handed it back; at as
 *                                        // for sent
 *       failed: function (id, unsure) {}, // the connection went before the
 *                                        // server acknowledged it: it goes
 *                                        // again; unsure 'unsure' when it had
 *                                        // gone out (the server may have it)
 *       refused: function (id, cause) {}, // the server turned it away: it
 *                                        // never goes; cause 'notMember' (of
 *                                        // the group), 'blocked', 'tooLong'
 *                                        // (over the bound), 'unknown'
 *       setAside: function (id, cause) {}, // it goes no more, the rest go
 *                                        // on: 'server' the server could not
 *                                        // take it (its connection ended each
 *                                        // time it went alone), 'tooLong' one
 *                                        // kept by an earlier run over the bound
 *       friendRequest: function (fromId) {},
 *       friendAccepted: function (fromId) {},
 *       friendRemoved: function (fromId) {}, // look at the friend list again
 *       friendRefused: function (fromId) {}, // turned down the user's request
 *       groupJoined: function (groupId) {}, // the room says the platform
 *                                        // made the user a member
 *       groupLeft: function (groupId) {}, // the user is out of the group:
 *                                        // the room or the platform's list
 *                                        // says so (told once)
 *       groupChanged: function (groupId) {}, // the room says the group
 *                                        // changed: read it again
 *       groupPresent: function (groupId) {},
 *       marks: function (marks) {},      // what was fetched so far, to keep
 *       credential: function () {}       // the login's credential now, asked
 *                                        // at each connection ('': as it was)
 *   }, marks, unsent);
 *   ChatLink.retryWith(credential);  // after a refusal: once more with a
 *                                    // renewed login's credential
 *   var id = ChatLink.sendChat(toId, text, kind);  // '' when not sent
 *   ChatLink.cleanText(text);  // without what XML 1.0 forbids (sent so)
 *   ChatLink.maxChars;         // the longest message, in characters
 *   ChatLink.charCount(text);  // its characters, as the bound counts them
 *   ChatLink.firstChars(text, n);
 *   ChatLink.setGroups(['id1', 'id2']);
 *   ChatLink.sendGroup(groupId, text, kind);
 *   ChatLink.sendAgain(id, toId, text, kind, group, time);  // one set aside,
 *                                    // with its id ('' when not sent)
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
 * What an incoming stanza is, and so what counts as an archive's answer,
 * is decided in chatLink-stanzas.js alone.
 *
 * The credential is handed to Strophe and kept nowhere else; nothing here
 * writes it or a message to the page or the console.
 */
var ChatLink = (function (P) {
    'use strict';

    var B = P.base;
    var L = B.L;
    var NS = B.NS;
    var RETRY_MS = 5000;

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

    // --- rooms --------------------------------------------------------------------------

    function joinRoom(groupId) {
        if (!L.online || L.present[groupId]) {
            return;
        }
        L.present[groupId] = true;
        // The room's archive brings what was missed: no history here.
        P.send.send($pres({ to: B.roomJid(groupId) + '/' + L.me })
            .c('x', { xmlns: NS.MUC }).c('history', { maxstanzas: '0' }));
    }

    function leaveRoom(groupId) {
        if (L.online && L.present[groupId]) {
            P.send.send($pres({ to: B.roomJid(groupId) + '/' + L.me, type: 'unavailable' }));
        }
        delete L.present[groupId];
    }

    // The friendship with the person ended at the platform: his client
    // looks at its friend list again, and the roster forgets him.
    function tellUnfriended(id) {
        P.send.send($pres({ to: B.userJid(id), type: 'unsubscribe' }));
        P.send.send($pres({ to: B.userJid(id), type: 'unsubscribed' }));
        P.send.send($msg({ to: B.userJid(id), type: 'headline' }).c('friends-changed', { xmlns: NS.QK }));
        L.conn.sendIQ($iq({ type: 'set' }).c('query', { xmlns: Strophe.NS.ROSTER })
            .c('item', { jid: B.userJid(id), subscription: 'remove' }));
    }

    // --- the connection -----------------------------------------------------------------

    function scheduleRetry() {
        if (L.retryTimer || L.secret === null) {
            return;
        }
        B.setState('retrying');
        L.retryTimer = setTimeout(function () {
            L.retryTimer = null;
            if (L.secret !== null) {
                open();
            }
        }, RETRY_MS);
    }

    // `dropped`: the server or the network ended the connection.
    function lost(dropped) {
        L.online = false;
        L.present = {};
        L.sm = null;
        L.catchingUp = 0;
        L.reading = {};
        L.gapIn = {};
        L.queries = {};
        P.stanzas.handOnHeld(true);
        L.unread = {};
        // What the L.server never acknowledged is not sent yet.
        P.send.failUnacked(dropped);
    }

    function onConnected() {
        L.online = true;
        L.present = {};
        L.sm = { counting: false, enabled: false, handled: 0, sent: 0, acked: 0, asked: false };
        L.conn.addHandler(P.send.countIncoming);
        L.conn.addHandler(P.send.onSm, NS.SM);
        L.conn.addHandler(P.stanzas.onMessage, null, 'message');
        L.conn.addHandler(P.stanzas.onPresence, null, 'presence');
        P.send.send($build('enable', { xmlns: NS.SM }));
        L.sm.counting = true;
        // What an earlier session's L.server never acknowledged goes again,
        // first, and once: a copy it did take is dropped by the receiver. A
        // group's message needs the user in its room first.
        for (var g = 0; g < L.unacked.length; g++) {
            if (L.unacked[g].group) {
                joinRoom(L.unacked[g].to);
            }
        }
        P.send.resendUnacked();
        // The roster makes the L.server pass on the answers to friend requests.
        L.conn.sendIQ($iq({ type: 'get' }).c('query', { xmlns: Strophe.NS.ROSTER }));
        // The presence that brings the messages and requests kept while
        // offline (the L.server keeps them back from a client that asked its
        // archive first), then the archive: what a session that went away
        // unnoticed took (copies of what came already are dropped).
        P.send.send($pres());
        P.archive.catchUp('', L.marks.archive, function (last, stamp) {
            L.marks.archive = last;
            L.marks.archiveStamp = stamp;
            B.keepMarks();
        }, L.marks.archiveStamp);
        for (var id in L.wanted) {
            if (L.wanted.hasOwnProperty(id)) {
                joinRoom(id);
            }
        }
        B.setState('online');
    }

    function onStatus(status, failure) {
        var S = Strophe.Status;
        if (status === S.CONNECTED) {
            onConnected();
        } else if (status === S.AUTHFAIL) {
            lost();
            L.secret = null; // a wrong credential stays wrong
            L.refused = true;
            B.setState('refused', refusalOf(failure));
        } else if (status === S.CONNFAIL || status === S.DISCONNECTED) {
            var was = L.online;
            lost(was);
            if (L.secret !== null) {
                scheduleRetry();
            } else if (was || status === S.DISCONNECTED) {
                B.setState('offline');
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
        if (!L.server.url || !L.server.domain || !L.me) {
            B.setState('offline');
            return;
        }
        var c = new Strophe.Connection(L.server.url);
        easeIdleCycle(c);
        // Give up on a dead L.server in seconds, not minutes: the link
        // reconnects by itself and says so meanwhile.
        c.maxRetries = 2;
        var hitError = c._proto._hitError;
        c._proto._hitError = function () {
            if (c === L.conn && L.online) {
                B.setState('unstable');
            }
            return hitError.apply(this, arguments);
        };
        c.xmlInput = function () {
            if (c === L.conn && L.online && L.state === 'unstable') {
                B.setState('online');
            }
        };
        var queueSend = c.send;
        c.send = function (elem) {
            if (c === L.conn) {
                P.send.countOutgoing(elem);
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
        // A renewed login brings its own credential: each connection asks.
        if (typeof L.handlers.credential === 'function') {
            var fresh = L.handlers.credential();
            if (fresh) {
                L.secret = String(fresh);
            }
        }
        L.conn = c;
        L.refused = false;
        B.setState('connecting');
        c.connect(B.userJid(L.me), L.secret, function (status) {
            if (c === L.conn) {
                // A connection given up reports nothing more.
                onStatus(status, status === Strophe.Status.AUTHFAIL ? failure : null);
            }
        });
    }

    // The request that ends the session at the L.server ('' when there is
    // none): Strophe's own requests end here, and one it was about to send
    // again later finds a request that does nothing. The L.server then ends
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
            xhr.open('POST', L.server.url, !sync);
            xhr.setRequestHeader('Content-Type', 'text/xml; charset=utf-8');
            xhr.send(body);
        } catch (e) {
            // The L.server is gone already: it ends the session itself.
        }
    }

    // Ends the link; `how` is 'sync' when the page is about to go, and
    // 'handOver' when the caller sends the request that ends the session
    // (returned; '' when none).
    function close(how) {
        L.secret = null;
        L.refused = false;
        if (L.retryTimer) {
            clearTimeout(L.retryTimer);
            L.retryTimer = null;
        }
        var body = '';
        if (L.conn) {
            var old = L.conn;
            L.conn = null;
            lost();
            if (how === 'handOver') {
                body = terminateBody(old);
            } else {
                endSession(old, how === 'sync');
            }
        }
        B.setState('offline');
        return body;
    }

    // With two requests out and one answered, Strophe takes the other for
    // lost after a tenth of the wait (six seconds) and sends it again, and
    // gives the connection up after maxRetries of that. A request is not
    // lost on the way to this server: it only takes long, as a burst of
    // messages does on a busy machine, and the connection should not drop
    // for that. It is given the same time as a waiting request.
    Strophe.SECONDARY_TIMEOUT = Strophe.TIMEOUT;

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
            L.server.url = String(url || '');
            L.server.domain = B.lower(domain);
        },

        setClock: function (seconds) {
            B.setClock(seconds);
        },

        now: function () {
            return B.localTimeOf(B.nowTime());
        },

        connect: function (accountId, credential, on, kept, unsent) {
            this.disconnect();
            L.handlers = on || {};
            L.me = B.lower(accountId);
            L.secret = String(credential || '');
            L.marks = { archive: (kept && kept.archive) || '', rooms: (kept && kept.rooms) || {},
                since: (kept && kept.since) || '', archiveStamp: (kept && kept.archiveStamp) || '',
                stamps: (kept && kept.stamps) || {} };
            if (!L.marks.since) {
                // The first login of this client: archives count from now.
                L.marks.since = P.archive.utcNextSecond();
                B.keepMarks();
            }
            L.seen = {};
            L.sentTo = {};
            L.sentOrder = [];
            L.unacked = P.send.unsentEntries(unsent);
            // What an earlier run left may be what ended it: one at a time.
            L.oneByOne = L.unacked.length > 0;
            open();
        },

        // After a refusal (and no disconnect since): connects once more with
        // the renewed login's credential; false when there is nothing to retry.
        retryWith: function (credential) {
            if (!L.refused || !credential) {
                return false;
            }
            L.secret = String(credential);
            open();
            return true;
        },

        // Ends the session; `sync` when the page is about to go.
        disconnect: function (sync) {
            close(sync ? 'sync' : '');
        },

        // Ends the link and hands over the request that ends the session at
        // the L.server (its body, for the L.server's address; '' when there is
        // no session), for a caller that sends it within a time of its own.
        endRequest: function () {
            return close('handOver');
        },

        isOnline: function () {
            return L.online;
        },

        state: function () {
            return L.state;
        },

        me: function () {
            return L.me;
        },

        cleanText: function (text) {
            return P.send.cleanText(text);
        },

        maxChars: B.MAX_CHARS,
        charCount: B.charCount,
        firstChars: B.firstChars,

        // The id of the message, or '' when it was not sent (offline, or
        // longer than maxChars).
        sendChat: function (toId, body, kind) {
            if (!L.online || !toId) {
                return '';
            }
            return P.send.queueMessage(toId, body, kind, false, null);
        },

        // A message set aside once it had gone out goes again with its id
        // (the server may have it); '' when it was not sent.
        sendAgain: function (msgId, toId, body, kind, group, time) {
            var id = B.lower(toId);
            if (!L.online || !msgId || !id) {
                return '';
            }
            if (group) {
                L.wanted[id] = true;
                joinRoom(id);
            }
            return P.send.requeueMessage(String(msgId), id, body, kind, !!group, time);
        },

        // The rooms to be L.present in: joins the new ones, leaves the others.
        setGroups: function (ids) {
            var next = {};
            for (var i = 0; i < ids.length; i++) {
                if (ids[i]) {
                    next[B.lower(ids[i])] = true;
                }
            }
            for (var id in L.wanted) {
                if (L.wanted.hasOwnProperty(id) && !next[id]) {
                    leaveRoom(id);
                    // Dropped by the platform since its last list: the user
                    // is out, whether or not the room said so first (it
                    // tells one who has left nothing).
                    if (L.listed[id]) {
                        P.stanzas.removedFrom(id);
                    }
                }
            }
            L.listed = {};
            for (var listed in next) {
                if (next.hasOwnProperty(listed)) {
                    L.listed[listed] = true;
                }
            }
            L.wanted = next;
            for (var add in L.wanted) {
                if (L.wanted.hasOwnProperty(add)) {
                    joinRoom(add);
                }
            }
        },

        isGroupWanted: function (groupId) {
            return L.wanted.hasOwnProperty(B.lower(groupId));
        },

        isGroupPresent: function (groupId) {
            return L.present[B.lower(groupId)] === 'in';
        },

        // The id of the message, or '' when it was not sent.
        sendGroup: function (groupId, body, kind) {
            var id = B.lower(groupId);
            if (!L.online || !id) {
                return '';
            }
            L.wanted[id] = true;
            joinRoom(id);
            return P.send.queueMessage(id, body, kind, true);
        },

        requestFriend: function (id) {
            if (L.online && id) {
                P.send.send($pres({ to: B.userJid(id), type: 'subscribe' }));
            }
        },

        acceptFriend: function (id) {
            if (L.online && id) {
                P.send.send($pres({ to: B.userJid(id), type: 'subscribed' }));
            }
        },

        rejectFriend: function (id) {
            if (L.online && id) {
                P.send.send($pres({ to: B.userJid(id), type: 'unsubscribed' }));
            }
        },

        removeFriend: function (id) {
            if (!L.online || !id) {
                return;
            }
            tellUnfriended(id);
        },

        // The people whose messages and requests are dropped here; the
        // L.server's block list gets the new ones (XEP-0191).
        setBlocked: function (ids) {
            L.blocked = {};
            for (var i = 0; i < ids.length; i++) {
                if (ids[i]) {
                    L.blocked[B.lower(ids[i])] = true;
                }
            }
        },

        block: function (id) {
            if (!id) {
                return false;
            }
            L.blocked[B.lower(id)] = true;
            if (!L.online) {
                return false;
            }
            // The platform ended the friendship with the block: the person
            // is told so first, while the server still passes it on.
            tellUnfriended(id);
            L.conn.sendIQ($iq({ type: 'set' }).c('block', { xmlns: NS.BLOCK }).c('item', { jid: B.userJid(id) }));
            return true;
        },

        // Tells the group's room that the user changed the group at the
        // platform (its name, a removal, his leaving): the room tells every
        // member to read it again.
        groupChanged: function (groupId) {
            if (!L.online || !groupId) {
                return false;
            }
            P.send.send($msg({ to: B.roomJid(groupId), type: 'normal' }).c('changed', { xmlns: NS.QK }));
            return true;
        },

        // Asks the group's room to look at the platform's member list again
        // (an XEP-0045 mediated invitation, which the room checks against
        // that list): the room then tells each member the platform added.
        inviteToGroup: function (groupId, memberIds) {
            if (!L.online || !groupId) {
                return false;
            }
            var any = false;
            for (var i = 0; i < memberIds.length; i++) {
                if (memberIds[i] && B.lower(memberIds[i]) !== L.me) {
                    // One invitation a message: the room takes the first only.
                    P.send.send($msg({ to: B.roomJid(groupId) }).c('x', { xmlns: NS.MUC_USER })
                        .c('invite', { to: B.userJid(memberIds[i]) }));
                    any = true;
                }
            }
            return any;
        }
    };
}(chatLinkParts));
