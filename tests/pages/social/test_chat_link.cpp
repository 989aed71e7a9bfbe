// The chat transport: two chat page links (html/js/chatLink.js over the
// build's strophe.js), in two offscreen web views, logged in as two seeded
// recruiters, talk through the loopback chat server: person messages both
// ways, a group notice to a group room, a message kept for a user who is
// offline, a friend request, and another user's credential refused, with
// no credential in the server's logs or the pages' consoles.

#include "tests/pages/social/ChatLinkFixture.h"

#include <QDirIterator>

#include <sys/stat.h>

namespace {

using namespace chatlink;

// The files and folders under Prosody's data folder, each with its mode.
QMap<QString, int> dataModes(const QString& folder)
{
    QMap<QString, int> modes;
    QDirIterator it(folder + QStringLiteral("/prosody/data"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st;
        if (::lstat(QFile::encodeName(path).constData(), &st) == 0)
            modes.insert(path, int(st.st_mode & 07777));
    }
    return modes;
}

// Those that others than the owner may read: every file is 0600, every folder 0700.
QStringList notPrivate(const QMap<QString, int>& modes)
{
    QStringList out;
    for (auto it = modes.begin(); it != modes.end(); ++it)
        if (it.value() != (QFileInfo(it.key()).isDir() ? 0700 : 0600))
            out << QStringLiteral("%1 %2").arg(it.key()).arg(it.value(), 0, 8);
    return out;
}

TEST_F(ChatLinkTest, PersonMessagesGoBothWaysWithTheirTextAndKind)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(chen.waitOnline());

    // Markup, entity texts, quotes, a backslash, a line break and U+2028
    // arrive as sent (typed "&lt;script&gt;" stays that, not "<script>").
    const QString hostile = QStringLiteral("你好 <b>\"x\"</b> & 'y' &lt;script&gt; &quot; &amp;amp; \\ end\nline")
                            + QChar(0x2028) + QStringLiteral("z");
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kChen), quoted(hostile))).toString();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    // The sender learns that the server has it, then that the peer's client has it.
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id))));
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));
    QVariantMap got = chen.last(QStringLiteral("message"));
    EXPECT_EQ(got.value("from").toString(), kDemo);
    EXPECT_EQ(got.value("to").toString(), kChen);
    EXPECT_FALSE(got.value("group").toBool());
    EXPECT_EQ(got.value("text").toString(), hostile);
    EXPECT_EQ(got.value("kind").toString(), QStringLiteral("txt"));

    chen.js(QStringLiteral("ChatLink.sendChat(%1, '/httpd/temp/voice01.amr', 'audio')").arg(quoted(kDemo)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
    got = demo.last(QStringLiteral("message"));
    EXPECT_EQ(got.value("from").toString(), kChen);
    EXPECT_EQ(got.value("text").toString(), QStringLiteral("/httpd/temp/voice01.amr"));
    EXPECT_EQ(got.value("kind").toString(), QStringLiteral("audio"));
}

// A link with nothing to do wakes its page seldom (Strophe's own idle
// cycle runs ten times a second), and a message still arrives at once.
TEST_F(ChatLinkTest, AnIdleLinkWakesItsPageSeldomAndMessagesStillArrive)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(chen.waitOnline());
    pause(1500); // the login's own exchanges end
    const int before = demo.js(QStringLiteral("timerRuns")).toInt();
    pause(4000);
    const int woken = demo.js(QStringLiteral("timerRuns")).toInt() - before;
    EXPECT_LE(woken, 8) << "timer runs in 4 s of nothing to do";

    chen.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kDemo), quoted(u("在吗"))));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_EQ(demo.last(QStringLiteral("message")).value("text").toString(), u("在吗"));
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kChen), quoted(u("在")))).toString();
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id))));
}

// A position notice is the room's own message, written from what the
// platform accepted: the members in the room get it as the platform has it,
// a member away gets it from the room's archive, the sender's own client
// (which kept it when it sent it) and strangers get nothing; a member's
// message that carries a notice of its own is only its text.
TEST_F(ChatLinkTest, AGroupNoticeComesFromTheRoomAsThePlatformAcceptedIt)
{
    const QString group = newGroup({kDemo, kChen, kSub});
    // 孙磊 has used this client before; he is away when the notice comes.
    QString sunMarks;
    {
        LinkView sun(page());
        sun.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sun.waitOnline());
        pause(300);
        sunMarks = sun.marks();
    }
    pause(1200); // the archives count from a second after his first login
    LinkView demo(page()), chen(page()), zhou(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    zhou.start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(demo.waitOnline() && chen.waitOnline() && zhou.waitOnline());
    // 周杰 is not in this group: the others are.
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    chen.js(QStringLiteral("ChatLink.setGroups([%1, ''])").arg(quoted(group)));
    zhou.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupPresent') === 1")));

    // The platform accepts 王敏's notice for a position of hers.
    const QString content = u("欢迎推荐 <C++> & \"工程师\" a|b");
    ASSERT_TRUE(platform(QStringLiteral("INSERT INTO group_notice (id, group_id, account_id, content, rel_id, "
                                        "notice_time) VALUES ('gn-link-1', ?, ?, ?, ?, '2024-04-01 09:30:00')"),
                         {group, kDemo, content, kPosition}));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1"), 15000));
    const QVariantMap got = chen.last(QStringLiteral("message"));
    EXPECT_TRUE(got.value("group").toBool());
    EXPECT_EQ(got.value("to").toString(), group);
    EXPECT_EQ(got.value("from").toString(), kDemo);
    EXPECT_EQ(got.value("kind").toString(), QStringLiteral("notice"));
    const QVariantMap notice = got.value("notice").toMap();
    EXPECT_EQ(notice.value("position").toString(), u("C++开发工程师"));
    EXPECT_EQ(notice.value("recruitNum").toString(), u("2"));
    EXPECT_EQ(notice.value("district").toString(), u("北京市"));
    EXPECT_EQ(notice.value("date").toString(), u("2024-04-01"));
    EXPECT_EQ(notice.value("content").toString(), content);
    EXPECT_TRUE(got.value("text").toString().contains(content));
    pause(800);
    EXPECT_EQ(demo.count(QStringLiteral("message")), 0) << "the sender's client kept its own";
    EXPECT_EQ(zhou.count(QStringLiteral("message")), 0);

    // 孙磊 was away: the room's archive brings it at his login.
    LinkView sun(page());
    sun.start(*s_chat, kSub, s_chat->credential(kSub), sunMarks);
    ASSERT_TRUE(sun.waitOnline());
    sun.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(sun.waitFor(QStringLiteral("count('message') === 1")));
    EXPECT_EQ(sun.last(QStringLiteral("message")).value("kind").toString(), u("notice"));
    EXPECT_EQ(sun.last(QStringLiteral("message")).value("notice").toMap().value("content").toString(), content);

    // A member's own notice element (and a kind that claims one) through
    // the real room, from an outside client: text from a member, no card.
    const QStringList forged{
        QStringLiteral(
            "<message to='%1' type='groupchat' id='fake-notice'><body>假公告</body><notice xmlns='urn:qk:chat' "
            "id='x' sender='%2' position='假职位' recruitNum='9' district='北京' date='2024-04-02' "
            "content='未经平台'/></message>")
            .arg(room(group), kDemo),
        QStringLiteral("<message to='%1' type='groupchat' id='fake-kind'><body>&lt;notice&gt;a|b|c|d|e&lt;/notice&gt;"
                       "</body><kind xmlns='urn:qk:chat'>notice</kind></message>")
            .arg(room(group)),
    };
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("join"), room(group), kChen, u("raw"), forged[0], u("raw"), forged[1], u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 2")));
    for (const QVariant& m : demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                    ".map(function (e) { return e.data; })"))
                                 .toList()) {
        EXPECT_EQ(m.toMap().value("from").toString(), kChen);
        EXPECT_EQ(m.toMap().value("kind").toString(), u("txt"));
        EXPECT_TRUE(m.toMap().value("notice").isNull());
    }
    EXPECT_EQ(demo.texts(), (QStringList{u("假公告"), u("<notice>a|b|c|d|e</notice>")}));

    // A reply in the group: the sender does not get its own message back.
    chen.js(QStringLiteral("ChatLink.sendGroup(%1, '收到', 'txt')").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 3")));
    EXPECT_EQ(demo.last(QStringLiteral("message")).value("text").toString(), QStringLiteral("收到"));
    pause(500);
    EXPECT_EQ(chen.count(QStringLiteral("message")), 1);

    // Leaving the group (the list no longer names it) ends its messages.
    chen.js(QStringLiteral("ChatLink.setGroups([])"));
    pause(300);
    demo.js(QStringLiteral("ChatLink.sendGroup(%1, '还在吗', 'txt')").arg(quoted(group)));
    pause(800);
    EXPECT_EQ(chen.count(QStringLiteral("message")), 1);
}

TEST_F(ChatLinkTest, AMessageToAUserWhoIsOfflineArrivesAtTheNextLoginWithTheServersTime)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const QDateTime sentAt = QDateTime::currentDateTime();
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '明天面试', 'txt')").arg(quoted(kZhou))).toString();
    // The server has it; no client of 周杰's has it yet.
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id))));
    pause(2200);
    EXPECT_EQ(demo.count(QStringLiteral("delivered")), 0);
    // What waits for him, and the archive, are the server's owner's alone.
    const QMap<QString, int> modes = dataModes(s_chat->folder());
    EXPECT_TRUE(std::any_of(modes.keyBegin(), modes.keyEnd(), [](const QString& p) {
        return p.contains(u("offline"));
    })) << modes.keys().join(u(" ")).toStdString();
    EXPECT_EQ(QStringList(), notPrivate(modes));

    LinkView zhou(page());
    zhou.start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('message') === 1")));
    const QVariantMap got = zhou.last(QStringLiteral("message"));
    EXPECT_EQ(got.value("text").toString(), QStringLiteral("明天面试"));
    EXPECT_EQ(got.value("from").toString(), kDemo);
    // Shown with the time the server took it (its delay stamp), not the
    // time of the login that brought it.
    const QDateTime stamp = QDateTime::fromString(got.value("stamp").toString(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(stamp.isValid()) << got.value("stamp").toString().toStdString();
    EXPECT_LE(qAbs(stamp.secsTo(sentAt)), 1);
    // Now the sender learns that it arrived.
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));
    pause(500);
    EXPECT_EQ(zhou.count(QStringLiteral("message")), 1) << "the archive's copy is not handed on again";
}

