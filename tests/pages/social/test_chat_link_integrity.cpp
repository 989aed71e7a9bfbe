// The chat link's guards over what it takes and sends: a message sent
// again or under another line's id is no repeat and a real repeat is
// acknowledged; a chat server restart cuts no session; archive answers
// only from the archive asked; characters XML forbids; the message the
// server cannot take set aside; one bound for a message; a credential
// that lasts as long as its login.

#include "tests/pages/social/ChatLinkFixture.h"

#include <QPair>
#include <QElapsedTimer>
#include <QSqlError>
#include <QVector>

namespace {

using namespace chatlink;

// A message sent again with its id and text is a copy, however late it
// comes and whatever time it claims: shown once. The same id with another
// text is a message of its own.
TEST_F(ChatLinkTest, ACopySentAgainIsOneMessageHoweverLateAndTheSameIdWithAnotherTextIsNew)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const auto message = [](const QString& text, const QString& extra) {
        return QStringLiteral("<message to='%1' type='chat' id='1'><body>%2</body>%3</message>")
            .arg(jid(kDemo), text, extra);
    };
    const QString plain = message(u("好的"), u("<request xmlns='urn:xmpp:receipts'/>"));
    const QDateTime firstAt = QDateTime::currentDateTimeUtc();
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), plain, u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
    const auto claiming = [&](int secs) {
        return message(u("好的"), u("<delay xmlns='urn:xmpp:delay' stamp='%1'/>")
                                      .arg(firstAt.addSecs(secs).toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"))));
    };
    // Sent again: dated when written, long before, or not at all and later.
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("raw"), claiming(0), u("raw"), claiming(-40), u("raw"), plain, u("raw"),
                  message(u("不好"), QString()), u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 2")));
    EXPECT_EQ(demo.texts(), (QStringList{u("好的"), u("不好")}));
}

// A copy dropped as a repeat still gets its receipt: a sender that sent
// again learns that the message arrived.
// A repeat is the same message in the same conversation: a member's
// person message with the id and text of his group line just before is a
// message of its own.
TEST_F(ChatLinkTest, ThePersonMessageWithTheIdAndTextOfAGroupLineIsNoRepeat)
{
    const QString group = newGroup({kDemo, kChen});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("join"), room(group), kChen, u("raw"),
                  u("<message to='%1' type='groupchat' id='same-1'><body>同一句话</body></message>").arg(room(group)),
                  u("raw"),
                  u("<message to='%1' type='chat' id='same-1'><body>同一句话</body></message>").arg(jid(kDemo)),
                  u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 2")))
        << demo.js(QStringLiteral("JSON.stringify(events)")).toString().toStdString();
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                     ".map(function (e) { return e.data.group ? 'group' : 'person'; }).join()"))
                  .toString(),
              u("group,person"));
}

TEST_F(ChatLinkTest, ACopyDroppedAsARepeatIsAcknowledgedToo)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(chen.waitOnline());
    // The same message twice, the second dated when the first was written,
    // as a sender that missed the acknowledgement sends it again.
    const QString written = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
    const QString send = QStringLiteral(
                             "chatLinkParts.base.L.conn.send($msg({ to: %1, type: 'chat', id: 'rep-1' })"
                             ".c('body').t('收到吗').up().c('request', { xmlns: 'urn:xmpp:receipts' }).up()%2)")
                             .arg(quoted(jid(kDemo)));
    chen.js(send.arg(QString()));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('delivered') === 1")));
    chen.js(send.arg(QStringLiteral(".c('delay', { xmlns: 'urn:xmpp:delay', stamp: %1 })").arg(quoted(written))));
    EXPECT_TRUE(chen.waitFor(QStringLiteral("count('delivered') === 2")));
    EXPECT_EQ(chen.js(QStringLiteral("last('delivered')")).toString(), u("rep-1"));
    EXPECT_EQ(demo.texts(), QStringList{u("收到吗")});
}

// Later logins of the account and a restart of the chat server: the
// session open with the first login's credential (its login still lives)
// logs in again by itself and gets its messages. A restart cuts no
// session; and one the platform made a member while the chat server was
// down reads the group from his join on, not what was said before.
TEST_F(ChatLinkTest, AChatServerRestartAfterLaterLoginsCutsNoSession)
{
    const QString group = newGroup({kDemo});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QString said =
        demo.js(QStringLiteral("ChatLink.sendGroup(%1, '停机以前说的', 'txt')").arg(quoted(group))).toString();
    ASSERT_FALSE(said.isEmpty());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(said))));
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(s_chat->credential(kDemo).isEmpty());
    demo.js(QStringLiteral("events = []"));
    s_chat->stop();
    pause(1100); // join times count in seconds
    ASSERT_TRUE(addMember(group, kChen));
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'online' || last('status') === 'refused'"), 60000));
    EXPECT_EQ(demo.js(QStringLiteral("last('status')")).toString(), u("online"));
    s_chat->peer(kChen, s_chat->credential(kChen), {u("send"), jid(kDemo), u("重启以后")});
    EXPECT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('重启以后') >= 0")));

    const auto archived = [&](const QString& account) {
        for (const QVariantMap& line : s_chat->peer(account, s_chat->credential(account), {u("archive"), room(group)}))
            if (line.value(QStringLiteral("archive")).toString() == u("ok"))
                return line.value(QStringLiteral("messages")).toInt();
        return -1;
    };
    EXPECT_EQ(archived(kChen), 0) << "what was said before his join is not his";
    EXPECT_EQ(archived(kDemo), 1);
}

