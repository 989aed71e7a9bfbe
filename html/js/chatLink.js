/*
 * The chat page's connection to the chat server: XMPP over BOSH through
 * Strophe.js (js/strophe.js, copied from Debian's libjs-strophe by the
 * build). Plain ES5 for QtWebKit.
 *
 * Persons are the users "<account id>@<domain>"; a chat group is the room
 * "<group id>@conference.<domain>", in which every member is present under
 * the account id as nickname. What the platform keeps (friends, groups,
 * their members, the history) stays with the platform: this link only
 * carries messages and the events that tell a peer to look again.
 *
 *   ChatLink.setServer(url, domain);
 *   ChatLink.connect(accountId, password, {
 *       status: function (state) {},         // 'online', 'offline', 'refused', 'retrying'
 *       message: function (m) {},            // {from, to, group, text, kind}
 *       friendRequest: function (fromId) {},
 *       friendAccepted: function (fromId) {},
 *       groupJoined: function (groupId, groupName, fromId) {},
 *       groupLeft: function (groupId) {},
 *       groupPresent: function (groupId) {}  // joined the room on this connection
 *   });
 *   ChatLink.sendChat(toId, text, kind);     // kind: 'txt', 'audio', ...
 *   ChatLink.setGroups(['id1', 'id2']);      // the rooms to be present in
 *   ChatLink.sendGroup(groupId, text, kind);
 *
 * The password is handed to Strophe and kept nowhere else; nothing here
 * writes it to the page or the console.
 */