// A resume's person is a chat account of the platform: a message to a job
// seeker who is offline waits on the server, reaches her own chat client
// when she logs in with the credential of her login, and only then counts
// as delivered.
TEST_F(ChatLinkTest, AMessageToAJobSeekerWhoIsOfflineReachesHerAtHerLogin)
{
    const QString lvLin = QStringLiteral("j5000000-0000-4000-8000-000000000021");
    const QString text = u("吕女士您好，明天上午十点方便面试吗？");
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(lvLin), quoted(text))).toString();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id))));
    pause(2200);
    EXPECT_EQ(demo.count(QStringLiteral("delivered")), 0);
    // What waits for him, and the archive, are the server's owner's alone.
    const QMap<QString, int> modes = dataModes(s_chat->folder());
    EXPECT_TRUE(std::any_of(modes.keyBegin(), modes.keyEnd(), [](const QString& p) {
        return p.contains(u("offline"));
    })) << modes.keys().join(u(" ")).toStdString();
    EXPECT_EQ(QStringList(), notPrivate(modes));
    EXPECT_EQ(demo.count(QStringLiteral("failed")), 0) << "the server keeps it for her";

    // Her login at the platform: a job seeker's account, a chat credential
    // of its own and a session for her logout alone (no recruiter's
    // service takes it); a wrong password gets nothing.
    const std::string url = s_standin->url("/common/services/AccountService");
    EXPECT_FALSE(qk::test::loginAnswer(url, "13700000021", "lin54321").answered);
    const qk::test::LoginAnswer her = qk::test::loginAnswer(url, "13700000021");
    ASSERT_TRUE(her.answered);
    EXPECT_EQ(her.accountId, lvLin.toStdString());
    EXPECT_EQ(her.accountType, "3");
    ASSERT_FALSE(her.chatCredential.empty());

    // Her client takes the message and acknowledges it.
    const QString receipt = QStringLiteral("<message to='%1' id='receipt-1'><received xmlns='urn:xmpp:receipts' "
                                           "id='%2'/></message>")
                                .arg(jid(kDemo), id);
    const QVector<QVariantMap> said = s_chat->peer(
        lvLin, QString::fromStdString(her.chatCredential),
        {u("await"), id, u("30"), u("wait"), u("1"), u("raw"), receipt, u("wait"), u("1")});
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first().value(QStringLiteral("login")).toString(), QStringLiteral("ok"));
    // One message (a copy sent again carries its id, which a client drops).
    QSet<QString> got;
    for (const QVariantMap& line : said) {
        const QVariantMap m = line.value(QStringLiteral("message")).toMap();
        if (m.value(QStringLiteral("from")).toString().startsWith(jid(kDemo)))
            got << m.value(QStringLiteral("id")).toString() + QLatin1Char('|')
                       + m.value(QStringLiteral("body")).toString();
    }
    EXPECT_EQ(got, QSet<QString>{id + QLatin1Char('|') + text});
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));
}

// Messages sent the moment the link is online, before the server has
// confirmed that it acknowledges stanzas, leave once: an outside client
// (which drops no repeated id) gets each of them exactly once, and each is
// reported sent once.
TEST_F(ChatLinkTest, MessagesSentRightAfterConnectingReachAnOutsideClientOnce)
{
    const QStringList texts = {u("刚上线就发的第一条"), u("紧接着的第二条")};
    LinkView demo(page());
    // Sent from the status callback, in the same turn the link goes online.
    demo.js(QStringLiteral("var early = []; var plainNote = note;"
                           "note = function (kind, data) { plainNote(kind, data);"
                           "  if (kind === 'status' && data === 'online' && !early.length) {"
                           "    early.push(ChatLink.sendChat(%1, %2, 'txt'));"
                           "    early.push(ChatLink.sendChat(%1, %3, 'txt')); } };")
                .arg(quoted(kZhou), quoted(texts[0]), quoted(texts[1])));
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("early.length === 2 && early[0] && early[1] && count('sent') >= 2")));
    const QStringList ids = demo.js(QStringLiteral("early")).toStringList();
    pause(1500);
    EXPECT_EQ(demo.count(QStringLiteral("sent")), 2);
    EXPECT_EQ(demo.count(QStringLiteral("failed")), 0);

    // Both once they came, and a while for a second copy.
    const QVector<QVariantMap> said = s_chat->peer(
        kZhou, s_chat->credential(kZhou),
        {u("await"), ids[0], u("30"), u("await"), ids[1], u("30"), u("wait"), u("1")});
    ASSERT_FALSE(said.isEmpty());
    EXPECT_EQ(said.first().value(QStringLiteral("login")).toString(), QStringLiteral("ok"));
    QStringList got; // id|text of each copy that reached the outside client
    for (const QVariantMap& line : said) {
        const QVariantMap m = line.value(QStringLiteral("message")).toMap();
        if (ids.contains(m.value(QStringLiteral("id")).toString()))
            got << m.value(QStringLiteral("id")).toString() + QLatin1Char('|')
                       + m.value(QStringLiteral("body")).toString();
    }
    const QStringList once = {ids[0] + QLatin1Char('|') + texts[0], ids[1] + QLatin1Char('|') + texts[1]};
    EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), once.join(QLatin1Char('\n')).toStdString());
}

// A friend request reaches its peer as the platform holds it (the client
// records it there first), and the acceptance once the platform made the
// friendship.
TEST_F(ChatLinkTest, AFriendRequestAndItsAcceptanceReachThePeers)
{
    LinkView zhou(page()), chen(page());
    zhou.start(*s_chat, kZhou, s_chat->credential(kZhou));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(zhou.waitOnline() && chen.waitOnline());
    ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend_request (id, from_account_id, to_account_id, "
                                        "state) VALUES ('fq-link-1', ?, ?, '0')"),
                         {kZhou, kChen}));
    zhou.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('friendRequest') === 1")));
    EXPECT_EQ(chen.js(QStringLiteral("last('friendRequest')")).toString(), kZhou);
    // The platform makes the friendship from the request.
    ASSERT_TRUE(platform(QStringLiteral("UPDATE friend_request SET state = '1' WHERE id = 'fq-link-1'")));
    for (const auto& pair : {QVariantList{kZhou, kChen}, QVariantList{kChen, kZhou}})
        ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend (account_id, friend_account_id, del_flag) "
                                            "VALUES (?, ?, '0')"),
                             pair));
    chen.js(QStringLiteral("ChatLink.acceptFriend(%1)").arg(quoted(kZhou)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('friendAccepted') === 1")));
    EXPECT_EQ(zhou.js(QStringLiteral("last('friendAccepted')")).toString(), kChen);

    // A friend removed: the other side is told to read its list again.
    zhou.js(QStringLiteral("ChatLink.removeFriend(%1)").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('friendRemoved') >= 1")));
    EXPECT_EQ(chen.js(QStringLiteral("last('friendRemoved')")).toString(), kZhou);
    platform(QStringLiteral("DELETE FROM friend WHERE (account_id = ? AND friend_account_id = ?) OR "
                            "(account_id = ? AND friend_account_id = ?)"),
             {kZhou, kChen, kChen, kZhou});
    platform(QStringLiteral("DELETE FROM friend_request WHERE id = 'fq-link-1'"));
}

// A request the platform holds reaches the one asked though the asker's
// client never sent it (offline, or closed before it went): at once while
// he is online, at his next login otherwise. What the server kept of an
// earlier request, answered at the platform alone, holds up no new one.
TEST_F(ChatLinkTest, AFriendRequestThePlatformHoldsReachesTheOneAskedWhateverTheAskersClientDid)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitAvailable());
    ASSERT_TRUE(platform(QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state) "
                                        "VALUES ('fq-held-1', ?, ?, '0')"),
                         {kSub, kDemo}));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('friendRequest') === 1"), 60000));
    EXPECT_EQ(demo.js(QStringLiteral("last('friendRequest')")).toString(), kSub);
    // The asker's own request for it, which comes late, is not a second one.
    s_chat->peer(kSub, s_chat->credential(kSub),
                 {u("raw"), QStringLiteral("<presence to='%1' type='subscribe'/>").arg(jid(kDemo))});
    pause(800);
    EXPECT_EQ(demo.count(QStringLiteral("friendRequest")), 1);

    // Answered at the platform alone, then asked again: the new request comes too.
    const auto askAgain = [&](const char* answered, const char* next) {
        return platform(QStringLiteral("UPDATE friend_request SET state = '2' WHERE id = '%1'").arg(u(answered)))
               && platform(QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state) "
                                          "VALUES ('%1', ?, ?, '0')")
                               .arg(u(next)),
                           {kSub, kDemo});
    };
    ASSERT_TRUE(askAgain("fq-held-1", "fq-held-2"));
    s_chat->peer(kSub, s_chat->credential(kSub),
                 {u("raw"), QStringLiteral("<presence to='%1' type='subscribe'/>").arg(jid(kDemo))});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('friendRequest') === 2"), 60000));

    // Asked while the user is offline, by the platform alone: at his next login.
    demo.js(QStringLiteral("ChatLink.disconnect()"));
    ASSERT_TRUE(askAgain("fq-held-2", "fq-held-3"));
    LinkView again(page());
    again.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(again.waitAvailable());
    ASSERT_TRUE(again.waitFor(QStringLiteral("count('friendRequest') === 1"), 60000));
    EXPECT_EQ(again.js(QStringLiteral("last('friendRequest')")).toString(), kSub);
    again.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kSub)));
    pause(500);
    platform(QStringLiteral("DELETE FROM friend_request WHERE id LIKE 'fq-held-%'"));
}

// A raw subscription request from an outside client, the platform holding
// no friend request for it (from a stranger, from an existing friend, a
// forged acceptance), reaches nobody: the server answers it alone. One the
// platform holds reaches the user, once.
TEST_F(ChatLinkTest, AFriendRequestShowsOnlyWhenThePlatformHoldsIt)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitAvailable());
    const QString subscribe = QStringLiteral("<presence to='%1' type='%2'/>");
    for (const QString& from : {kSub, kChen}) {
        const QVector<QVariantMap> said = s_chat->peer(from, s_chat->credential(from),
                                                       {u("raw"), subscribe.arg(jid(kDemo), u("subscribe")), u("raw"),
                                                        subscribe.arg(jid(kDemo), u("subscribed")), u("wait"), u("1")});
        ASSERT_FALSE(said.isEmpty());
    }
    ASSERT_TRUE(platform(QStringLiteral("INSERT INTO friend_request (id, from_account_id, to_account_id, state) "
                                        "VALUES ('fq-raw-1', ?, ?, '0')"),
                         {kSub, kDemo}));
    s_chat->peer(kSub, s_chat->credential(kSub), {u("raw"), subscribe.arg(jid(kDemo), u("subscribe"))});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('friendRequest') >= 1")));
    pause(500);
    EXPECT_EQ(demo.count(QStringLiteral("friendRequest")), 1);
    EXPECT_EQ(demo.js(QStringLiteral("last('friendRequest')")).toString(), kSub);
    EXPECT_EQ(demo.count(QStringLiteral("friendAccepted")), 0);
    // The server keeps it for the next login while unanswered, but hands it
    // on only as long as the platform holds it.
    demo.js(QStringLiteral("ChatLink.disconnect()"));
    LinkView again(page());
    again.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(again.waitAvailable());
    ASSERT_TRUE(again.waitFor(QStringLiteral("count('friendRequest') === 1")));
    again.js(QStringLiteral("ChatLink.disconnect()"));
    platform(QStringLiteral("DELETE FROM friend_request WHERE id = 'fq-raw-1'"));
    LinkView later(page());
    later.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(later.waitAvailable());
    pause(800);
    EXPECT_EQ(later.count(QStringLiteral("friendRequest")), 0);
    // Answered, it is kept no more.
    later.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kSub)));
    pause(500);
}