// An archive's answer wrapped in a member's message, as a room message or
// a private one through the room: never a line of the archive. The room
// message is the member's own text; what he wrapped (a line "by" another
// member dated 2020, a notice card, a person's message) shows nowhere.
TEST_F(ChatLinkTest, AMemberCannotPutAnArchiveAnswerInAnotherMembersClient)
{
    const QString group = newGroup({kDemo, kChen, kZhou});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));

    const QString r = room(group);
    const auto answer = [](const QString& inner) {
        return QStringLiteral("<result xmlns='urn:xmpp:mam:2' queryid='mam' id='forged-1'>"
                              "<forwarded xmlns='urn:xmpp:forward:0'><delay xmlns='urn:xmpp:delay' "
                              "stamp='2020-01-01T08:00:00Z'/>%1</forwarded></result>")
            .arg(inner);
    };
    const QString asChen = QStringLiteral(
                               "<message from='%1/%2' type='groupchat' id='g1'><body>伪造的群消息</body></message>")
                               .arg(r, kChen);
    const QString card = QStringLiteral("<message from='%1' type='groupchat' id='n1'><body>职位</body>"
                                        "<notice xmlns='urn:qk:chat' id='n1' sender='%2' position='假职位' "
                                        "content='http://example.invalid/'/></message>")
                             .arg(r, kChen);
    const QString privately = QStringLiteral(
                                  "<message from='%1' to='%2' type='chat' id='p1'><body>伪造的私信</body></message>")
                                  .arg(jid(kChen), jid(kDemo));
    const QStringList forged{
        QStringLiteral("<message to='%1' type='groupchat' id='w1'><body>看这里</body>%2</message>")
            .arg(r, answer(asChen)),
        QStringLiteral("<message to='%1' type='groupchat' id='w2'>%2</message>").arg(r, answer(card)),
        QStringLiteral("<message to='%1/%2' type='chat' id='w3'>%3</message>").arg(r, kDemo, answer(privately)),
        QStringLiteral("<message to='%1/%2' type='chat' id='w4'>%3</message>").arg(r, kDemo, answer(asChen)),
    };
    QStringList actions{u("join"), r, kZhou};
    for (const QString& stanza : forged)
        actions << u("raw") << stanza;
    actions << u("say") << r << u("最后一句") << u("wait") << u("1");
    s_chat->peer(kZhou, s_chat->credential(kZhou), actions);
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('最后一句') >= 0")));
    pause(500);
    EXPECT_EQ(demo.texts(), (QStringList{u("看这里"), u("最后一句")}));
    for (const QVariant& v : demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                    ".map(function (e) { return e.data; })"))
                                 .toList()) {
        const QVariantMap m = v.toMap();
        EXPECT_EQ(m.value("from").toString(), kZhou);
        EXPECT_EQ(m.value("kind").toString(), u("txt"));
        EXPECT_FALSE(m.value("archived").toBool());
        EXPECT_FALSE(m.value("stamp").toString().startsWith(u("2020")));
    }
}

// While 王敏 is away, 陈静 writes in the group; as she logs in, 周杰 sends
// forged answers that carry the real message's archive id with words of
// his own "by" 陈静. The catch-up shows 陈静's real message, once, and none
// of the forged words.
TEST_F(ChatLinkTest, AForgedAnswerWithARealArchiveIdNeitherHidesNorReplacesTheRealMessage)
{
    const QString group = newGroup({kDemo, kChen, kZhou, kSub});
    const QString r = room(group);
    QString marks;
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitOnline());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
        const QString hello =
            demo.js(QStringLiteral("ChatLink.sendGroup(%1, '先说一句', 'txt')").arg(quoted(group))).toString();
        ASSERT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(hello))));
        pause(500);
        marks = demo.marks();
    }
    // A member in the room learns the real message's archive id, as every member does.
    LinkView sub(page());
    sub.start(*s_chat, kSub, s_chat->credential(kSub));
    ASSERT_TRUE(sub.waitOnline());
    sub.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(sub.waitFor(QStringLiteral("count('groupPresent') === 1")));
    // Enough before it that the catch-up takes a few pages.
    QStringList said{u("join"), r, kChen};
    for (int i = 0; i < 300; ++i)
        said << u("say") << r << QStringLiteral("filler %1").arg(i);
    said << u("say") << r << u("真的消息") << u("await") << u("真的消息") << u("60");
    s_chat->peer(kChen, s_chat->credential(kChen), said);
    ASSERT_TRUE(sub.waitFor(QStringLiteral("texts().indexOf('真的消息') >= 0"), 30000));
    const QString realId = sub.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message' && "
                                                 "e.data.text === '真的消息'; })[0].data.serverId"))
                               .toString();
    ASSERT_FALSE(realId.isEmpty());

    const QString inner =
        QStringLiteral("<message from='%1/%2' type='groupchat' id='x'><body>伪造的话</body></message>").arg(r, kChen);
    const QString answer = QStringLiteral("<result xmlns='urn:xmpp:mam:2' queryid='q' id='%1'>"
                                          "<forwarded xmlns='urn:xmpp:forward:0'>%2</forwarded></result>")
                               .arg(realId, inner);
    QStringList forging{u("join"), r, kZhou};
    for (int i = 0; i < 60; ++i)
        forging
            << u("raw")
            << QStringLiteral("<message to='%1' type='groupchat' id='f%2'>%3</message>").arg(r).arg(i).arg(answer)
            << u("raw")
            << QStringLiteral("<message to='%1/%2' type='chat' id='p%3'>%4</message>").arg(r, kDemo).arg(i).arg(answer)
            << u("wait") << u("0.05");
    LinkView demo(page());
    bool started = false;
    s_chat->peer(kZhou, s_chat->credential(kZhou), forging, 60000, [&](const QVariantMap& line) {
        if (!started && line.value("join").toString() == u("ok")) {
            started = true;
            demo.start(*s_chat, kDemo, s_chat->credential(kDemo), marks);
            demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        }
    });
    ASSERT_TRUE(started);
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('真的消息') >= 0"), 30000));
    pause(500);
    const QStringList texts = demo.texts();
    EXPECT_EQ(texts.count(u("真的消息")), 1);
    EXPECT_EQ(texts.count(u("伪造的话")), 0);
    EXPECT_EQ(texts.size(), 301) << "the fillers and the real message, each once";
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message' && "
                                     "e.data.text === '真的消息'; })[0].data.from"))
                  .toString(),
              kChen);
}