var ChatLink = (function () {
    'use strict';

    var NS_QK = 'urn:qk:chat';
    var NS_MUC = 'http://jabber.org/protocol/muc';
    var NS_CONFERENCE = 'jabber:x:conference';
    var RETRY_MS = 5000;

    var server = { url: '', domain: '' };
    var conn = null;
    var me = '';
    var secret = null; // kept only while the link should be up, for a reconnect
    var handlers = {};
    var wanted = {}; // group id -> true: rooms the link should be present in
    var present = {}; // group id -> true: rooms joined on this connection
    var retryTimer = null;
    var online = false;

    function lower(id) {
        return String(id || '').toLowerCase();
    }

    function call(name) {
        var fn = handlers[name];
        if (typeof fn === 'function') {
            fn.apply(null, Array.prototype.slice.call(arguments, 1));
        }
    }

    function userJid(id) {
        return lower(id) + '@' + server.domain;
    }

    function roomJid(groupId) {
        return lower(groupId) + '@conference.' + server.domain;
    }

    function isRoom(jid) {
        return Strophe.getDomainFromJid(jid) === 'conference.' + server.domain;
    }

    function childText(stanza, name, ns) {
        var all = stanza.getElementsByTagName(name);
        for (var i = 0; i < all.length; i++) {
            if (!ns || all[i].namespaceURI === ns || all[i].getAttribute('xmlns') === ns) {
                return Strophe.getText(all[i]);
            }
        }
        return null;
    }

    function childOf(stanza, name, ns) {
        var all = stanza.getElementsByTagName(name);
        for (var i = 0; i < all.length; i++) {
            if (all[i].namespaceURI === ns || all[i].getAttribute('xmlns') === ns) {
                return all[i];
            }
        }
        return null;
    }

    // Strophe escapes texts for XML; its getText gives them back escaped.
    function plain(text) {
        return text === null ? '' : Strophe.xmlunescape(text);
    }

    function joinRoom(groupId) {
        if (!online || present[groupId]) {
            return;
        }
        present[groupId] = true;
        // No history: every message is kept in the local chat history.
        conn.send($pres({ to: roomJid(groupId) + '/' + me })
            .c('x', { xmlns: NS_MUC }).c('history', { maxstanzas: '0' }));
    }

    function leaveRoom(groupId) {
        if (online && present[groupId]) {
            conn.send($pres({ to: roomJid(groupId) + '/' + me, type: 'unavailable' }));
        }
        delete present[groupId];
    }

    function onMessage(stanza) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type') || 'normal';
        if (type === 'error') {
            return true;
        }
        var invite = childOf(stanza, 'x', NS_CONFERENCE);
        if (invite && !isRoom(from)) {
            var room = invite.getAttribute('jid') || '';
            if (isRoom(room)) {
                call('groupJoined', Strophe.getNodeFromJid(room), invite.getAttribute('reason') || '',
                    Strophe.getNodeFromJid(from));
            }
            return true;
        }
        var removed = childOf(stanza, 'removed', NS_QK);
        if (removed && !isRoom(from)) {
            var gone = lower(removed.getAttribute('group'));
            delete wanted[gone];
            leaveRoom(gone);
            call('groupLeft', gone);
            return true;
        }
        var body = childText(stanza, 'body');
        if (body === null) {
            return true; // room subjects, chat states
        }
        var kind = plain(childText(stanza, 'kind', NS_QK)) || 'txt';
        if (type === 'groupchat') {
            var nick = Strophe.getResourceFromJid(from) || '';
            if (!nick || lower(nick) === me) {
                return true; // the room's echo of one's own message
            }
            call('message', { from: lower(nick), to: Strophe.getNodeFromJid(from), group: true,
                text: plain(body), kind: kind });
        } else if (!isRoom(from)) {
            call('message', { from: Strophe.getNodeFromJid(from), to: me, group: false,
                text: plain(body), kind: kind });
        }
        return true;
    }

    function onPresence(stanza) {
        var from = stanza.getAttribute('from') || '';
        var type = stanza.getAttribute('type');
        if (isRoom(from)) {
            var groupId = Strophe.getNodeFromJid(from);
            if (lower(Strophe.getResourceFromJid(from)) === me && type !== 'unavailable' && type !== 'error') {
                call('groupPresent', groupId); // in the room: its messages arrive from now on
            }
            return true;
        }
        if (type === 'subscribe') {
            call('friendRequest', Strophe.getNodeFromJid(from));
        } else if (type === 'subscribed') {
            call('friendAccepted', Strophe.getNodeFromJid(from));
        }
        return true;
    }

    function scheduleRetry() {
        if (retryTimer || secret === null) {
            return;
        }
        call('status', 'retrying');
        retryTimer = setTimeout(function () {
            retryTimer = null;
            if (secret !== null) {
                open();
            }
        }, RETRY_MS);
    }

    function onStatus(status) {
        var S = Strophe.Status;
        if (status === S.CONNECTED) {
            online = true;
            present = {};
            conn.addHandler(onMessage, null, 'message');
            conn.addHandler(onPresence, null, 'presence');
            // Asking for the roster makes the server pass on the answers to
            // friend requests; then the presence that brings the messages
            // and requests kept while offline.
            conn.sendIQ($iq({ type: 'get' }).c('query', { xmlns: Strophe.NS.ROSTER }));
            conn.send($pres());
            for (var id in wanted) {
                if (wanted.hasOwnProperty(id)) {
                    joinRoom(id);
                }
            }
            call('status', 'online');
        } else if (status === S.AUTHFAIL) {
            online = false;
            secret = null; // a wrong password stays wrong
            call('status', 'refused');
        } else if (status === S.CONNFAIL || status === S.DISCONNECTED) {
            var was = online;
            online = false;
            present = {};
            if (secret !== null) {
                scheduleRetry();
            } else if (was || status === S.DISCONNECTED) {
                call('status', 'offline');
            }
        }
    }

    function open() {
        if (!server.url || !server.domain || !me) {
            call('status', 'offline');
            return;
        }
        var c = new Strophe.Connection(server.url);
        conn = c;
        c.connect(userJid(me), secret, function (status) {
            if (c === conn) {
                onStatus(status); // a connection given up reports nothing more
            }
        });
    }

    // A page that goes away ends its session, so that messages for the user
    // wait on the server instead of going to a session left open (the
    // server also ends a session that goes quiet).
    window.addEventListener('unload', function () {
        ChatLink.disconnect();
    }, false);

    return {
        setServer: function (url, domain) {
            server.url = String(url || '');
            server.domain = lower(domain);
        },

        connect: function (accountId, password, on) {
            this.disconnect();
            handlers = on || {};
            me = lower(accountId);
            secret = String(password || '');
            open();
        },

        disconnect: function () {
            secret = null;
            if (retryTimer) {
                clearTimeout(retryTimer);
                retryTimer = null;
            }
            if (conn) {
                var old = conn;
                conn = null;
                online = false;
                present = {};
                old.flush();
                old.disconnect('logout');
            }
        },

        isOnline: function () {
            return online;
        },

        me: function () {
            return me;
        },

        sendChat: function (toId, text, kind) {
            if (!online || !toId) {
                return false;
            }
            conn.send($msg({ to: userJid(toId), type: 'chat' })
                .c('body').t(String(text)).up()
                .c('kind', { xmlns: NS_QK }).t(kind || 'txt'));
            return true;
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

        sendGroup: function (groupId, text, kind) {
            var id = lower(groupId);
            if (!online || !id) {
                return false;
            }
            wanted[id] = true;
            joinRoom(id);
            conn.send($msg({ to: roomJid(id), type: 'groupchat' })
                .c('body').t(String(text)).up()
                .c('kind', { xmlns: NS_QK }).t(kind || 'txt'));
            return true;
        },

        requestFriend: function (id) {
            if (online && id) {
                conn.send($pres({ to: userJid(id), type: 'subscribe' }));
            }
        },

        acceptFriend: function (id) {
            if (online && id) {
                conn.send($pres({ to: userJid(id), type: 'subscribed' }));
            }
        },

        rejectFriend: function (id) {
            if (online && id) {
                conn.send($pres({ to: userJid(id), type: 'unsubscribed' }));
            }
        },

        removeFriend: function (id) {
            if (!online || !id) {
                return;
            }
            conn.send($pres({ to: userJid(id), type: 'unsubscribe' }));
            conn.send($pres({ to: userJid(id), type: 'unsubscribed' }));
            conn.sendIQ($iq({ type: 'set' }).c('query', { xmlns: Strophe.NS.ROSTER })
                .c('item', { jid: userJid(id), subscription: 'remove' }));
        },

        // Tells members that they are now in a group (XEP-0249 invitation).
        inviteToGroup: function (groupId, groupName, memberIds) {
            if (!online) {
                return;
            }
            for (var i = 0; i < memberIds.length; i++) {
                if (memberIds[i] && lower(memberIds[i]) !== me) {
                    conn.send($msg({ to: userJid(memberIds[i]) })
                        .c('x', { xmlns: NS_CONFERENCE, jid: roomJid(groupId), reason: String(groupName || '') }));
                }
            }
        },

        // Tells a member that it was removed from a group.
        tellRemoved: function (groupId, memberId) {
            if (online && memberId) {
                conn.send($msg({ to: userJid(memberId) }).c('removed', { xmlns: NS_QK, group: lower(groupId) }));
            }
        }
    };
}());