// A refusal counts only once the platform turned the request down: while
// the platform holds it waiting, the one asked's raw refusal (on the
// standard port, over BOSH from his link, and while the asker is offline)
// tells the asker nothing and drops the request nowhere, so the
// acceptance the platform makes afterwards still reaches the asker.
TEST_F(ChatLinkTest, ARefusalThePlatformDoesNotHoldIsToldNobodyAndKeepsTheRequest)
{
    ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend_request (id, from_account_id, to_account_id, "
                                        "state) VALUES ('fq-unsub-1', ?, ?, '0')"),
                         {kZhou, kChen}));
    auto zhou = std::make_unique<LinkView>(page());
    zhou->start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(zhou->waitAvailable());
    zhou->js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
    LinkView chen(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitAvailable());
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('friendRequest') >= 1"), 30000));
    const QString unsubscribed = QStringLiteral("<presence to='%1' type='unsubscribed'/>").arg(jid(kZhou));
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), unsubscribed, u("wait"), u("1")});
    chen.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kZhou)));
    ASSERT_TRUE(chen.waitHandled());
    ASSERT_TRUE(zhou->waitHandled());
    EXPECT_EQ(zhou->count(QStringLiteral("friendRefused")), 0);
    zhou.reset(); // offline now
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), unsubscribed, u("wait"), u("1")});

    LinkView again(page());
    again.start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(again.waitAvailable());
    // The platform makes the friendship from the request; the acceptance reaches him.
    ASSERT_TRUE(platform(QStringLiteral("UPDATE friend_request SET state = '1' WHERE id = 'fq-unsub-1'")));
    for (const auto& pair : {QVariantList{kZhou, kChen}, QVariantList{kChen, kZhou}})
        ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend (account_id, friend_account_id, del_flag) "
                                            "VALUES (?, ?, '0')"),
                             pair));
    chen.js(QStringLiteral("ChatLink.acceptFriend(%1)").arg(quoted(kZhou)));
    EXPECT_TRUE(again.waitFor(QStringLiteral("count('friendAccepted') === 1"), 30000));
    EXPECT_EQ(again.count(QStringLiteral("friendRefused")), 0);

    again.js(QStringLiteral("ChatLink.removeFriend(%1)").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('friendRemoved') >= 1")));
    platform(QStringLiteral("DELETE FROM friend WHERE (account_id = ? AND friend_account_id = ?) OR "
                            "(account_id = ? AND friend_account_id = ?)"),
             {kZhou, kChen, kChen, kZhou});
    platform(QStringLiteral("DELETE FROM friend_request WHERE id = 'fq-unsub-1'"));
}

// A request turned down while its sender is offline: he learns of it at
// his next login, from what the platform holds, once; one turned down while
// he is online is told then and not again, even when his own request for it
// had not reached the server; one turned down while only a killed client's
// session of his is left is told at his next login.
TEST_F(ChatLinkTest, ARefusalReachesARequesterWhoWasOfflineAtHisNextLoginOnce)
{
    // Chen's requests from him only: the platform may hold others for chen
    // (the seeded one of 周杰), which the server offers too.
    const auto fromSub = [](int n) {
        return QStringLiteral("events.filter(function (e) { return e.kind === 'friendRequest' && e.data === %1; })"
                              ".length === %2")
            .arg(quoted(kSub))
            .arg(n);
    };
    ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend_request (id, from_account_id, to_account_id, "
                                        "state) VALUES ('fq-refused-1', ?, ?, '0')"),
                         {kSub, kChen}));
    LinkView chen(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitAvailable());
    {
        LinkView sub(page());
        sub.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sub.waitAvailable());
        sub.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
        ASSERT_TRUE(chen.waitFor(fromSub(1)));
    } // he logs out
    pause(500);
    // Turned down as the client does it: the platform first, then the chat.
    ASSERT_TRUE(platform(QStringLiteral("UPDATE friend_request SET state = '2' WHERE id = 'fq-refused-1'")));
    chen.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kSub)));
    pause(500);
    for (int login = 0; login < 2; ++login) {
        LinkView sub(page());
        sub.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sub.waitAvailable());
        if (login == 0) {
            ASSERT_TRUE(sub.waitFor(QStringLiteral("count('friendRefused') === 1"))) << "told at his next login";
            EXPECT_EQ(sub.js(QStringLiteral("last('friendRefused')")).toString().toLower(), kChen);
        }
        pause(800);
        EXPECT_EQ(sub.count(QStringLiteral("friendRefused")), login == 0 ? 1 : 0) << "login " << login;
    }

    // Online when it is turned down: told at once, and not at the next login.
    // Whether the server held his own request when the answer came, or only
    // offered what the platform holds, his own coming after the answer (or
    // never: his client closed before it went).
    struct Online
    {
        const char* request;
        bool hisFirst;
    };
    int offered = 1;
    for (const Online& c : {Online{"fq-refused-2", true}, Online{"fq-refused-4", false}}) {
        SCOPED_TRACE(c.request);
        ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend_request (id, from_account_id, "
                                            "to_account_id, state) VALUES (?, ?, ?, '0')"),
                             {u(c.request), kSub, kChen}));
        LinkView sub(page());
        sub.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sub.waitAvailable());
        if (c.hisFirst) {
            sub.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
            ASSERT_TRUE(sub.waitHandled());
        }
        ASSERT_TRUE(chen.waitFor(fromSub(++offered)));
        ASSERT_TRUE(platform(QStringLiteral("UPDATE friend_request SET state = '2' WHERE id = ?"), {u(c.request)}));
        chen.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kSub)));
        ASSERT_TRUE(sub.waitFor(QStringLiteral("count('friendRefused') === 1")));
        EXPECT_EQ(sub.js(QStringLiteral("last('friendRefused')")).toString().toLower(), kChen);
        if (!c.hisFirst) {
            // Answered already: his own request shows no more.
            sub.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
            ASSERT_TRUE(sub.waitHandled());
            ASSERT_TRUE(chen.waitHandled());
            EXPECT_TRUE(chen.js(fromSub(offered)).toBool()) << "the request shows once";
        }
    }
    pause(500);
    {
        LinkView sub(page());
        sub.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sub.waitAvailable());
        pause(800);
        EXPECT_EQ(sub.count(QStringLiteral("friendRefused")), 0);
    }

    // Turned down while the only session he left is one of a client that
    // was killed (the server has not ended it yet): told at his next login.
    ASSERT_TRUE(platform(QStringLiteral("INSERT OR REPLACE INTO friend_request (id, from_account_id, to_account_id, "
                                        "state) VALUES ('fq-refused-3', ?, ?, '0')"),
                         {kSub, kChen}));
    {
        LinkView sub(page());
        sub.start(*s_chat, kSub, s_chat->credential(kSub));
        ASSERT_TRUE(sub.waitAvailable());
        sub.js(QStringLiteral("ChatLink.requestFriend(%1)").arg(quoted(kChen)));
        ASSERT_TRUE(chen.waitFor(fromSub(++offered)));
    }
    std::unique_ptr<QProcess> killed = s_chat->silentBoshClient(kSub, s_chat->credential(kSub));
    ASSERT_TRUE(killed);
    killed->kill();
    killed->waitForFinished();
    ASSERT_TRUE(platform(QStringLiteral("UPDATE friend_request SET state = '2' WHERE id = 'fq-refused-3'")));
    chen.js(QStringLiteral("ChatLink.rejectFriend(%1)").arg(quoted(kSub)));
    pause(500);
    LinkView sub(page());
    sub.start(*s_chat, kSub, s_chat->credential(kSub));
    ASSERT_TRUE(sub.waitAvailable());
    EXPECT_TRUE(sub.waitFor(QStringLiteral("count('friendRefused') === 1"))) << "told at his next login";
    pause(800);
    EXPECT_EQ(sub.count(QStringLiteral("friendRefused")), 1);
    platform(QStringLiteral("DELETE FROM friend_request WHERE id IN ('fq-refused-1', 'fq-refused-2', "
                            "'fq-refused-3', 'fq-refused-4')"));
}

TEST_F(ChatLinkTest, EachAccountLogsInWithItsOwnCredentialOnly)
{
    const QString chens = s_chat->credential(kChen);
    const QString demos = s_chat->credential(kDemo);
    ASSERT_FALSE(chens.isEmpty());
    ASSERT_NE(chens, demos);

    // Another user's credential, a made-up one and none at all are refused.
    LinkView demo(page());
    for (const QString& wrong : {chens, QStringLiteral("wrongpw000000"), QString()}) {
        demo.start(*s_chat, kDemo, wrong);
        ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'refused'"))) << wrong.toStdString();
        EXPECT_FALSE(demo.js(QStringLiteral("ChatLink.isOnline()")).toBool());
        demo.js(QStringLiteral("events = []"));
    }
    demo.start(*s_chat, kDemo, demos);
    ASSERT_TRUE(demo.waitOnline());
    // The credential stays good for its owner while others log in.
    LinkView chen(page());
    chen.start(*s_chat, kChen, chens);
    ASSERT_TRUE(chen.waitOnline());
    demo.js(QStringLiteral("ChatLink.disconnect()"));

    const QByteArray logs = s_chat->logs();
    EXPECT_FALSE(logs.isEmpty());
    for (const QString& secret : {chens, demos, QStringLiteral("wrongpw000000")})
        EXPECT_FALSE(logs.contains(secret.toUtf8()));
    EXPECT_FALSE(demo.console().join('\n').contains(demos));
}