// Characters XML 1.0 forbids (an Esc typed in the box, other controls,
// U+FFFF, a lone surrogate) never reach the server, typed now or kept from
// an earlier run: the message goes without them, the connection holds,
// and what comes after goes too.
TEST_F(ChatLinkTest, CharactersXmlForbidsNeverEnterAMessageAndBlockNothing)
{
    const QString kept = QStringLiteral("[{\"id\":\"u-esc-1\",\"to\":\"%1\",\"group\":false,"
                                        "\"text\":\"\\u001b\\u6628\\u5929\\u0000\",\"kind\":\"txt\",\"time\":\"\"}]")
                             .arg(kChen);
    LinkView chen(page()), demo(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitOnline());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), QString(), kept);
    ASSERT_TRUE(demo.waitOnline());
    const struct
    {
        const char* sent;
        const char* arrives;
    } cases[] = {
        {"'\\u001b'", "''"},
        {"'a\\u001bb'", "'ab'"},
        {"'\\u0001\\u0008\\u000b\\u000c\\u001f\\ufffe\\uffff\\ud800x\\udc00y'", "'xy'"},
        {"'tab\\tline\\nreturn\\r\\ud83d\\ude00'", "'tab\\tline\\nreturn\\r\\ud83d\\ude00'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(demo.js(QStringLiteral("ChatLink.cleanText(%1) === %2").arg(u(c.sent), u(c.arrives))).toBool(), true)
            << c.sent;
    demo.js(QStringLiteral("ChatLink.sendChat(%1, 'x\\u001by\\u0000z\\uffff', 'txt')").arg(quoted(kChen)));
    demo.js(QStringLiteral("ChatLink.sendChat(%1, '然后', 'txt')").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 3"), 20000));
    EXPECT_EQ(chen.texts(), (QStringList{u("昨天"), u("xyz"), u("然后")}));
    EXPECT_TRUE(demo.waitFor(QStringLiteral("count('sent') === 3")));
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'status'; }).length")).toInt(), 2)
        << "connecting, online: no drop";
}

// A message the server cannot take (it ends the connection each time it
// gets one this large; an older client, without the bound, sent it): the
// three written together went in one request, which the server refused
// whole. Only that one is set aside; the one in front of it and the one
// behind it arrive, and neither is set aside.
TEST_F(ChatLinkTest, OnlyTheMessageTheServerCannotTakeIsSetAside)
{
    LinkView chen(page()), demo(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitOnline());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("chatLinkParts.base.MAX_CHARS = 1e9"));
    const QStringList ids = demo.js(QStringLiteral(
                                        "[ChatLink.sendChat(%1, '前面的', 'txt'), "
                                        "ChatLink.sendChat(%1, new Array(12 * 1024 * 1024).join('a'), 'txt'), "
                                        "ChatLink.sendChat(%1, '后面的', 'txt')]")
                                        .arg(quoted(kChen)))
                                .toStringList();
    ASSERT_EQ(3, ids.size());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('setAside') === %1").arg(quoted(ids[1])), 180000));
    EXPECT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('前面的') >= 0 && texts().indexOf('后面的') >= 0"), 30000))
        << chen.texts().join(u(" / ")).toStdString();
    EXPECT_EQ(demo.count(QStringLiteral("setAside")), 1);
    EXPECT_TRUE(demo.waitFor(QStringLiteral("events.filter(function (e) { return e.kind === 'sent' && "
                                            "(e.data === %1 || e.data === %2); }).length === 2")
                                 .arg(quoted(ids[0]), quoted(ids[2]))));
}

// A connection that ends before the server acknowledged a message that
// went out: the server may have it, so it is told unsure; one that waited
// behind it and never went is told failed only. Alone on its way when the
// next connection ends too, the first is set aside, and the one behind
// it goes.
TEST_F(ChatLinkTest, AMessageThatWentOutBeforeTheConnectionEndedIsUnsureAndOneThatWaitedIsNot)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    // The server's acknowledgement is not asked for, on this connection and the next ones.
    demo.js(QStringLiteral("window.holdAcks = true; function holdingAcks(send) { return function (e) {"
                           " var el = e && e.tree ? e.tree() : e;"
                           " return window.holdAcks && el && el.nodeName === 'r' ? undefined"
                           " : send.apply(this, arguments); }; }"
                           " Strophe.Connection.prototype.send = holdingAcks(Strophe.Connection.prototype.send);"
                           " chatLinkParts.base.L.conn.send = holdingAcks(chatLinkParts.base.L.conn.send);"));
    const QString first =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '先走的', 'txt')").arg(quoted(kChen))).toString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("chatLinkParts.base.L.unacked[0].sentAt > 0")));
    demo.js(QStringLiteral("events = []; chatLinkParts.base.L.conn._doDisconnect()"));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'online'"), 30000));
    EXPECT_EQ(demo.js(QStringLiteral("last('unsure')")).toString(), first);
    // Sent again first and alone: the next one waits behind it.
    const QString behind =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '排在后面的', 'txt')").arg(quoted(kChen))).toString();
    ASSERT_TRUE(demo.js(QStringLiteral("chatLinkParts.base.L.unacked.length === 2 && "
                                       "chatLinkParts.base.L.unacked[0].sentAt > 0 && "
                                       "chatLinkParts.base.L.unacked[1].sentAt === 0"))
                    .toBool());
    demo.js(QStringLiteral("events = []; chatLinkParts.base.L.conn._doDisconnect()"));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('setAside') === %1").arg(quoted(first)), 30000));
    EXPECT_EQ(demo.js(QStringLiteral("last('failed')")).toString(), behind);
    EXPECT_EQ(demo.count(QStringLiteral("unsure")), 0) << "the one that waited never went";
    demo.js(QStringLiteral("window.holdAcks = false"));
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(behind)), 30000));
}