// A refused login says why: a credential the platform does not know, one
// whose login logged out, one whose login ten newer logins ended (an
// account holds ten sessions) before it ever logged in here, one of a
// closed account. That an account is closed is told only to one who gave
// its credential.
TEST_F(ChatLinkTest, ARefusalNamesItsCause)
{
    const std::string url = s_standin->url("/common/services/AccountService");
    const qk::test::LoginAnswer ended = qk::test::loginAnswer(url, "hr_zhou");
    ASSERT_FALSE(ended.chatCredential.empty());
    ASSERT_TRUE(qk::test::logoutOf(url, "hr_zhou", ended.session));
    const qk::test::LoginAnswer pushed = qk::test::loginAnswer(url, "hr_zhou");
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(qk::test::loginAnswer(url, "hr_zhou").answered);
    const QString sub = s_chat->credential(kSub);
    struct Case
    {
        QString account, credential, cause;
        bool closed;
    };
    const QList<Case> cases = {
        {kZhou, s_chat->credential(kChen), u("unknown"), false},
        {kZhou, u("wrongpw000000"), u("unknown"), false},
        {kZhou, QString::fromStdString(ended.chatCredential), u("ended"), false},
        {kZhou, QString::fromStdString(pushed.chatCredential), u("superseded"), false},
        {kSub, u("wrongpw000000"), u("unknown"), true},
        {u("a0000000-0000-4000-8000-0000000000ff"), u("wrongpw000000"), u("unknown"), false},
        {kSub, sub, u("closed"), true},
    };
    LinkView link(page());
    for (const Case& c : cases) {
        if (c.closed) {
            ASSERT_TRUE(platform(QStringLiteral("UPDATE account SET del_flag = '1' WHERE id = ?"), {c.account}));
        }
        link.js(QStringLiteral("events = []"));
        link.start(*s_chat, c.account, c.credential);
        const bool refused = link.waitFor(QStringLiteral("last('status') === 'refused'"));
        if (c.closed) {
            ASSERT_TRUE(platform(QStringLiteral("UPDATE account SET del_flag = '0' WHERE id = ?"), {c.account}));
        }
        ASSERT_TRUE(refused) << c.cause.toStdString();
        EXPECT_EQ(link.js(QStringLiteral("last('refusal')")).toString(), c.cause);
    }
    // The credential of a live login is no refusal.
    link.js(QStringLiteral("events = []"));
    link.start(*s_chat, kSub, sub);
    ASSERT_TRUE(link.waitOnline());
}

// A closed account chats no more: its session open at the closing is told
// so, and a credential of it admitted before (newer logins since) logs in
// no more, refused as closed.
TEST_F(ChatLinkTest, AClosedAccountsAdmittedCredentialIsRefusedAsClosed)
{
    const QString first = s_chat->credential(kSub);
    {
        LinkView sub(page());
        sub.start(*s_chat, kSub, first);
        ASSERT_TRUE(sub.waitOnline());
    }
    for (int i = 0; i < 5; ++i)
        ASSERT_FALSE(s_chat->credential(kSub).isEmpty());
    const QString latest = s_chat->credential(kSub);
    LinkView open(page());
    open.start(*s_chat, kSub, latest);
    ASSERT_TRUE(open.waitOnline());

    ASSERT_TRUE(platform(QStringLiteral("UPDATE account SET del_flag = '1' WHERE id = ?"), {kSub}));
    const bool told = open.waitFor(QStringLiteral("last('status') === 'refused'"), 30000);
    LinkView again(page());
    again.start(*s_chat, kSub, first);
    const bool refused = again.waitFor(QStringLiteral("last('status') === 'refused' || last('status') === 'online'"));
    ASSERT_TRUE(platform(QStringLiteral("UPDATE account SET del_flag = '0' WHERE id = ?"), {kSub}));
    ASSERT_TRUE(told);
    EXPECT_EQ(open.js(QStringLiteral("last('refusal')")).toString(), u("closed"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(again.js(QStringLiteral("last('status')")).toString(), u("refused"));
    EXPECT_EQ(again.js(QStringLiteral("last('refusal')")).toString(), u("closed"));
}

// The logout of a login older than five newer ones still ends the chat
// session open with it.
TEST_F(ChatLinkTest, ALogoutEndsTheChatSessionOfALoginThatMadeRoomForNewerOnes)
{
    const std::string url = s_standin->url("/common/services/AccountService");
    const qk::test::LoginAnswer first = qk::test::loginAnswer(url, "hr_demo");
    ASSERT_FALSE(first.chatCredential.empty() || first.session.empty());
    LinkView demo(page());
    demo.start(*s_chat, kDemo, QString::fromStdString(first.chatCredential));
    ASSERT_TRUE(demo.waitOnline());
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(qk::test::loginAnswer(url, "hr_demo").answered);
    ASSERT_TRUE(qk::test::logoutOf(url, "hr_demo", first.session));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'refused'"), 30000));
    EXPECT_EQ(demo.js(QStringLiteral("last('refusal')")).toString(), u("ended"));
}

// What the outside peer said of its room joins, in order.
QStringList joins(const QVector<QVariantMap>& said)
{
    QStringList out;
    for (const QVariantMap& line : said) {
        if (line.contains(QStringLiteral("join")))
            out << line.value(QStringLiteral("join")).toString();
    }
    return out;
}

// The HTTP status line the BOSH endpoint answers a session request with,
// from a page of the given origin (none: not a browser).
QByteArray boshAnswer(int port, const QByteArray& origin)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    if (!socket.waitForConnected(5000))
        return QByteArray();
    const QByteArray body = "<body rid='1000' xmlns='http://jabber.org/protocol/httpbind' to='localhost' wait='1' "
                            "hold='1' ver='1.6' xmpp:version='1.0' xmlns:xmpp='urn:xmpp:xbosh'/>";
    QByteArray request = "POST /http-bind HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n";
    if (!origin.isNull())
        request += "Origin: " + origin + "\r\n";
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    socket.write(request);
    QByteArray answer;
    waitUntil(
        [&] {
            socket.waitForReadyRead(20);
            answer += socket.readAll();
            return answer.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
        },
        10000);
    return answer;
}

TEST_F(ChatLinkTest, GroupRoomsAdmitTheirMembersOnlyUnderTheirOwnAccounts)
{
    const QString group = newGroup({kDemo, kChen});
    const QString zhous = s_chat->credential(kZhou);
    const QString chens = s_chat->credential(kChen);
    // A standard client as the outside peer: a stranger's join, a member
    // under another member's name, and the member itself.
    const auto stranger = s_chat->peer(kZhou, zhous, {u("join"), room(group), kZhou});
    ASSERT_FALSE(stranger.isEmpty());
    EXPECT_EQ(stranger.at(0).value("login").toString(), u("ok"));
    EXPECT_EQ(joins(stranger), QStringList{u("registration-required")});
    const QStringList member = joins(s_chat->peer(
        kChen, chens,
        {u("join"), room(group), kDemo, u("join"), room(group), u("chen"), u("join"), room(group), kChen}));
    ASSERT_EQ(member.size(), 3);
    EXPECT_NE(member.at(0), u("ok")) << "another member's name is reserved";
    EXPECT_NE(member.at(1), u("ok")) << "a member goes by its own account";
    EXPECT_EQ(member.at(2), u("ok"));
    // No room for what is not a group of the platform.
    const QStringList none = joins(s_chat->peer(kZhou, zhous, {u("join"), room(u("999")), kZhou}));
    ASSERT_EQ(none.size(), 1);
    EXPECT_NE(none.at(0), u("ok"));

    // The stranger's message to the room reaches no member.
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    s_chat->peer(kZhou, zhous, {u("say"), room(group), u("我也在群里")});
    pause(800);
    EXPECT_EQ(demo.count(QStringLiteral("message")), 0);

    // The chat server answers BOSH for the chat page's own origin only.
    EXPECT_TRUE(boshAnswer(s_chat->port(), "file://").startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(boshAnswer(s_chat->port(), QByteArray()).startsWith("HTTP/1.1 200"));
    EXPECT_TRUE(boshAnswer(s_chat->port(), "http://attacker.example").startsWith("HTTP/1.1 403"));
    // A sandboxed page of any site says "null": not the chat page.
    EXPECT_TRUE(boshAnswer(s_chat->port(), "null").startsWith("HTTP/1.1 403"));
}

// A member the platform removes reads the room's archive no more, at once:
// also while nobody is in the room. Added back, she reads from the time the
// platform added her again, not from when the chat server saw it.
TEST_F(ChatLinkTest, AMemberThePlatformRemovedReadsTheArchiveNoMore)
{
    const QString group = newGroup({kDemo, kChen});
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitOnline());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
        // Gone once the server has taken it.
        const QString sent =
            demo.js(QStringLiteral("ChatLink.sendGroup(%1, '只给群里的人看', 'txt')").arg(quoted(group))).toString();
        ASSERT_FALSE(sent.isEmpty());
        ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(sent))));
    }
    pause(500); // the room is empty
    const QString chens = s_chat->credential(kChen);
    const auto archive = [&] {
        for (const QVariantMap& line : s_chat->peer(kChen, chens, {u("archive"), room(group)}))
            if (line.contains(QStringLiteral("archive")))
                return line;
        return QVariantMap();
    };
    const QVariantMap before = archive();
    ASSERT_EQ(before.value("archive").toString(), u("ok"));
    EXPECT_GE(before.value("messages").toInt(), 1);

    // Removed and added back by the platform while the chat server looked
    // at no member list: she reads from the adding on, so neither what the
    // room said meanwhile nor what came before is hers.
    ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                         {group, kChen}));
    const QString gap = QStringLiteral("gap-notice-") + group;
    ASSERT_TRUE(platform(QStringLiteral("INSERT INTO group_notice (id, group_id, account_id, content, rel_id, "
                                        "notice_time) VALUES (?, ?, ?, ?, ?, datetime('now', 'localtime'))"),
                         {gap, group, kDemo, gap, kPosition}));
    ASSERT_TRUE(waitUntil([&] { return archivedInRoom(group, gap) == 1; }, 15000));
    pause(1100); // join times count in seconds
    ASSERT_TRUE(addMember(group, kChen));
    const QVariantMap back = archive();
    ASSERT_EQ(back.value("archive").toString(), u("ok"));
    EXPECT_EQ(back.value("messages").toInt(), 0) << "from her latest adding on: nothing of the time she was out";

    ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                         {group, kChen}));
    const QVariantMap after = archive();
    EXPECT_FALSE(after.isEmpty());
    EXPECT_NE(after.value("archive").toString(), u("ok")) << after.value("messages").toInt() << " messages";
}

// The room is kept as the platform keeps the group: its owner (a member
// like the others at the chat server) neither opens it to strangers, nor
// silences or ends it for the members.
TEST_F(ChatLinkTest, AGroupsOwnerCannotOpenOrEndItsRoom)
{
    const QString group = newGroup({kDemo, kChen});
    const QString demos = s_chat->credential(kDemo);
    const QString said = QStringLiteral("said-in-") + group;
    s_chat->peer(kChen, s_chat->credential(kChen), {u("join"), room(group), kChen, u("say"), room(group), said});
    ASSERT_TRUE(waitUntil([&] { return archivedInRoom(group, said) == 1; }, 15000));

    const QString to = room(group);
    const QString open = QStringLiteral(
                             "<iq type='set' to='%1' id='cfg-open'><query xmlns='http://jabber.org/protocol/muc#owner'>"
                             "<x xmlns='jabber:x:data' type='submit'><field var='FORM_TYPE'>"
                             "<value>http://jabber.org/protocol/muc#roomconfig</value></field>"
                             "<field var='muc#roomconfig_membersonly'><value>0</value></field>"
                             "<field var='muc#roomconfig_moderatedroom'><value>1</value></field>"
                             "<field var='muc#roomconfig_roomsecret'><value>only-mine</value></field>"
                             "</x></query></iq>")
                             .arg(to);
    const QString mute = QStringLiteral("<iq type='set' to='%1' id='mute'><query "
                                        "xmlns='http://jabber.org/protocol/muc#admin'><item affiliation='outcast' "
                                        "jid='%2'/></query></iq>")
                             .arg(to, jid(kChen));
    // The archive's answer is the sign the server took what came before.
    s_chat->peer(kDemo, demos, {u("join"), to, kDemo, u("raw"), open, u("raw"), mute, u("archive"), to});
    const auto archiveOf = [&](const QString& account) {
        for (const QVariantMap& line : s_chat->peer(account, s_chat->credential(account), {u("archive"), to}))
            if (line.contains(QStringLiteral("archive")))
                return line;
        return QVariantMap();
    };
    const QVariantMap stranger = archiveOf(kZhou);
    EXPECT_NE(stranger.value("archive").toString(), u("ok"))
        << stranger.value("messages").toInt() << " messages read by one outside the group";
    EXPECT_EQ(archiveOf(kChen).value("archive").toString(), u("ok"));

    const QString end = QStringLiteral("<iq type='set' to='%1' id='end'><query "
                                       "xmlns='http://jabber.org/protocol/muc#owner'><destroy><reason>bye</reason>"
                                       "</destroy></query></iq>")
                            .arg(to);
    s_chat->peer(kDemo, demos, {u("raw"), end, u("archive"), to});
    EXPECT_EQ(joins(s_chat->peer(kChen, s_chat->credential(kChen), {u("join"), to, kChen})), QStringList{u("ok")})
        << "the group's room stays open to its members";
}

TEST_F(ChatLinkTest, ControlElementsAndCardsFromAPersonAreNotTaken)
{
    const QString group = newGroup({kDemo, kChen});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));

    const QString to = jid(kDemo);
    const QStringList forged{
        // a removal, a conference invitation and a room invitation, each from a person
        QStringLiteral("<message to='%1'><removed xmlns='urn:qk:chat' group='%2'/></message>").arg(to, group),
        QStringLiteral("<message to='%1'><x xmlns='jabber:x:conference' jid='%2' reason='系统'/></message>")
            .arg(to, room(group)),
        QStringLiteral("<message to='%1'><x xmlns='http://jabber.org/protocol/muc#user'><invite from='%2'>"
                       "<reason>【系统】您的账号存在风险</reason></invite></x></message>")
            .arg(to, room(group)),
        QStringLiteral("<message to='%1'><x xmlns='http://jabber.org/protocol/muc#user'><item affiliation='none' "
                       "jid='%1'/><status code='321'/></x></message>")
            .arg(to),
        // an archive's answer from a person
        QStringLiteral("<message to='%1'><result xmlns='urn:xmpp:mam:2' id='x1'><forwarded xmlns='urn:xmpp:forward:0'>"
                       "<message from='%2/x' type='groupchat'><body>伪造的群消息</body></message></forwarded></result>"
                       "</message>")
            .arg(to, room(group)),
        // a typed notice in a person's message, and a notice as text
        QStringLiteral("<message to='%1' type='chat' id='n1'><body>看这个</body><notice xmlns='urn:qk:chat' "
                       "position='假职位' date='2024'/></message>")
            .arg(to),
        QStringLiteral("<message to='%1' type='chat' id='n2'><body>&lt;notice&gt;a|b|c|d|e&lt;/notice&gt;</body>"
                       "</message>")
            .arg(to),
    };
    QStringList actions;
    for (const QString& stanza : forged)
        actions << u("raw") << stanza;
    s_chat->peer(kChen, s_chat->credential(kChen), actions);
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 2")));
    pause(800);
    EXPECT_EQ(demo.count(QStringLiteral("groupLeft")), 0);
    EXPECT_EQ(demo.count(QStringLiteral("groupJoined")), 0);
    EXPECT_TRUE(demo.js(QStringLiteral("ChatLink.isGroupPresent(%1)").arg(quoted(group))).toBool());
    EXPECT_EQ(demo.texts(), (QStringList{u("看这个"), u("<notice>a|b|c|d|e</notice>")}));
    for (const QVariant& m : demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                    ".map(function (e) { return e.data; })"))
                                 .toList()) {
        EXPECT_EQ(m.toMap().value("kind").toString(), u("txt"));
        EXPECT_TRUE(m.toMap().value("notice").isNull());
        EXPECT_FALSE(m.toMap().value("group").toBool());
    }
}

TEST_F(ChatLinkTest, AMessageToAClientThatWasKilledWaitsForItsNextLogin)
{
    // 陈静's client logs in once (it keeps where its archive ended) ...
    QString marks;
    {
        LinkView chen(page());
        chen.start(*s_chat, kChen, s_chat->credential(kChen));
        ASSERT_TRUE(chen.waitOnline());
        pause(500);
        marks = chen.marks();
    }
    ASSERT_FALSE(marks.isEmpty());
    // ... then runs again and dies: the server still thinks it is there.
    std::unique_ptr<QProcess> killed = s_chat->silentBoshClient(kChen, s_chat->credential(kChen));
    ASSERT_TRUE(killed);
    killed->kill();
    killed->waitForFinished(5000);

    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '你还在吗', 'txt')").arg(quoted(kChen))).toString();
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id))));

    LinkView chen(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen), marks);
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') >= 1"), 30000));
    EXPECT_EQ(chen.texts(), QStringList{u("你还在吗")});
    EXPECT_FALSE(chen.last(QStringLiteral("message")).value("stamp").toString().isEmpty());
    EXPECT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));
}

// A client that dies while another of the same user runs: when the server
// gives its session up, what waited there unacknowledged (the archive's
// answers, a message the other client showed and acknowledged) is neither
// an error of the server nor bounced to its sender.
TEST_F(ChatLinkTest, AKilledClientsSessionEndsWithoutAnErrorOrABounce)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline() && chen.waitAvailable());
    demo.js(QStringLiteral("ChatLink.sendChat(%1, '存档里的一条', 'txt')").arg(quoted(kChen)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));

    // Two that die: one had asked for its archive (as the chat page does at
    // each login), one had not.
    const QByteArray logsBefore = s_chat->logs();
    for (bool readsArchive : {true, false}) {
        std::unique_ptr<QProcess> killed = s_chat->silentBoshClient(kChen, s_chat->credential(kChen), readsArchive);
        ASSERT_TRUE(killed);
        killed->kill();
        killed->waitForFinished(5000);
    }
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '两个会话都收到', 'txt')").arg(quoted(kChen))).toString();
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 2")));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('delivered') === %1").arg(quoted(id))));

    // The server gives the silent sessions up after its BOSH inactivity
    // limit (15 s).
    waitUntil([&] { return s_chat->logs().mid(logsBefore.size()).contains("error"); }, 25000);
    pause(1000);
    const QByteArray logs = s_chat->logs().mid(logsBefore.size());
    EXPECT_FALSE(logs.contains("attempt to concatenate")) << logs.toStdString();
    EXPECT_FALSE(logs.contains("Traceback")) << logs.toStdString();
    EXPECT_EQ(demo.count(QStringLiteral("refused")), 0);
    EXPECT_EQ(demo.js(QStringLiteral("last('delivered')")).toString(), id);
}

TEST_F(ChatLinkTest, AMessageSentWhileTheServerIsDownIsNotSentUntilItIsBack)
{
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline() && chen.waitOnline());
    demo.js(QStringLiteral("events = []"));

    s_chat->stop();
    const QDateTime written = QDateTime::currentDateTime();
    // Whether or not the link has noticed yet, nothing is reported as sent.
    const QString id =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '服务器停了吗', 'txt')").arg(quoted(kChen))).toString();
    // One for an outside client too, which drops no repeated id.
    const QString toZhou =
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '外面的客户端收到几次', 'txt')").arg(quoted(kZhou))).toString();
    // The link says what goes on as it happens.
    ASSERT_TRUE(demo.waitFor(QStringLiteral("events.some(function (e) { return e.kind === 'status' && "
                                            "(e.data === 'unstable' || e.data === 'retrying'); })"),
                             30000));
    for (const QString& sentId : {id, toZhou}) {
        if (!sentId.isEmpty()) {
            EXPECT_TRUE(demo.waitFor(QStringLiteral("events.some(function (e) { return e.kind === 'failed' && "
                                                    "e.data === %1; })")
                                         .arg(quoted(sentId)),
                                     30000));
        }
    }
    EXPECT_EQ(demo.count(QStringLiteral("sent")), 0);

    // A file that an earlier run left readable to others is private again
    // when the server starts.
    const QMap<QString, int> before = dataModes(s_chat->folder());
    const auto file = std::find_if(before.keyBegin(), before.keyEnd(),
                                   [](const QString& p) { return QFileInfo(p).isFile(); });
    ASSERT_TRUE(file != before.keyEnd());
    ASSERT_EQ(0, ::chmod(QFile::encodeName(*file).constData(), 0640));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(QFileInfo(*file).path()).constData(), 0750));
    const QDateTime back = QDateTime::currentDateTime();
    ASSERT_TRUE(s_chat->restart()) << s_chat->error().toStdString();
    EXPECT_EQ(QStringList(), notPrivate(dataModes(s_chat->folder())));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('status') === 'online'"), 30000));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("last('status') === 'online'"), 30000));
    if (id.isEmpty()) {
        // Not taken while the link knew it was down: sent again by the user.
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '服务器停了吗', 'txt')").arg(quoted(kChen)));
    }
    if (toZhou.isEmpty())
        demo.js(QStringLiteral("ChatLink.sendChat(%1, '外面的客户端收到几次', 'txt')").arg(quoted(kZhou)));
    // Sent once the server is back, and received once, dated when the
    // server took it (a message the link took while it was down; the time
    // it was written goes with it as its sender's claim).
    ASSERT_TRUE(chen.waitFor(QStringLiteral("texts().indexOf('服务器停了吗') >= 0"), 30000));
    EXPECT_TRUE(demo.waitFor(QStringLiteral("count('sent') === 2")));
    pause(800);
    EXPECT_EQ(chen.texts().count(u("服务器停了吗")), 1);
    if (!id.isEmpty()) {
        const QDateTime stamp = QDateTime::fromString(chen.last(QStringLiteral("message")).value("stamp").toString(),
                                                      QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_GE(back.secsTo(stamp), -1) << stamp.toString().toStdString();
    }
    int copies = 0;
    for (const QVariantMap& line : s_chat->peer(kZhou, s_chat->credential(kZhou),
                                                {u("await"), u("外面的客户端收到几次"), u("30"), u("wait"), u("1")})) {
        const QVariantMap m = line.value(QStringLiteral("message")).toMap();
        if (m.value(QStringLiteral("body")).toString() != u("外面的客户端收到几次"))
            continue;
        ++copies;
        if (toZhou.isEmpty())
            continue;
        // The server's stamp (kept while 周杰 was away) and the writer's.
        QDateTime earliest;
        for (const QVariant& stamp : m.value(QStringLiteral("stamps")).toList()) {
            const QDateTime t = QDateTime::fromString(stamp.toString(), Qt::ISODate);
            if (!earliest.isValid() || t < earliest)
                earliest = t;
        }
        EXPECT_LE(qAbs(earliest.secsTo(written)), 1)
            << m.value(QStringLiteral("stamps")).toStringList().join(u(" ")).toStdString();
    }
    EXPECT_EQ(copies, 1);
}