// One bound for a message, in characters (one outside the basic plane
// counts once), on every road: the link sends none longer, and the chat
// server turns a longer one away, over BOSH (a 300 KB one too) and on the
// standard port alike, with an error that says so, whatever namespace its
// body is in; the session goes on and the next message arrives. With messages set aside from an earlier run,
// those kept in front of and behind a too-long one go at once.
TEST_F(ChatLinkTest, OneBoundForAMessageOnEveryRoad)
{
    LinkView chen(page()), demo(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitOnline());
    const QString entry = QStringLiteral("{\"id\":\"%1\",\"to\":\"%2\",\"group\":false,\"text\":%3,"
                                         "\"kind\":\"txt\",\"time\":\"\"}");
    const QString unsent = QStringLiteral("[%1,%2,%3]")
                               .arg(entry.arg(u("u-bound-1"), kChen, u("\"存下的第一条\"")),
                                    entry.arg(u("u-bound-2"), kChen, u("\"%1\"").arg(QString(5001, QLatin1Char('x')))),
                                    entry.arg(u("u-bound-3"), kChen, u("\"存下的第三条\"")));
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), QString(), unsent);
    ASSERT_TRUE(demo.waitOnline());
    EXPECT_EQ(5000, demo.js(QStringLiteral("ChatLink.maxChars")).toInt());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('sent') === 2 && last('setAside') === 'u-bound-2'"), 20000));
    EXPECT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('存下的第一条') >= 0 && "
                                            "texts().indexOf('存下的第三条') >= 0")));

    // The link: 4,999 letters and one emoji go; one more letter does not.
    const QString atBound = QStringLiteral("new Array(5000).join('a') + '\\ud83d\\ude00'");
    EXPECT_EQ(5000, demo.js(QStringLiteral("ChatLink.charCount(%1)").arg(atBound)).toInt());
    EXPECT_EQ(QString(),
              demo.js(QStringLiteral("ChatLink.sendChat(%1, %2 + 'a', 'txt')").arg(quoted(kChen), atBound)).toString());
    EXPECT_NE(QString(),
              demo.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kChen), atBound)).toString());
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().some(function (t) { return t.length === 5001; })")));

    // The server over BOSH, from a link without the bound.
    demo.js(QStringLiteral("chatLinkParts.base.MAX_CHARS = 1e9"));
    const QStringList over = demo.js(QStringLiteral("[ChatLink.sendChat(%1, new Array(5002).join('b'), 'txt'), "
                                                    "ChatLink.sendChat(%1, new Array(300001).join('c'), 'txt'), "
                                                    "ChatLink.sendChat(%1, '之后的', 'txt')]")
                                         .arg(quoted(kChen)))
                                 .toStringList();
    ASSERT_EQ(3, over.size());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('refused') === 2"), 20000));
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'refusedCause'; })"
                                     ".map(function (e) { return e.data; }).join()"))
                  .toString(),
              u("tooLong,tooLong"));
    EXPECT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('之后的') >= 0")));
    EXPECT_FALSE(chen.js(QStringLiteral("texts().some(function (t) { return t.length > 5001; })")).toBool());
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'status'; }).length")).toInt(), 2)
        << "connecting, online: no drop";

    // The standard port: one letter over the bound arrives nowhere, the
    // bound itself does, and the session goes on.
    const QVector<QVariantMap> said = s_chat->peer(kZhou, s_chat->credential(kZhou),
                                                   {u("send"), jid(kChen), QString(5001, QLatin1Char('z')), u("send"),
                                                    jid(kChen), QString(5000, QLatin1Char('y')), u("wait"), u("1")});
    for (const QVariantMap& line : said)
        EXPECT_FALSE(line.contains(u("closed"))) << "the session went on";
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf(%1) >= 0").arg(quoted(QString(5000, QLatin1Char('y'))))));
    EXPECT_LT(chen.js(QStringLiteral("texts().indexOf(%1)").arg(quoted(QString(5001, QLatin1Char('z'))))).toInt(), 0);

    // A text in a body of another namespace (as a BOSH request's own
    // namespace puts it, unless the client names one) is a body all the
    // same to the one who reads it: held to the bound too.
    const QString foreign = QStringLiteral("<message to='%1' type='chat' id='foreign-body'>"
                                           "<body xmlns='http://jabber.org/protocol/httpbind'>%2</body></message>");
    s_chat->peer(
        kZhou, s_chat->credential(kZhou),
        {u("raw"), foreign.arg(jid(kChen), QString(5001, QLatin1Char('w'))), u("send"), jid(kChen), u("异名之后的")});
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('异名之后的') >= 0")));
    EXPECT_LT(chen.js(QStringLiteral("texts().indexOf(%1)").arg(quoted(QString(5001, QLatin1Char('w'))))).toInt(), 0);
}

// The whole stanza is bounded, not its body alone: a short body with a
// subject, an xhtml-im part, an unknown element or an attribute of 100,000
// characters (as long as one argument of the peer may be) is turned away with an error on the standard port, and over
// BOSH too, also one past the transport's bound (1 MiB); none reaches the
// recipient or the archive, the sender's session goes on and his next
// message arrives.
TEST_F(ChatLinkTest, AStanzaIsBoundedWholeOnEveryRoad)
{
    LinkView chen(page()), demo(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitOnline());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const QString big(100000, QLatin1Char('a'));
    const QVector<QPair<QString, QString>> parts = {
        {u("big-subject"), u("<subject>%1</subject>").arg(big)},
        {u("big-xhtml"), u("<html xmlns='http://jabber.org/protocol/xhtml-im'><body "
                           "xmlns='http://www.w3.org/1999/xhtml'><p>%1</p></body></html>")
                             .arg(big)},
        {u("big-unknown"), u("<note xmlns='urn:example:any'>%1</note>").arg(big)},
        {u("big-attribute"), u("<note xmlns='urn:example:any' text='%1'/>").arg(big)},
    };
    QStringList actions;
    for (const auto& part : parts)
        actions << u("raw")
                << u("<message to='%1' type='chat' id='%2'><body>%2</body>%3</message>")
                       .arg(jid(kChen), part.first, part.second);
    actions << u("send") << jid(kChen) << u("标准口之后的") << u("wait") << u("1");
    QStringList refused;
    for (const QVariantMap& line : s_chat->peer(kZhou, s_chat->credential(kZhou), actions)) {
        EXPECT_FALSE(line.contains(u("closed"))) << "the session went on";
        const QVariantMap m = line.value(u("message")).toMap();
        if (m.value(u("type")) == u("error"))
            refused << m.value(u("id")).toString();
    }
    EXPECT_EQ(refused, (QStringList{u("big-subject"), u("big-xhtml"), u("big-unknown"), u("big-attribute")}));

    // Over BOSH: within the transport's bound and past it. Not the link's
    // own messages: the server's errors are read as they come.
    demo.js(QStringLiteral("(function () { var L = chatLinkParts.base.L, to = %1; window.errors = [];"
                           " L.conn.addHandler(function (m) { errors.push(m.getAttribute('id')); return true; },"
                           " null, 'message', 'error');"
                           " L.conn.send($msg({ to: to, type: 'chat', id: 'big-bosh-subject' })"
                           ".c('body').t('big-bosh-subject').up().c('subject').t(new Array(200001).join('s')));"
                           " L.conn.send($msg({ to: to, type: 'chat', id: 'big-bosh-mib' })"
                           ".c('body').t('big-bosh-mib').up().c('note', { xmlns: 'urn:example:any' })"
                           ".t(new Array(1024 * 1024 + 1).join('m'))); }())")
                .arg(quoted(jid(kChen))));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("errors.length === 2"), 60000));
    EXPECT_EQ(demo.js(QStringLiteral("errors.join()")).toString(), u("big-bosh-subject,big-bosh-mib"));
    demo.js(QStringLiteral("ChatLink.sendChat(%1, 'BOSH之后的', 'txt')").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('标准口之后的') >= 0 && "
                                            "texts().indexOf('BOSH之后的') >= 0"),
                             30000));
    EXPECT_EQ(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'status'; }).length")).toInt(), 2)
        << "connecting, online: no drop";
    EXPECT_FALSE(chen.js(QStringLiteral("texts().some(function (t) { return t.indexOf('big-') === 0; })")).toBool())
        << chen.texts().join(u(" / ")).toStdString();
    // The archive holds the messages behind them, and none of them.
    EXPECT_TRUE(waitUntil([] { return archived(u("BOSH之后的")) > 0; }, 15000));
    EXPECT_EQ(archived(u("big-")), 0);
}