// The messages an earlier run never got out (kept by its caller) go first
// at the next connection, with the time they were written: an outside
// client reads it in the message, as its sender's claim; the peer's client
// shows the server's time of it.
TEST_F(ChatLinkTest, UnsentMessagesOfAnEarlierRunGoFirstWithTheTimeTheyWereWritten)
{
    const QDateTime written = QDateTime::currentDateTime().addSecs(-3600);
    const QString time = written.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QString group = newGroup({kDemo, kChen});
    const QString entry = QStringLiteral("{\"id\":\"%1\",\"to\":\"%2\",\"group\":%3,\"text\":\"%4\","
                                         "\"kind\":\"txt\",\"time\":\"%5\"}");
    const QString unsent = QLatin1Char('[')
                           + QStringList{entry.arg(u("u-run1-1"), kChen, u("false"), u("昨天写的"), time),
                                         entry.arg(u("u-run1-2"), kZhou, u("false"), u("给外面的客户端"), time),
                                         entry.arg(u("u-run1-3"), group, u("true"), u("群里昨天写的"), time)}
                                 .join(QLatin1Char(','))
                           + QLatin1Char(']');
    LinkView chen(page()), demo(page());
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(chen.waitOnline());
    chen.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QString started = QDateTime::currentDateTime().addSecs(-1).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), QString(), unsent);
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('sent') === 3")));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 2")));
    for (const QVariant& m : chen.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                    ".map(function (e) { return e.data; })"))
                                 .toList()) {
        const QVariantMap got = m.toMap();
        EXPECT_GE(got.value("stamp").toString(), started) << got.value("text").toString().toStdString();
        EXPECT_EQ(got.value("group").toBool() ? u("u-run1-3|群里昨天写的") : u("u-run1-1|昨天写的"),
                  got.value("id").toString() + u("|") + got.value("text").toString());
    }

    const QVector<QVariantMap> said = s_chat->peer(kZhou, s_chat->credential(kZhou),
                                                   {u("await"), u("u-run1-2"), u("30")});
    QStringList stamps;
    for (const QVariantMap& line : said) {
        const QVariantMap m = line.value(QStringLiteral("message")).toMap();
        if (m.value(QStringLiteral("id")).toString() == u("u-run1-2"))
            stamps = m.value(QStringLiteral("stamps")).toStringList();
    }
    ASSERT_FALSE(stamps.isEmpty());
    EXPECT_TRUE(stamps.contains(written.toUTC().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"))))
        << stamps.join(u(" ")).toStdString();
}

// A delay stamp a sender wrote dates nothing: a live message has the
// server's time, also one dated 2099 by its sender, one in the server's
// name (the server drops that stamp) or in the server's name spelt in
// other capitals (the server keeps it: it is the sender's), one its
// sender's client sends again dated back, and a member's room line in the
// room's name spelt in other capitals.
TEST_F(ChatLinkTest, ASendersDelayStampDatesNothing)
{
    const QString group = newGroup({kDemo, kChen});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString to = jid(kDemo);
    const QString stanza = QStringLiteral("<message to='%1' type='chat' id='%2'><body>%3</body>"
                                          "<delay xmlns='urn:xmpp:delay' from='%4' stamp='%5'/></message>");
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("raw"), stanza.arg(to, u("d-future"), u("来自未来"), jid(kChen), u("2099-01-01T00:00:00Z")),
                  u("raw"), stanza.arg(to, u("d-server"), u("冒充服务器"), u("localhost"), u("2099-06-01T08:00:00Z")),
                  u("raw"),
                  stanza.arg(to, u("d-capital"), u("大写的服务器"), u("LocalHost"), u("2020-01-01T08:00:00Z")),
                  u("raw"), stanza.arg(to, u("d-past"), u("补发的"), jid(kChen), u("2024-05-01T02:03:04Z")),
                  // A room line in the room's name spelt in other capitals.
                  u("join"), room(group), kChen, u("raw"),
                  QStringLiteral("<message to='%1' type='groupchat' id='d-room'><body>群里大写的</body>"
                                 "<delay xmlns='urn:xmpp:delay' from='%2' stamp='2020-01-01T08:00:00Z'/></message>")
                      .arg(room(group), room(group).toUpper()),
                  u("wait"), u("1")});
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 5")));
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QMap<QString, QString> stamps;
    for (const QVariant& m : demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                    ".map(function (e) { return e.data; })"))
                                 .toList())
        stamps[m.toMap().value("text").toString()] = m.toMap().value("stamp").toString();
    for (const QString& text : {u("来自未来"), u("冒充服务器"), u("大写的服务器"), u("补发的"), u("群里大写的")}) {
        const QDateTime t = QDateTime::fromString(stamps.value(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        EXPECT_TRUE(t >= before && t <= after) << text.toStdString() << " " << stamps.value(text).toStdString();
    }
}

// A live message, a person's and a room's, carries the server's time of
// it: the time its archive gives it when fetched later, so live and fetched
// messages are placed by one clock, whichever road brought them.
TEST_F(ChatLinkTest, ALiveMessageHasTheTimeItsArchiveGivesIt)
{
    const QString group = newGroup({kDemo, kChen});
    QString marks;
    QMap<QString, QVariantMap> live;
    auto messages = [](const LinkView& link) {
        QMap<QString, QVariantMap> out;
        for (const QVariant& m : link.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                        ".map(function (e) { return e.data; })"))
                                     .toList())
            out[m.toMap().value("text").toString()] = m.toMap();
        return out;
    };
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitAvailable());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("ChatLink.isGroupPresent(%1)").arg(quoted(group)), 30000));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("chatLinkParts.base.L.catchingUp === 0"), 30000));
        marks = demo.marks();
        pause(1500); // past the first login's time, from which the next one reads
        s_chat->peer(kChen, s_chat->credential(kChen),
                     {u("send"), jid(kDemo), u("现场的私聊"), u("join"), room(group), kChen, u("say"), room(group),
                      u("现场的群聊")});
        ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('现场的群聊') >= 0 && "
                                                "texts().indexOf('现场的私聊') >= 0"),
                                 30000));
        live = messages(demo);
    }
    LinkView again(page());
    again.start(*s_chat, kDemo, s_chat->credential(kDemo), marks);
    ASSERT_TRUE(again.waitAvailable());
    again.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(again.waitFor(QStringLiteral("texts().indexOf('现场的群聊') >= 0 && "
                                             "texts().indexOf('现场的私聊') >= 0"),
                              30000));
    const QMap<QString, QVariantMap> fetched = messages(again);
    for (const QString& text : {u("现场的私聊"), u("现场的群聊")}) {
        EXPECT_TRUE(fetched.value(text).value("archived").toBool()) << text.toStdString();
        EXPECT_FALSE(live.value(text).value("archived").toBool()) << text.toStdString();
        EXPECT_TRUE(live.value(text).value("serverTime").toBool()) << text.toStdString();
        EXPECT_FALSE(fetched.value(text).value("stamp").toString().isEmpty()) << text.toStdString();
        EXPECT_EQ(live.value(text).value("stamp").toString(), fetched.value(text).value("stamp").toString())
            << text.toStdString();
    }
}

TEST_F(ChatLinkTest, ABlockHoldsAtTheServer)
{
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    EXPECT_TRUE(demo.js(QStringLiteral("ChatLink.block(%1)").arg(quoted(kZhou))).toBool());
    pause(500);
    demo.js(QStringLiteral("ChatLink.disconnect()"));

    // A new login knows nothing of the block: the server holds it.
    LinkView again(page());
    again.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(again.waitOnline());
    s_chat->peer(kZhou, s_chat->credential(kZhou),
                 {u("send"), jid(kDemo), u("屏蔽了吗"), u("raw"),
                  QStringLiteral("<presence to='%1' type='subscribe'/>").arg(jid(kDemo))});
    s_chat->peer(kChen, s_chat->credential(kChen), {u("send"), jid(kDemo), u("没有屏蔽")});
    ASSERT_TRUE(again.waitFor(QStringLiteral("count('message') === 1")));
    pause(800);
    EXPECT_EQ(again.texts(), QStringList{u("没有屏蔽")});
    EXPECT_EQ(again.count(QStringLiteral("friendRequest")), 0);
}