// Huge messages the server kept before the bound held (in the offline
// store and the archive) hold up nothing behind them: at the user's next
// login each comes cut to what a client shows, and the message queued
// after them, and one sent live after the login, arrive.
TEST_F(ChatLinkTest, HugeMessagesKeptFromBeforeTheBoundHoldUpNoLaterMessage)
{
    QString kept;
    {
        LinkView first(page());
        first.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(first.waitAvailable());
        kept = first.marks();
    }
    ASSERT_FALSE(kept.isEmpty());
    s_chat->stop();
    const QString huge = QString(2 * 1024 * 1024, QLatin1Char('h'));
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString stamp = QDateTime::currentDateTimeUtc().toString(u("yyyy-MM-ddThh:mm:ssZ"));
    // In the offline store, as the server's internal store keeps them.
    QFile offline(s_chat->folder() + QStringLiteral("/prosody/data/localhost/offline/")
                  + QString(kDemo).replace(u("-"), u("%2d")) + QStringLiteral(".list"));
    ASSERT_TRUE(offline.open(QIODevice::Append));
    for (const char* id : {"huge-offline-1", "huge-offline-2"})
        offline.write(u("item({[\"key\"]=\"%1\";[\"when\"]=%2;[\"with\"]=\"%3\";[\"name\"]=\"message\";"
                        "[\"attr\"]={[\"xmlns\"]=\"jabber:client\";[\"from\"]=\"%3/peer\";[\"to\"]=\"%4\";"
                        "[\"type\"]=\"chat\";[\"id\"]=\"%1\";[\"stamp\"]=\"%5\"};"
                        "{[\"name\"]=\"body\";[\"attr\"]={};\"%6\"};"
                        "{[\"name\"]=\"subject\";[\"attr\"]={};\"%6\"}});\n")
                          .arg(u(id))
                          .arg(now)
                          .arg(jid(kChen), jid(kDemo), stamp, huge)
                          .toUtf8());
    offline.close();
    // In the user's archive.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
        db.setDatabaseName(s_chat->folder() + QStringLiteral("/prosody/data/archives.sqlite"));
        ASSERT_TRUE(db.open());
        for (const char* id : {"huge-archived-1", "huge-archived-2"}) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO prosodyarchive (host, user, store, \"when\", \"with\", key, type, "
                                     "value) VALUES ('localhost', ?, 'archive', ?, ?, ?, 'xml', ?)"));
            q.addBindValue(kDemo);
            q.addBindValue(now);
            q.addBindValue(jid(kChen));
            q.addBindValue(u(id));
            q.addBindValue(u("<message xmlns='jabber:client' from='%1/peer' to='%2' type='chat' id='%3'>"
                             "<body>%4</body><note xmlns='urn:example:any'>%4</note></message>")
                               .arg(jid(kChen), jid(kDemo), u(id), huge));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    // Queued behind them while the user is away.
    s_chat->peer(kChen, s_chat->credential(kChen), {u("send"), jid(kDemo), u("明天十点面试"), u("wait"), u("1")});

    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), kept);
    ASSERT_TRUE(demo.waitAvailable());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('明天十点面试') >= 0"), 60000));
    s_chat->peer(kChen, s_chat->credential(kChen), {u("send"), jid(kDemo), u("登录之后的")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('登录之后的') >= 0"), 30000));
    // Each huge one came cut to what a client shows, no more.
    const QStringList got = demo.texts();
    int cut = 0;
    for (const QString& text : got) {
        EXPECT_LE(text.size(), 5000);
        if (text.startsWith(u("hhh"))) {
            ++cut;
            EXPECT_TRUE(text.endsWith(u("…")));
        }
    }
    EXPECT_EQ(cut, 4) << "two from the offline store, two from the archive";
}

// A chat server that does not hold to the bound (broken, or not ours)
// hands the link no more than it keeps either: a longer text, live from a
// person or a room, in an archive's answer or in a position notice, comes
// cut to the bound with "…" at its end, no character cut in two.
TEST_F(ChatLinkTest, AServerThatSkipsTheBoundHandsTheLinkNoLongerText)
{
    LinkView chen(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitAvailable());
    // 5,000 characters, the last but one outside the basic plane.
    const QString head = u("超长") + QString(4996, QLatin1Char('x')) + u("\U0001F600") + u("z");
    const QString huge = head + QString(300000, QLatin1Char('y'));
    const QString me = jid(kChen);
    const QString groupFrom = room(kGroup) + u("/") + kZhou;
    chen.js(u("chatLinkParts.base.L.queries['q-huge'] = ''"));
    const QVector<QPair<QString, QString>> stanzas = {
        {u("live person"), u("<message xmlns='jabber:client' from='%1/x' to='%2' type='chat' id='huge-p'>"
                             "<body>%3</body></message>")
                               .arg(jid(kZhou), me, huge)},
        {u("live room"), u("<message xmlns='jabber:client' from='%1' to='%2' type='groupchat' id='huge-g'>"
                           "<body>%3</body></message>")
                             .arg(groupFrom, me, huge)},
        {u("archive"), u("<message xmlns='jabber:client' to='%1'><result xmlns='urn:xmpp:mam:2' queryid='q-huge' "
                         "id='huge-a'><forwarded xmlns='urn:xmpp:forward:0'><delay xmlns='urn:xmpp:delay' "
                         "stamp='2024-03-20T08:00:00Z'/><message xmlns='jabber:client' from='%2/x' to='%1' "
                         "type='chat' id='huge-a'><body>%3</body></message></forwarded></result></message>")
                           .arg(me, jid(kDemo), huge)},
        {u("notice"), u("<message xmlns='jabber:client' from='%1' to='%2' type='groupchat' id='huge-n'>"
                        "<body>公告</body><notice xmlns='urn:qk:chat' id='huge-n' sender='%3' content='%4'/>"
                        "</message>")
                          .arg(room(kGroup), me, kDemo, huge)},
    };
    for (const auto& s : stanzas) {
        SCOPED_TRACE(s.first.toStdString());
        const int before = chen.count(u("message"));
        chen.js(u("window.huge = %1; chatLinkParts.stanzas.onMessage(Strophe.xmlHtmlNode(huge).firstChild); "
                  "window.huge = null")
                    .arg(quoted(s.second)));
        ASSERT_TRUE(chen.waitFor(u("count('message') === %1").arg(before + 1)));
        const QVariantMap m = chen.last(u("message"));
        const QString text = s.first == u("notice") ? m.value(u("notice")).toMap().value(u("content")).toString()
                                                    : m.value(u("text")).toString();
        EXPECT_EQ(head.left(head.size() - 1) + u("…"), text);
        EXPECT_EQ(5000, chen.js(u("ChatLink.charCount(%1)").arg(quoted(text))).toInt());
    }
    // Within the bound a text comes whole.
    const int before = chen.count(u("message"));
    chen.js(u("chatLinkParts.stanzas.onMessage(Strophe.xmlHtmlNode(%1).firstChild)")
                .arg(quoted(u("<message xmlns='jabber:client' from='%1/x' to='%2' type='chat' id='whole'>"
                              "<body>%3</body></message>")
                                .arg(jid(kZhou), me, head))));
    ASSERT_TRUE(chen.waitFor(u("count('message') === %1").arg(before + 1)));
    EXPECT_EQ(head, chen.last(u("message")).value(u("text")).toString());
}

// A chat credential lasts as long as the login that got it: newer logins
// that end its session end the chat session open with it (its client hears
// that newer logins took its place), and after a restart of the platform,
// which ends every session, a credential issued before logs in no more
// while one of a login since does.
TEST_F(ChatLinkTest, AChatCredentialLastsAsLongAsItsLogin)
{
    const std::string url = s_standin->url("/common/services/AccountService");
    const qk::test::LoginAnswer first = qk::test::loginAnswer(url, "hr_zhou");
    ASSERT_FALSE(first.chatCredential.empty());
    LinkView zhou(page());
    zhou.start(*s_chat, kZhou, QString::fromStdString(first.chatCredential));
    ASSERT_TRUE(zhou.waitOnline());
    std::vector<qk::test::LoginAnswer> newer;
    for (int i = 0; i < 10; ++i) // an account holds ten sessions
        newer.push_back(qk::test::loginAnswer(url, "hr_zhou"));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("last('status') === 'refused'"), 30000));
    EXPECT_EQ(zhou.js(QStringLiteral("last('refusal')")).toString(), u("superseded"));

    ASSERT_TRUE(s_standin->restart()) << s_standin->errorOutput().constData();
    const qk::test::LoginAnswer since = qk::test::loginAnswer(url, "hr_zhou");
    ASSERT_FALSE(since.chatCredential.empty());
    LinkView link(page());
    link.start(*s_chat, kZhou, QString::fromStdString(newer.back().chatCredential));
    ASSERT_TRUE(link.waitFor(QStringLiteral("last('status') === 'refused' || last('status') === 'online'")));
    EXPECT_EQ(link.js(QStringLiteral("last('status')")).toString(), u("refused")) << "issued before the restart";
    link.js(QStringLiteral("events = []"));
    link.start(*s_chat, kZhou, QString::fromStdString(since.chatCredential));
    EXPECT_TRUE(link.waitOnline());
}