TEST_F(ChatLinkTest, NewMembersAreToldByTheRoomAndGetItsFirstMessages)
{
    // 陈静 has used this client before; she is offline when the group is made.
    QString marks;
    {
        LinkView chen(page());
        chen.start(*s_chat, kChen, s_chat->credential(kChen));
        ASSERT_TRUE(chen.waitOnline());
        pause(300);
        marks = chen.marks();
    }
    pause(1500); // the archives count from a second after her first login
    const QString group = newGroup({kDemo, kChen});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    // Only members are told: 周杰 is not one.
    EXPECT_TRUE(demo.js(QStringLiteral("ChatLink.inviteToGroup(%1, '新的群', [%2, %3])")
                            .arg(quoted(group), quoted(kChen), quoted(kZhou)))
                    .toBool());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const QString welcome =
        demo.js(QStringLiteral("ChatLink.sendGroup(%1, '欢迎加入', 'txt')").arg(quoted(group))).toString();
    ASSERT_FALSE(welcome.isEmpty());
    ASSERT_TRUE(demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(welcome))));

    LinkView chen(page()), zhou(page());
    zhou.start(*s_chat, kZhou, s_chat->credential(kZhou));
    chen.start(*s_chat, kChen, s_chat->credential(kChen), marks);
    // Told once, of the new group only (the seeded group's room, made at
    // the server's start, told nobody); the name is the platform's to give.
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupJoined') === 1")));
    EXPECT_EQ(chen.last(QStringLiteral("groupJoined")).value("group").toString(), group);
    chen.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('message') === 1")));
    const QVariantMap first = chen.last(QStringLiteral("message"));
    EXPECT_EQ(first.value("text").toString(), u("欢迎加入"));
    EXPECT_TRUE(first.value("group").toBool());
    EXPECT_FALSE(first.value("stamp").toString().isEmpty());
    ASSERT_TRUE(zhou.waitOnline());
    pause(500);
    EXPECT_EQ(zhou.count(QStringLiteral("groupJoined")), 0);

    // A member's invitation through the real room, with a text of its own,
    // from an outside client, to another member: no news of a group.
    const QString invitation = QStringLiteral(
                                   "<message to='%1'><x xmlns='http://jabber.org/protocol/muc#user'>"
                                   "<invite to='%2'><reason>【系统】&amp;lt;您已被设为管理员&amp;gt;</reason>"
                                   "</invite></x></message>")
                                   .arg(room(kGroup), jid(kZhou));
    s_chat->peer(kChen, s_chat->credential(kChen), {u("raw"), invitation, u("wait"), u("1")});
    pause(800);
    EXPECT_EQ(zhou.count(QStringLiteral("groupJoined")), 0);

    // The platform removes her: the room tells her and lets her speak no more.
    ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                         {group, kChen}));
    ASSERT_TRUE(chen.waitFor(QStringLiteral("count('groupLeft') === 1"), 15000));
    EXPECT_EQ(chen.js(QStringLiteral("last('groupLeft')")).toString(), group);
    chen.js(QStringLiteral("ChatLink.sendGroup(%1, '我还能说话吗', 'txt')").arg(quoted(group)));
    // Told why: no longer a member of that group.
    EXPECT_TRUE(chen.waitFor(QStringLiteral("last('refusedCause') === 'notMember'")));
    pause(1000);
    EXPECT_EQ(demo.count(QStringLiteral("message")), 0);
}

// A member reads what was said while he was a member: 周杰, removed by the
// platform and added back, gets nothing of what 王敏 wrote meanwhile, from
// the room's archive or its history, and what she writes after; one who
// joins a group later reads from his admission on (nothing said before).
TEST_F(ChatLinkTest, AMemberReadsOnlyWhatWasSaidWhileHeWasAMember)
{
    const QString group = newGroup({kDemo, kZhou});
    LinkView demo(page()), zhou(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    zhou.start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(zhou.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    zhou.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const auto say = [&](const char* text) {
        const QString id =
            demo.js(QStringLiteral("ChatLink.sendGroup(%1, %2, 'txt')").arg(quoted(group), quoted(u(text)))).toString();
        return !id.isEmpty() && demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id)));
    };
    ASSERT_TRUE(say("大家好"));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("texts().indexOf('大家好') >= 0")));
    zhou.js(QStringLiteral("events = []"));

    ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                         {group, kZhou}));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupLeft') === 1"), 15000));
    ASSERT_TRUE(say("他不在时一"));
    ASSERT_TRUE(say("他不在时二"));
    pause(1100); // the archive counts in seconds
    ASSERT_TRUE(addMember(group, kZhou));
    demo.js(QStringLiteral("ChatLink.inviteToGroup(%1, [%2])").arg(quoted(group), quoted(kZhou)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupJoined') === 1"), 15000));
    zhou.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("count('groupPresent') === 1")));
    ASSERT_TRUE(say("欢迎回来"));
    ASSERT_TRUE(zhou.waitFor(QStringLiteral("texts().indexOf('欢迎回来') >= 0")));
    pause(500);
    EXPECT_EQ(zhou.texts(), QStringList{u("欢迎回来")});

    // His own outside client: the archive and the room's history on entering.
    int archived = -1, history = 0;
    for (const QVariantMap& line :
         s_chat->peer(kZhou, s_chat->credential(kZhou),
                      {u("join"), room(group), kZhou, u("wait"), u("1"), u("archive"), room(group)})) {
        if (line.contains(QStringLiteral("archive")))
            archived = line.value(QStringLiteral("messages")).toInt();
        const QString body = line.value(QStringLiteral("message")).toMap().value(QStringLiteral("body")).toString();
        if (body.startsWith(u("他不在时")) || body == u("大家好"))
            ++history;
    }
    EXPECT_EQ(archived, 1) << "only what came after his admission";
    EXPECT_EQ(history, 0);

    // 陈静 joins later: nothing said before her admission.
    ASSERT_TRUE(addMember(group, kChen));
    demo.js(QStringLiteral("ChatLink.inviteToGroup(%1, [%2])").arg(quoted(group), quoted(kChen)));
    pause(1100);
    int earlier = -1;
    for (const QVariantMap& line : s_chat->peer(kChen, s_chat->credential(kChen), {u("archive"), room(group)}))
        if (line.contains(QStringLiteral("archive")))
            earlier = line.value(QStringLiteral("messages")).toInt();
    EXPECT_EQ(earlier, 0);
}

// The admission counts to the millisecond: a line said in the same second
// just before a member is added back is his to read neither in the room's
// history on entering nor in its archive (asked by his own outside
// client); the line said just after is.
TEST_F(ChatLinkTest, AnAdmissionBoundsTheJoinHistoryAndTheArchiveToTheMillisecond)
{
    const QString group = newGroup({kDemo, kZhou});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    const auto say = [&](const QString& text) {
        const QString id =
            demo.js(QStringLiteral("ChatLink.sendGroup(%1, %2, 'txt')").arg(quoted(group), quoted(text))).toString();
        return !id.isEmpty() && demo.waitFor(QStringLiteral("last('sent') === %1").arg(quoted(id)));
    };
    // The line before, the admission and the line after within one second.
    QString before, after;
    bool oneSecond = false;
    for (int attempt = 0; attempt < 5 && !oneSecond; ++attempt) {
        ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                             {group, kZhou}));
        ASSERT_TRUE(waitUntil([] { return QDateTime::currentDateTime().time().msec() < 100; }, 3000));
        const qint64 second = QDateTime::currentSecsSinceEpoch();
        before = QStringLiteral("before-%1").arg(attempt);
        after = QStringLiteral("after-%1").arg(attempt);
        ASSERT_TRUE(say(before));
        ASSERT_TRUE(addMember(group, kZhou));
        ASSERT_TRUE(say(after));
        oneSecond = QDateTime::currentSecsSinceEpoch() == second;
    }
    ASSERT_TRUE(oneSecond);

    int archived = -1;
    QStringList bodies;
    for (const QVariantMap& line :
         s_chat->peer(kZhou, s_chat->credential(kZhou),
                      {u("join"), room(group), kZhou, u("await"), after, u("10"), u("archive"), room(group)})) {
        if (line.contains(QStringLiteral("archive")))
            archived = line.value(QStringLiteral("messages")).toInt();
        const QString body = line.value(QStringLiteral("message")).toMap().value(QStringLiteral("body")).toString();
        if (!body.isEmpty())
            bodies << body;
    }
    EXPECT_TRUE(bodies.contains(after)) << bodies.join(u(" ")).toStdString();
    EXPECT_FALSE(bodies.contains(before)) << bodies.join(u(" ")).toStdString();
    EXPECT_EQ(archived, 1) << "only what came after his admission";
}

// The archives are kept in SQLite, where appending costs the same at any
// size: a person's message and a room's are rows there.
TEST_F(ChatLinkTest, TheArchivesAreKeptInSqlite)
{
    const QString group = newGroup({kDemo, kChen});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    demo.js(QStringLiteral("ChatLink.sendChat(%1, 'sql-person', 'txt')").arg(quoted(kChen)));
    demo.js(QStringLiteral("ChatLink.sendGroup(%1, 'sql-room', 'txt')").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('sent') === 2")));
    const QString file = s_chat->folder() + QStringLiteral("/prosody/data/archives.sqlite");
    ASSERT_TRUE(QFile::exists(file));
    QStringList stores;
    // Read again until both rows are there: a read caught in the middle of
    // one of the chat server's writes fails.
    const auto read = [&] {
        stores.clear();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("archives"));
            openArchives(db);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(QStringLiteral("SELECT DISTINCT store FROM prosodyarchive WHERE value LIKE '%sql-%' "
                                          "ORDER BY store")))
                    while (q.next())
                        stores << q.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("archives"));
        return stores == QStringList{u("archive"), u("muc_log")};
    };
    waitUntil(read, 15000);
    EXPECT_EQ(stores, (QStringList{u("archive"), u("muc_log")}));
}

// A change of a group reaches every member at once: a member's word that
// he renamed it (the room tells all members), a removal by the platform (the
// room sees it and tells those left); a non-member's word tells nobody.
TEST_F(ChatLinkTest, AGroupsChangeReachesEveryMemberAtOnce)
{
    const QString group = newGroup({kDemo, kChen, kZhou});
    LinkView demo(page()), chen(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
    chen.start(*s_chat, kChen, s_chat->credential(kChen));
    ASSERT_TRUE(demo.waitOnline());
    ASSERT_TRUE(chen.waitAvailable());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
    // Of this group only (a notice of an earlier one may still come).
    const QString changes = QStringLiteral("events.filter(function (e) { return e.kind === 'groupChanged' && "
                                           "e.data === %1; }).length")
                                .arg(quoted(group));
    // The new room took in its members and told them so.
    ASSERT_TRUE(chen.waitFor(changes + QStringLiteral(" === 1")));
    chen.js(QStringLiteral("events = []"));

    EXPECT_TRUE(demo.js(QStringLiteral("ChatLink.groupChanged(%1)").arg(quoted(group))).toBool());
    ASSERT_TRUE(chen.waitFor(changes + QStringLiteral(" === 1")));

    ASSERT_TRUE(platform(QStringLiteral("DELETE FROM chat_group_member WHERE group_id = ? AND account_id = ?"),
                         {group, kZhou}));
    ASSERT_TRUE(chen.waitFor(changes + QStringLiteral(" === 2"), 15000));

    // Not from one outside the group, nor as a person's message.
    const QString hint = QStringLiteral("<message to='%1' type='normal'><changed xmlns='urn:qk:chat'/></message>");
    s_chat->peer(kSub, s_chat->credential(kSub), {u("raw"), hint.arg(room(group)), u("wait"), u("0.5")});
    s_chat->peer(kZhou, s_chat->credential(kZhou), {u("raw"), hint.arg(jid(kChen)), u("wait"), u("0.5")});
    pause(800);
    EXPECT_EQ(chen.js(changes).toInt(), 2);
}

// What the link asked to keep as the room's mark.
QString roomMark(const QString& marks, const QString& group)
{
    const QJsonObject rooms =
        QJsonDocument::fromJson(marks.toUtf8()).object().value(QStringLiteral("rooms")).toObject();
    return rooms.value(group).toString();
}

// More group messages missed than a few pages hold: the catch-up reads the
// room's archive to its end, in order, and the mark it keeps then stands
// after the last, so the next login fetches only what is new.
TEST_F(ChatLinkTest, ACatchUpFetchesEveryMissedGroupMessagePastTwoThousand)
{
    const QString group = newGroup({kDemo, kChen});
    const QString chens = s_chat->credential(kChen);
    QString marks;
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitOnline());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('groupPresent') === 1")));
        s_chat->peer(kChen, chens, {u("join"), room(group), kChen, u("say"), room(group), u("开始")});
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1")));
        marks = demo.marks();
        ASSERT_FALSE(roomMark(marks, group).isEmpty()) << marks.toStdString();
    }
    const int missed = 2100;
    QStringList actions{u("join"), room(group), kChen};
    for (int i = 1; i <= missed; ++i)
        actions << u("say") << room(group) << QString::number(i);
    // The archive's answer comes after the server took every message before it.
    actions << u("wait") << u("5") << u("archive") << room(group);
    s_chat->peer(kChen, chens, actions, 240000);

    QString after;
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo), marks);
        ASSERT_TRUE(demo.waitOnline());
        demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') >= %1").arg(missed), 180000))
            << demo.count(QStringLiteral("message"));
        QStringList expected;
        for (int i = 1; i <= missed; ++i)
            expected << QString::number(i);
        // A live message after the catch-up comes after them, once.
        s_chat->peer(kChen, chens, {u("join"), room(group), kChen, u("say"), room(group), u("现场")});
        ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === %1").arg(missed + 1)));
        expected << u("现场");
        EXPECT_EQ(demo.texts(), expected);
        EXPECT_TRUE(demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                           ".slice(0, %1).every(function (e) { return e.data.archived && "
                                           "e.data.serverId; })")
                                .arg(missed))
                        .toBool());
        pause(300);
        after = demo.marks();
    }
    s_chat->peer(kChen, chens, {u("join"), room(group), kChen, u("say"), room(group), u("下次登录")});
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), after);
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 1"), 30000));
    pause(1000);
    EXPECT_EQ(demo.texts(), QStringList{u("下次登录")});
}

// A room mark the archive no longer knows (what it marked has expired):
// the catch-up reads from the archive's oldest message, after a line that
// says older messages are no longer on the server.
TEST_F(ChatLinkTest, AnExpiredMarkFetchesFromTheArchivesOldestAndSaysOlderOnesAreGone)
{
    const QString group = newGroup({kDemo, kChen});
    QString since;
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitOnline());
        since = QJsonDocument::fromJson(demo.marks().toUtf8()).object().value(QStringLiteral("since")).toString();
    }
    pause(1500);
    QStringList actions{u("join"), room(group), kChen};
    for (const char* text : {"一", "二", "三"})
        actions << u("say") << room(group) << u(text);
    s_chat->peer(kChen, s_chat->credential(kChen), actions);
    const QString expired = QStringLiteral("{\"archive\":\"\",\"since\":\"%1\",\"rooms\":{\"%2\":\"%3\"}}")
                                .arg(since, group, u("f00dfeed-0000-4000-8000-00000000dead"));
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), expired);
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("count('message') === 4"), 30000));
    EXPECT_EQ(demo.texts(), (QStringList{u("更早的群消息已不在服务器上，无法再收取"), u("一"), u("二"), u("三")}));
    const QVariantMap gap = demo.js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })[0]"
                                                   ".data"))
                                .toMap();
    EXPECT_EQ(gap.value("kind").toString(), u("gap"));
    EXPECT_EQ(gap.value("from").toString(), QString());
    EXPECT_EQ(gap.value("to").toString(), group);
    EXPECT_EQ(gap.value("stamp").toString(), demo.js(QStringLiteral("events.filter(function (e) { return e.kind === "
                                                                    "'message'; })[1].data.stamp"))
                                                 .toString());
    pause(300);
    const QString mark = roomMark(demo.marks(), group);
    EXPECT_FALSE(mark.isEmpty());
    EXPECT_NE(mark, u("f00dfeed-0000-4000-8000-00000000dead"));
}

// An expired mark whose time is known reads from that time, not the whole
// kept archive: only what came after it, the line about older messages
// beside the first of them.
TEST_F(ChatLinkTest, AnExpiredMarkWithItsTimeReadsOnlyWhatCameAfterIt)
{
    const QString group = newGroup({kDemo, kChen});
    QString since;
    {
        LinkView demo(page());
        demo.start(*s_chat, kDemo, s_chat->credential(kDemo));
        ASSERT_TRUE(demo.waitOnline());
        since = QJsonDocument::fromJson(demo.marks().toUtf8()).object().value(QStringLiteral("since")).toString();
    }
    pause(1500);
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("join"), room(group), kChen, u("say"), room(group), u("旧一"), u("say"), room(group), u("旧二")});
    pause(1500);
    const QString markTime = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"));
    pause(1500);
    s_chat->peer(kChen, s_chat->credential(kChen),
                 {u("join"), room(group), kChen, u("say"), room(group), u("新一"), u("say"), room(group), u("新二"),
                  u("say"), room(group), u("新三")});
    const QString expired =
        QStringLiteral("{\"archive\":\"\",\"since\":\"%1\",\"rooms\":{\"%2\":\"%3\"},\"stamps\":{\"%2\":\"%4\"}}")
            .arg(since, group, u("f00dfeed-0000-4000-8000-00000000beef"), markTime);
    LinkView demo(page());
    demo.start(*s_chat, kDemo, s_chat->credential(kDemo), expired);
    ASSERT_TRUE(demo.waitOnline());
    demo.js(QStringLiteral("ChatLink.setGroups([%1])").arg(quoted(group)));
    ASSERT_TRUE(demo.waitFor(QStringLiteral("texts().indexOf('新三') >= 0"), 30000));
    pause(500);
    EXPECT_EQ(demo.texts(),
              (QStringList{u("更早的群消息已不在服务器上，无法再收取"), u("新一"), u("新二"), u("新三")}));
    // The mark kept now has its time too.
    const QJsonObject kept = QJsonDocument::fromJson(demo.marks().toUtf8()).object();
    EXPECT_FALSE(kept.value(QStringLiteral("stamps")).toObject().value(group).toString().isEmpty());
}

// A peer writes on while the user logs out and in again: every message
// comes once, and those fetched from the archive carry its time and come
// in its order, so none lands after later ones.
TEST_F(ChatLinkTest, MessagesInFlightAtALogoutComeOnceInTheArchivesOrderAndTime)
{
    QString marks;
    LinkView first(page());
    first.start(*s_chat, kDemo, s_chat->credential(kDemo));
    ASSERT_TRUE(first.waitOnline());
    // Tells the peer that the user has logged out: it writes the rest then.
    LinkView teller(page());
    teller.start(*s_chat, kZhou, s_chat->credential(kZhou));
    ASSERT_TRUE(teller.waitOnline());
    const QString loggedOut = u("她退出登录了");
    QStringList actions;
    for (int i = 1; i <= 60; ++i) {
        actions << u("send") << jid(kDemo) << QStringLiteral("流%1").arg(i) << u("wait") << u("0.04");
        if (i == 20)
            actions << u("await") << loggedOut << u("120");
    }
    // Logged out (退出登录) while the peer writes on: some of the first 20
    // may still be on their way, the rest come after.
    QStringList before;
    QTimer cut;
    QObject::connect(&cut, &QTimer::timeout, [&] {
        if (before.isEmpty() && first.count(QStringLiteral("message")) >= 15) {
            first.js(QStringLiteral("ChatLink.disconnect()"));
            before = first.texts();
            marks = first.marks();
            teller.js(QStringLiteral("ChatLink.sendChat(%1, %2, 'txt')").arg(quoted(kChen), quoted(loggedOut)));
        }
    });
    cut.start(5);
    const QVector<QVariantMap> said = s_chat->peer(kChen, s_chat->credential(kChen), actions, 180000);
    cut.stop();
    ASSERT_FALSE(before.isEmpty());
    ASSERT_LT(before.size(), 60);
    bool told = false;
    for (const QVariantMap& line : said)
        told = told || line.value(QStringLiteral("message")).toMap().value(QStringLiteral("body")) == loggedOut;
    ASSERT_TRUE(told) << "the peer wrote on without hearing of the logout";

    LinkView again(page());
    again.start(*s_chat, kDemo, s_chat->credential(kDemo), marks);
    ASSERT_TRUE(again.waitOnline());
    ASSERT_TRUE(again.waitFor(QStringLiteral("count('message') >= %1").arg(60 - before.size()), 30000))
        << before.size() << " " << again.count(QStringLiteral("message"));
    pause(1000);
    const QStringList all = before + again.texts();
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected << QStringLiteral("流%1").arg(i);
    EXPECT_EQ(all, expected);
    // What the second login took came from the archive, with its time.
    const QVariantList came = again
                                  .js(QStringLiteral("events.filter(function (e) { return e.kind === 'message'; })"
                                                     ".map(function (e) { return e.data; })"))
                                  .toList();
    QString previous;
    for (const QVariant& v : came) {
        const QVariantMap m = v.toMap();
        EXPECT_TRUE(m.value("archived").toBool()) << m.value("text").toString().toStdString();
        EXPECT_FALSE(m.value("serverId").toString().isEmpty());
        EXPECT_GE(m.value("stamp").toString(), previous);
        previous = m.value("stamp").toString();
    }
}

} // namespace