// Every member sees the ids of what the others say in the group, and their
// addresses: an error a member writes for one of them is not the room's
// word, and the message stays delivered. A refusal counts only from where
// the message went.
TEST_F(ChatLinkTest, OnlyWhereAMessageWentCanTurnItAway)
{
    const QString group = newGroup({kDemo, kChen, kZhou});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QString id = demo.js(QStringLiteral("ChatLink.sendGroup(%1, '大家好', 'txt')").arg(quoted(group))).toString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));
    const QString address = demo.js(QStringLiteral("chatLinkParts.base.L.conn.jid")).toString();
    const QString forged = QStringLiteral("<message to='%1' from='%2' type='error' id='%3'><error type='cancel'>"
                                          "<not-acceptable xmlns='urn:ietf:params:xml:ns:xmpp-stanzas'/>"
                                          "<blocked xmlns='urn:xmpp:blocking:errors'/></error></message>");
    s_chat->peer(kZhou, s_chat->credential(kZhou),
                 {u("raw"), forged.arg(address, jid(kZhou), id), u("raw"), forged.arg(address, room(group), id),
                  u("send"), address, u("最后一句"), u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('最后一句') >= 0")));
    EXPECT_EQ(demo.count(QStringLiteral("refused")), 0);
}

// A refusal stands: the message goes no more, also when the connection
// ends before the server's acknowledgement of it came, and the block that
// turned it away is lifted meanwhile.
TEST_F(ChatLinkTest, ARefusedMessageIsNotSentAgainByAReconnect)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const QString item = QStringLiteral("<item jid='%1'/>").arg(jid(kSub));
    const auto blocking = [&](const char* what) {
        demo.js(QStringLiteral("chatLinkParts.base.L.conn.sendIQ(Strophe.xmlHtmlNode("
                               "\"<iq xmlns='jabber:client' type='set'><%1 xmlns='urn:xmpp:blocking'>%2</%1></iq>\")"
                               ".firstChild)")
                    .arg(QLatin1String(what), item));
        return demo.waitHandled();
    };
    ASSERT_TRUE(blocking("block"));
    // The server's acknowledgement is not asked for on this connection.
    demo.js(QStringLiteral("(function () { var c = chatLinkParts.base.L.conn, send = c.send;"
                           " c.send = function (e) { var el = e && e.tree ? e.tree() : e;"
                           " return el && el.nodeName === 'r' ? undefined : send.apply(c, arguments); }; }())"));
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '屏蔽时写的', 'txt')").arg(quoted(kSub))).toString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('refused') === %1").arg(quoted(id))));
    ASSERT_TRUE(blocking("unblock"));
    demo.js(QStringLiteral("events = []; chatLinkParts.base.L.conn._doDisconnect()"));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'online'"), 30000));
    const QString after =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '重连之后的', 'txt')").arg(quoted(kSub))).toString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(after))));
    QStringList bodies;
    for (const QVariantMap& line :
         s_chat->peer(kSub, s_chat->credential(kSub), {u("await"), u("重连之后的"), u("30"), u("wait"), u("0.5")}))
        bodies << line.value(QStringLiteral("message")).toMap().value(QStringLiteral("body")).toString();
    EXPECT_EQ(bodies.count(u("重连之后的")), 1);
    EXPECT_EQ(bodies.count(u("屏蔽时写的")), 0) << "delivered after it was told refused";
    EXPECT_EQ(demo.count(QStringLiteral("sent")), 1);
}

// A message the server turns away on its way to the receiver (she blocked
// the sender, or no such account) is nowhere on file: not in the sender's
// archive either, so no catch-up of his ever shows it as sent.
TEST_F(ChatLinkTest, AMessageTurnedAwayAtTheReceiverIsInNoArchive)
{
    struct Unblock
    {
        ~Unblock()
        {
            s_chat->peer(
                kSub, s_chat->credential(kSub),
                {u("raw"), u("<iq type='set' id='u1'><unblock xmlns='urn:xmpp:blocking'/></iq>"), u("wait"), u("1")});
        }
    } unblock;
    s_chat->peer(
        kSub, s_chat->credential(kSub),
        {u("raw"),
         u("<iq type='set' id='b1'><block xmlns='urn:xmpp:blocking'><item jid='%1'/></block></iq>").arg(jid(kZhou)),
         u("wait"), u("1")});
    const QVector<QPair<QString, QString>> cases = {
        {jid(kSub), u("被对方屏蔽时写的")},
        {u("a0000000-0000-4000-8000-0000000009ff@localhost"), u("写给无此账号的")},
    };
    QStringList actions;
    for (const auto& c : cases)
        actions << u("raw")
                << u("<message to='%1' type='chat' id='%2'><body>%2</body></message>").arg(c.first, c.second);
    actions << u("send") << jid(kChen) << u("屏蔽之后照常的") << u("wait") << u("1");
    QStringList refused;
    for (const QVariantMap& line : s_chat->peer(kZhou, s_chat->credential(kZhou), actions)) {
        const QVariantMap m = line.value(u("message")).toMap();
        if (m.value(u("type")) == u("error"))
            refused << m.value(u("id")).toString();
    }
    EXPECT_EQ(refused, (QStringList{cases[0].second, cases[1].second}));
    EXPECT_TRUE(waitUntil([] { return archived(u("屏蔽之后照常的")) > 0; }, 15000));
    for (const auto& c : cases)
        EXPECT_EQ(archived(c.second), 0) << c.second.toStdString();
}

// A room's archive is read from a time (no mark yet) and a live message
// waits behind the catch-up when the connection ends, or when the archive
// does not give the next page however often asked: the live one shows,
// but the mark stays over what was read, so the next connection reads the
// rest of the archive; nothing between is lost.
TEST_F(ChatLinkTest, ACatchUpCutShortLeavesNoHoleBehindALiveMessage)
{
    for (const char* cut : {"the connection ends", "the page never comes"}) {
        SCOPED_TRACE(cut);
        const bool ends = cut == std::string("the connection ends");
        const QString group = newGroup({kDemo, kChen});
        const QString r = room(group);
        QStringList said{u("join"), r, kChen};
        for (int i = 0; i < 150; ++i)
            said << u("say") << r << QStringLiteral("before %1").arg(i);
        said << u("say") << r << u("都说完了") << u("await") << u("都说完了") << u("60");
        s_chat->peer(kChen, s_chat->credential(kChen), said);

        LinkView demo(page());
        // The room's second page is held back on this connection: not
        // asked for; let go, each try of it fails.
        demo.js(QStringLiteral(
                    "window.holdPages = true; window.heldPages = []; (function () {"
                    " var send = Strophe.Connection.prototype.sendIQ;"
                    " Strophe.Connection.prototype.sendIQ = function (iq, ok, failed) {"
                    " var el = iq.tree ? iq.tree() : iq;"
                    " if (holdPages && el.getAttribute('to') === %1 && el.getElementsByTagName('after').length) {"
                    " if (heldPages === null) { setTimeout(function () { failed(null); }, 0); }"
                    " else { heldPages.push(failed); } return 'held'; }"
                    " return send.apply(this, arguments); }; }())")
                    .arg(quoted(r)));
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo), u("{\"since\":\"2020-01-01T00:00:00Z\"}"));
        ASSERT_TRUE(demo.waitOnline());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        // The room's messages only: one's own archive is read from then too.
        const QString inRoom = QStringLiteral("events.filter(function (e) { return e.kind === 'message' && "
                                              "e.data.to === %1; }).map(function (e) { return e.data.text; })")
                                   .arg(quoted(group));
        ASSERT_TRUE(demo.waitFor(inRoom + QStringLiteral(".length === 100")));
        s_chat->peer(kChen, s_chat->credential(kChen), {u("join"), r, kChen, u("say"), r, u("读的时候说的")});
        ASSERT_TRUE(demo.waitFor(QStringLiteral("chatLinkParts.base.L.held.length === 1")));
        if (!ends) {
            demo.js(QStringLiteral("var held = heldPages; heldPages = null; held.forEach(function (f) { f(null); })"));
            ASSERT_TRUE(demo.waitFor(QStringLiteral("chatLinkParts.base.L.catchingUp === 0")));
        }
        demo.js(QStringLiteral("holdPages = false; chatLinkParts.base.L.conn._doDisconnect()"));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('读的时候说的') >= 0")));
        EXPECT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('都说完了') >= 0"), 30000))
            << "read on after the mark";
        const QStringList texts = demo.js(inRoom).toStringList();
        QStringList notOnce;
        for (int i = 0; i < 150; ++i)
            if (texts.count(QStringLiteral("before %1").arg(i)) != 1)
                notOnce << QString::number(i);
        EXPECT_EQ(notOnce, QStringList());
        EXPECT_EQ(texts.count(u("读的时候说的")), 1);
    }
}

// A notice the platform accepts just as the chat server has started on a
// fresh data folder reaches the room's archive, once, and stays once after
// a restart; the notices from before the first start are the platform's
// history, told by no room.
TEST_F(ChatLinkTest, ANoticeAcceptedAsTheChatServerStartsIsToldOnce)
{
    const QString group = newGroup({kDemo, kChen});
    const auto accept = [&](const QString& id, const QString& text) {
        return platform(u("INSERT INTO group_notice (id, group_id, account_id, content, notice_time) "
                          "VALUES (?, ?, ?, ?, '2024-04-02 08:00:00')"),
                        {id, group, kDemo, text});
    };
    ASSERT_TRUE(accept(u("gn-start-0"), u("开机以前的公告")));
    ChatServer fresh(s_standin->databasePath());
    ASSERT_TRUE(fresh.ok()) << fresh.error().toStdString();
    ASSERT_TRUE(accept(u("gn-start-1"), u("刚开机时的公告")));
    EXPECT_TRUE(waitUntil([&] { return archived(u("刚开机时的公告"), group, &fresh) > 0; }, 30000))
        << "a notice accepted at the start is lost";

    // The platform's notices cannot be read for a while: the room tells
    // none again once they can.
    ASSERT_TRUE(platform(u("ALTER TABLE group_notice RENAME TO group_notice_away")));
    EXPECT_TRUE(waitUntil([&] { return fresh.logs().contains("platform database"); }, 60000));
    ASSERT_TRUE(platform(u("ALTER TABLE group_notice_away RENAME TO group_notice")));
    ASSERT_TRUE(accept(u("gn-start-3"), u("读不到以后的公告")));
    EXPECT_TRUE(waitUntil([&] { return archived(u("读不到以后的公告"), group, &fresh) > 0; }, 30000));
    EXPECT_EQ(archived(u("刚开机时的公告"), group, &fresh), 1);
    EXPECT_EQ(archived(u("开机以前的公告"), group, &fresh), 0);

    fresh.stop();
    ASSERT_TRUE(fresh.restart()) << fresh.error().toStdString();
    ASSERT_TRUE(accept(u("gn-start-2"), u("重启以后的公告")));
    EXPECT_TRUE(waitUntil([&] { return archived(u("重启以后的公告"), group, &fresh) > 0; }, 30000));
    EXPECT_EQ(archived(u("刚开机时的公告"), group, &fresh), 1);
    EXPECT_EQ(archived(u("重启以后的公告"), group, &fresh), 1);
    EXPECT_EQ(archived(u("开机以前的公告"), group, &fresh), 0);
}

// A flood from one connection is read at the server's rate (64 kB/s),
// however fast it is sent: another account's message sent meanwhile
// reaches the flooder's own inbox before the flood's end, and nothing of
// the flood is lost.
TEST_F(ChatLinkTest, AFloodFromOneConnectionWaitsOnItselfAndNoOtherMessage)
{
    const int count = 40;
    // Near the longest text, twice over (body and id): about 18 kB each.
    const QString prefix(3000, QChar(0x6D2A));
    const QString last = prefix + QStringLiteral("-%1").arg(count);
    int other = -1, end = -1, flooded = 0;
    int line = 0;
    QElapsedTimer clock;
    qint64 firstMs = -1, lastMs = -1;
    s_chat->peer(kZhou, s_chat->credential(kZhou),
                 {u("flood"), jid(kZhou), QString::number(count), prefix, u("await"), last, u("120")}, 150000,
                 [&](const QVariantMap& said) {
                     ++line;
                     const QVariantMap m = said.value(u("message")).toMap();
                     if (m.value(u("body")).toString().startsWith(prefix) && ++flooded == 1) {
                         clock.start();
                         firstMs = 0;
                         s_chat->peer(kDemo, s_chat->credential(kDemo), {u("send"), jid(kZhou), u("洪水中的另一人")});
                     }
                     if (m.value(u("body")).toString() == u("洪水中的另一人"))
                         other = line;
                     if (m.value(u("id")).toString() == last) {
                         end = line;
                         lastMs = clock.elapsed();
                     }
                 });
    EXPECT_EQ(flooded, count) << "slowed, not dropped";
    ASSERT_GT(end, 0);
    ASSERT_EQ(firstMs, 0);
    // 39 of them after the first: about 11 s at the rate.
    EXPECT_GE(lastMs, 5000) << "the flood was read as fast as it came";
    ASSERT_GT(other, 0);
    EXPECT_LT(other, end) << "the other account's message waited for the flood";
}

} // namespace
