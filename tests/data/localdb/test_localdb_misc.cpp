// Settings, read marks, form input history, chat history, accounts and the
// offline login.
#include <QDateTime>
#include <QMap>

#include "data/localdb/PasswordHash.h"
#include "tests/data/localdb/LocalDbFixture.h"

namespace {

// Gives a local time in whole seconds, in the text form stored in the readtime column. Fixed-width
// fields from year to second sort as text in the order of time.
QString ago(qint64 seconds)
{
    return QDateTime::currentDateTime().addSecs(-seconds).toString("yyyy-MM-dd hh:mm:ss");
}

// Builds an unread message between two persons unless told otherwise; kind 2 makes it a group
// message. The names are derived from the ids, so a test can tell which side a returned name
// belongs to. The message and archive ids stay empty, and a test that needs them sets them itself.
ChatHistoryRecord message(const std::string& from, const std::string& to, const std::string& text,
                          const std::string& time, const std::string& read = "0", const std::string& kind = "1")
{
    ChatHistoryRecord m;
    m.fromId = from;
    m.fromName = from + "-name";
    m.toId = to;
    m.toName = to + "-name";
    m.detail = text;
    m.createtime = time;
    m.msgType = "txt";
    m.personOrGroup = kind;
    m.readFlag = read;
    return m;
}

// Builds an account together with its HR user. The values are chosen to be hard to store: quotes
// of both kinds, a percent sign, Chinese text and a number with more than six significant digits.
UserRecord account(const std::string& id, const std::string& name, const std::string& password)
{
    UserRecord u;
    u.id = id;
    u.accountName = name;
    u.password = password;
    u.accountType = "2";
    u.grade = "3";
    u.nickname = "小\"王\" 100%";
    u.referenceId = "ref";
    u.email = name + "@example.com";
    u.registerTime = "2020-01-01 00:00:00";
    u.balance = 1234567.5;
    u.lastLoginTime = "2024-01-01 00:00:00";
    u.viewNumber = 42;
    // This has to equal userInfoVo.id, because it links the account row to the HR user row. The
    // offline login needs both rows.
    u.userId = "hr-" + id;
    u.adNo = "ad";
    u.enabled = true;
    // This value ends up in create_by of the account row, and in the current user after a login.
    u.dataOwnerId = "owner-" + id;
    u.userInfoVo.id = "hr-" + id;
    u.userInfoVo.name = "王" + id;
    u.userInfoVo.userType = "1";
    u.userInfoVo.address = "北京'海淀'";
    u.userInfoVo.workLong = 7;
    u.userInfoVo.credits = 12.5;
    return u;
}

} // namespace

TEST_F(LocalDbTest, PerUserSettings)
{
    EXPECT_EQ(db->queryPersonCfgValue("hr-0001", "zq_default_state"), "");
    ASSERT_TRUE(db->savePersonCfg("hr-0001", "zq_default_state", "1"));
    // A second save for the same user and name replaces the value, while the other user's value
    // under the same name stays separate.
    ASSERT_TRUE(db->savePersonCfg("hr-0001", "zq_default_state", "2"));
    ASSERT_TRUE(db->savePersonCfg("hr-0002", "zq_default_state", "3"));
    EXPECT_EQ(db->queryPersonCfgValue("hr-0001", "zq_default_state"), "2");
    EXPECT_EQ(db->queryPersonCfgValue("hr-0002", "zq_default_state"), "3");
    exec("UPDATE personCfg SET delFlag = '1' WHERE id = 'hr-0002'");
    // A row flagged as deleted reads like a setting that was never saved.
    EXPECT_EQ(db->queryPersonCfgValue("hr-0002", "zq_default_state"), "");
}

TEST_F(LocalDbTest, ReadMarksCountForSevenDays)
{
    EXPECT_FALSE(db->isResumeReadRecently("r1"));
    ASSERT_TRUE(db->saveResumeReadFlag("r1"));
    EXPECT_TRUE(db->isResumeReadRecently("r1"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rsm_ReadFlag"), "1");
    // Marking the same resume again leaves one row, so the table holds one mark per user and
    // resume.
    ASSERT_TRUE(db->saveResumeReadFlag("r1"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM Rsm_ReadFlag"), "1");

    // This mark is 601200 seconds old, one hour short of seven days, and still counts. The next
    // one is exactly 604800 seconds old and no longer does. The hour leaves room for the time the
    // test takes, and the second mark can only grow older.
    exec("REPLACE INTO Rsm_ReadFlag (hr_id, rsm_id, readtime) VALUES ('hr-0001', 'r6', ?)", {ago(7 * 86400 - 3600)});
    exec("REPLACE INTO Rsm_ReadFlag (hr_id, rsm_id, readtime) VALUES ('hr-0001', 'r7', ?)", {ago(7 * 86400)});
    exec("REPLACE INTO Rsm_ReadFlag (hr_id, rsm_id, readtime) VALUES ('hr-9999', 'r8', ?)", {ago(60)});
    EXPECT_TRUE(db->isResumeReadRecently("r6"));
    EXPECT_FALSE(db->isResumeReadRecently("r7"));
    EXPECT_FALSE(db->isResumeReadRecently("r8")) << "another user's mark";

    // Marks belong to the current HR user. Without one, the mark of r1 is not found although its
    // row is still there, and saving is refused.
    db->clearCurrentUser();
    EXPECT_FALSE(db->isResumeReadRecently("r1"));
    EXPECT_FALSE(db->saveResumeReadFlag("r1"));
}

TEST_F(LocalDbTest, FormInputHistoryOffersTheNewestTen)
{
    // Writes Road 00 to Road 11, one second apart. The numbers are padded to two digits, so the
    // times are valid and the newest ten are 11 down to 02.
    for (int i = 0; i < 12; ++i)
        exec("INSERT INTO TempData (type, key, value, createtime, delFlag) VALUES ('addresses', 'o', ?, ?, '0')",
             {QStringLiteral("Road %1").arg(i, 2, 10, QChar('0')),
              QStringLiteral("2024-01-01 00:00:%1").arg(i, 2, 10, QChar('0'))});
    // This row and the next are newer than all the others, so they would head the list if the
    // delete flag or the type were ignored.
    exec("INSERT INTO TempData VALUES ('addresses', 'o', 'Road gone', '2030-01-01 00:00:00', '1')");
    exec("INSERT INTO TempData VALUES ('stations', 'o', 'Road other', '2030-01-01 00:00:00', '0')");
    // The old date keeps this row out of the newest ten, so it does not disturb the first query
    // and appears only when its prefix is typed.
    exec("INSERT INTO TempData VALUES ('addresses', 'o', 'Ro_d%x', '2020-01-01 00:00:00', '0')");

    QVector<TempDataRecord> out;
    // An empty prefix matches every live value of the type and key.
    ASSERT_TRUE(db->queryTempData("addresses", "o", "", out));
    ASSERT_EQ(out.size(), 10);
    EXPECT_EQ(out[0].value, "Road 11");
    EXPECT_EQ(out[9].value, "Road 02");
    // The query does not fill the flag: the stored value is 0, but the record shows an empty
    // string.
    EXPECT_EQ(out[0].delFlag, "");

    struct Case
    {
        const char* prefix;
        QStringList values;
    };
    // As a LIKE pattern, Ro_d would also match Road 11, because the underscore stands for any
    // character. The single hit shows that it is taken literally.
    const Case cases[] = {
        {"road 1", {"Road 11", "Road 10"}}, // ASCII letters ignore case
        {"Ro_d", {"Ro_d%x"}},               // typed "_" and "%" are characters
        {"Ro_d%", {"Ro_d%x"}},
        {"Road 05", {"Road 05"}},
        {"x' OR '1'='1", {}},
    };
    for (const Case& c : cases) {
        out.clear();
        ASSERT_TRUE(db->queryTempData("addresses", "o", c.prefix, out));
        QStringList got;
        for (const auto& r : out)
            got << QString::fromStdString(r.value);
        // The order is compared as well, newest first, so Road 11 has to come before Road 10.
        EXPECT_EQ(got, c.values) << c.prefix;
    }

    // Saving stamps the time and revives; a value saved again moves to the top.
    TempDataRecord r;
    r.type = "addresses";
    r.key = "o";
    r.value = "Road 00";
    // The old time and the delete flag are set to show that saving ignores them. If they were
    // stored as given, the value would be last or hidden instead of first.
    r.createtime = "1999-01-01 00:00:00";
    r.delFlag = "1";
    ASSERT_TRUE(db->saveTempData({r}));
    // Saving an empty list is a success that changes nothing, so callers need no check of their
    // own.
    ASSERT_TRUE(db->saveTempData({}));
    out.clear();
    ASSERT_TRUE(db->queryTempData("addresses", "o", "Road", out));
    EXPECT_EQ(out[0].value, "Road 00");
    // The value is replaced and not added a second time, so a repeated entry takes one place among
    // the ten.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM TempData WHERE value = 'Road 00'"), "1");
}

TEST_F(LocalDbTest, ChatHistoryStoreFetchSearchAndDelete)
{
    const std::string me = "acc-0001";
    // The length matters here: deleteChatHistory gets only an id and tells a person from a group
    // by how long it is.
    const std::string peer = "acc-peer-000000000000000000000000"; // 32 characters
    const std::string group = "g-000000000000001";                // 17 characters
    ASSERT_TRUE(db->saveChatRecord(message(peer, me, "你好 Hello", "2024-01-01 10:00:00")));
    ASSERT_TRUE(db->saveChatRecord(message(me, peer, "hi 100%", "2024-01-01 10:01:00")));
    ASSERT_TRUE(db->saveChatRecord(message(peer, me, "再见", "2024-01-01 10:02:00")));
    ASSERT_TRUE(db->saveChatRecord(message("acc-other", me, "other", "2024-01-01 10:03:00")));
    // The two group rows run in opposite directions, one to the group and one from it. Fetching,
    // searching and deleting treat the two directions differently below.
    ASSERT_TRUE(db->saveChatRecord(message("acc-x", group, "group 1", "2024-01-01 11:00:00", "0", "2")));
    ASSERT_TRUE(db->saveChatRecord(message(group, "acc-y", "notice", "2024-01-01 11:01:00", "0", "2")));
    ChatHistoryRecord sentRead = message(me, peer, "read by default", "2024-01-01 09:00:00", "");
    ASSERT_TRUE(db->saveChatRecord(sentRead));
    // The two flags are joined into one text: 1 for read, then 0 for not deleted. An empty read
    // flag is thus stored as read.
    EXPECT_EQ(scalar("SELECT readFlag || delFlag FROM chat_history WHERE detail = 'read by default'"), "10");

    // Unread of a person: only the peer's messages to me; all marked read.
    exec("UPDATE chat_history SET delFlag = '1' WHERE detail = '再见'");
    QVector<ChatHistoryRecord> out;
    ASSERT_TRUE(db->fetchUnreadChatRecords(QString::fromStdString(peer), QString::fromStdString(me), out));
    ASSERT_EQ(out.size(), 2);
    EXPECT_EQ(out[0].detail, "你好 Hello");
    EXPECT_EQ(out[1].detail, "再见") << "a deleted unread message is still returned";
    // The flag is not copied into the result, so a caller cannot learn from the record whether the
    // message was unread.
    EXPECT_EQ(out[0].readFlag, "");
    // My own message to the peer is marked read by the fetch as well, though it is not returned.
    // Messages of other conversations keep their flag.
    EXPECT_EQ(scalar("SELECT readFlag FROM chat_history WHERE detail = 'hi 100%'"), "1");
    EXPECT_EQ(scalar("SELECT readFlag FROM chat_history WHERE detail = 'other'"), "0");
    out.clear();
    // The first fetch has marked the messages as read, so unread messages are handed out once and
    // the caller must keep them.
    ASSERT_TRUE(db->fetchUnreadChatRecords(QString::fromStdString(peer), QString::fromStdString(me), out));
    EXPECT_TRUE(out.isEmpty());
    // A group is named by the first id alone and the second stays empty. The message sent from the
    // group is unread too but is not returned.
    ASSERT_TRUE(db->fetchUnreadChatRecords(QString::fromStdString(group), "", out));
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].detail, "group 1");

    // Search: live rows of the conversation, newest first; keyword literal.
    out.clear();
    // The deleted message is left out here, unlike in the unread fetch. The two ids may be given
    // in either order, as the keyword searches below show by swapping them.
    ASSERT_TRUE(db->searchChatHistory(QString::fromStdString(me), QString::fromStdString(peer), out, "1", ""));
    QStringList texts;
    for (const auto& m : out)
        texts << QString::fromStdString(m.detail);
    EXPECT_EQ(texts, (QStringList{"hi 100%", "你好 Hello", "read by default"}));
    struct Case
    {
        const char* keyword;
        int hits;
    };
    // Used as wildcards, the percent sign and the underscore would each match all three live
    // messages. As literal text, the first hits only "hi 100%" and the second nothing. Letter case
    // is ignored, so HELLO finds Hello.
    for (const Case& c : {Case{"HELLO", 1}, Case{"%", 1}, Case{"_", 0}, Case{"' OR 1=1 --", 0}}) {
        out.clear();
        ASSERT_TRUE(db->searchChatHistory(QString::fromStdString(peer), QString::fromStdString(me), out, "1",
                                          QString::fromUtf8(c.keyword)));
        EXPECT_EQ(out.size(), c.hits) << c.keyword;
    }
    out.clear();
    ASSERT_TRUE(db->searchChatHistory(QString::fromStdString(group), "", out, "2", ""));
    EXPECT_EQ(out.size(), 2) << "rows to and from the group";

    // Deleting: a long id is a person (both directions), a short one a group.
    ASSERT_TRUE(db->deleteChatHistory(QString::fromStdString(peer)));
    // Three rows are flagged by this call, and the fourth was flagged by hand earlier. The message
    // from the other person does not belong to this conversation.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM chat_history WHERE delFlag = '1'"), "4");
    EXPECT_EQ(scalar("SELECT delFlag FROM chat_history WHERE detail = 'other'"), "0");
    ASSERT_TRUE(db->deleteChatHistory(QString::fromStdString(group)));
    EXPECT_EQ(scalar("SELECT delFlag FROM chat_history WHERE detail = 'group 1'"), "1");
    // For a group, only rows sent to it are flagged. The one coming from the group stays live.
    EXPECT_EQ(scalar("SELECT delFlag FROM chat_history WHERE detail = 'notice'"), "0");
    out.clear();
    ASSERT_TRUE(db->searchChatHistory(QString::fromStdString(me), QString::fromStdString(peer), out, "1", ""));
    EXPECT_TRUE(out.isEmpty());
    // Deleting sets a flag only, so all seven saved messages remain: four with the peer, one from
    // the other person and two of the group.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM chat_history"), "7") << "rows stay stored";
}

// The session list's rows: each conversation's newest live message (the
// one kept later of two at the same second) and its unread count, one's
// own last message naming the person it went to; a group's by its id.
TEST_F(LocalDbTest, EachConversationsNewestMessageAndUnreadCount)
{
    const std::string me = "acc-0001", chen = "acc-chen", zhou = "acc-zhou", group = "g-000000000000001";
    ASSERT_TRUE(db->saveChatRecord(message(chen, me, "chen 1", "2024-01-01 10:00:00")));
    ASSERT_TRUE(db->saveChatRecord(message(chen, me, "chen 2", "2024-01-01 10:05:00")));
    // This has the same second as the message before it, so the time alone does not decide and the
    // row saved later wins.
    ASSERT_TRUE(db->saveChatRecord(message(chen, me, "chen 3", "2024-01-01 10:05:00")));
    // It is saved last but has the oldest time, so the order of saving must not count before the
    // time. It is already read and leaves the unread count at 3.
    ASSERT_TRUE(db->saveChatRecord(message(chen, me, "chen earlier", "2024-01-01 09:00:00", "1")));
    ASSERT_TRUE(db->saveChatRecord(message(zhou, me, "zhou 1", "2024-01-01 11:00:00")));
    ASSERT_TRUE(db->saveChatRecord(message(me, zhou, "to zhou", "2024-01-01 11:01:00", "1")));
    // It would be the newest message and a second unread one, but once flagged as deleted it
    // counts for neither.
    ASSERT_TRUE(db->saveChatRecord(message(zhou, me, "zhou deleted", "2024-01-01 12:00:00")));
    exec("UPDATE chat_history SET delFlag = '1' WHERE detail = 'zhou deleted'");
    ASSERT_TRUE(db->saveChatRecord(message("acc-x", group, "group 1", "2024-01-01 13:00:00", "0", "2")));
    ASSERT_TRUE(db->saveChatRecord(message("acc-y", group, "group 2", "2024-01-01 13:01:00", "1", "2")));
    // The group is not in the list passed below, so it must not appear in the result. The opposite
    // case is g-none, which is asked for but has no messages and gets no entry.
    ASSERT_TRUE(db->saveChatRecord(message("acc-x", "g-other", "not asked", "2024-01-01 14:00:00", "0", "2")));

    QVector<ChatConversationEnd> persons, groups;
    ASSERT_TRUE(db->chatConversationEnds(QString::fromStdString(me), {QString::fromStdString(group), "g-none"}, persons,
                                         groups));
    // The map makes the check independent of the order in which the conversations are returned.
    // Each value joins the text, the receiver's name and the unread count.
    QMap<QString, QString> got;
    for (const ChatConversationEnd& e : persons + groups)
        got[QString::fromStdString(e.id)] = QString::fromStdString(e.last.detail + "|" + e.last.toName) + "|"
                                            + QString::number(e.unread);
    EXPECT_EQ(got, (QMap<QString, QString>{{"acc-chen", "chen 3|acc-0001-name|3"},
                                           {"acc-zhou", "to zhou|acc-zhou-name|1"},
                                           {"g-000000000000001", "group 2|g-000000000000001-name|1"}}));
}

// A message is kept once: by its archive id where it has one, else by its
// sender, id and text in the same conversation, however late the copy
// sent again comes (its time is the server's of that copy). The same id
// and text in another conversation, the sender's group line beside his
// person message, is a message of its own.
TEST_F(LocalDbTest, AChatMessageIsARepeatByItsArchiveIdOrByItsIdInTheSameConversation)
{
    ChatHistoryRecord kept = message("acc-chen", "acc-0001", "好的", "2024-05-01 12:45:12");
    // The kept message has both an id from its sender and an archive id, so either way of
    // recognising a repeat can be tried against it.
    kept.msgId = "1";
    kept.serverId = "arch-1";
    ASSERT_TRUE(db->saveChatRecord(kept));
    // The group line has the same sender and second as the person message but no archive id, so it
    // can be recognised only by sender, id, text and conversation.
    ChatHistoryRecord line = message("acc-chen", "1710061299", "群里说", "2024-05-01 12:45:12", "0", "2");
    line.msgId = "g1";
    ASSERT_TRUE(db->saveChatRecord(line));
    struct Case
    {
        const char* from;
        const char* to;
        const char* kind;
        const char* msgId;
        const char* text;
        const char* serverId;
        bool repeat;
    };
    // The first case differs in sender, id and text and still is a repeat, because arch-1 alone
    // decides. In the second, arch-2 is unknown, so the comparison falls back to the sender's id
    // and text. An empty message id never makes a repeat.
    const Case cases[] = {
        {"acc-zhou", "acc-0001", "1", "9", "x", "arch-1", true},    // the archive's id
        {"acc-chen", "acc-0001", "1", "1", "好的", "arch-2", true}, // sent again, archived again
        {"acc-chen", "acc-0001", "1", "1", "好的", "", true},       // sent again, no archive id
        {"acc-chen", "acc-0001", "1", "1", "不好", "", false},      // another text under the id
        {"acc-zhou", "acc-0001", "1", "1", "好的", "", false},      // another sender
        {"acc-chen", "acc-0001", "1", "", "好的", "", false},       // no id
        {"acc-chen", "1710061299", "2", "1", "好的", "", false},    // his person line's id in the group
        {"acc-chen", "acc-0001", "1", "g1", "群里说", "", false},   // his group line's id to the person
        {"acc-chen", "1710061299", "2", "g1", "群里说", "", true},  // the group line again
        {"acc-chen", "1710061300", "2", "g1", "群里说", "", false}, // another group
    };
    // Nothing is saved between the cases, so each one is judged against the same two kept messages
    // and their order does not matter.
    for (const Case& c : cases)
        EXPECT_EQ(db->hasChatMessage(QString::fromUtf8(c.from), QString::fromUtf8(c.to), QString::fromUtf8(c.kind),
                                     QString::fromUtf8(c.msgId), QString::fromUtf8(c.text),
                                     QString::fromUtf8(c.serverId)),
                  c.repeat)
            << c.from << " " << c.to << " " << c.msgId << " " << c.serverId;
}

TEST(PasswordHash, ProtectedFormAndVerification)
{
    const QString stored = passwordhash::hashPassword("s3cret 密码");
    const QStringList parts = stored.split('$');
    // The stored form has four parts: scheme, number of rounds, salt and hash. Base64 text
    // contains no dollar sign, so splitting is unambiguous, and the assertion guards the indexing
    // below.
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[0], "pbkdf2-sha256");
    EXPECT_GE(parts[1].toInt(), 100000);
    EXPECT_EQ(QByteArray::fromBase64(parts[2].toLatin1()).size(), 16);
    // SHA-256 gives 32 bytes, so the derived hash has that full length.
    EXPECT_EQ(QByteArray::fromBase64(parts[3].toLatin1()).size(), 32);
    EXPECT_NE(passwordhash::hashPassword("s3cret 密码"), stored) << "a fresh salt each time";

    EXPECT_TRUE(passwordhash::verifyPassword("s3cret 密码", stored));
    // The password must match exactly: a missing part, an added space at the end or a change of
    // case is enough to fail.
    for (const char* wrong : {"s3cret", "s3cret 密码 ", "", "S3CRET 密码"})
        EXPECT_FALSE(passwordhash::verifyPassword(QString::fromUtf8(wrong), stored)) << wrong;
    // Malformed, clear-text or weakened stored forms never verify.
    const QString weak = QStringList{parts[0], "1000", parts[2], parts[3]}.join('$');
    // Each altered form keeps the other parts of a valid one. The text AAAA decodes to 3 bytes
    // instead of 32, so a short hash must not be accepted as a partial match.
    for (const QString& bad : {QString(), QString("s3cret 密码"), weak, QString(stored).replace("sha256", "md5"),
                               QStringList{parts[0], parts[1], parts[2], "AAAA"}.join('$')})
        EXPECT_FALSE(passwordhash::verifyPassword("s3cret 密码", bad)) << bad.toStdString();
}

TEST_F(LocalDbTest, AccountRowsAndOfflineLogin)
{
    // The user set by the fixture is cleared first, so the current user checked below can only
    // come from the saves.
    db->clearCurrentUser();
    const UserRecord first = account("1", "alice", "pw-alice");
    const UserRecord second = account("2", "bob's", "pw-bob");
    ASSERT_TRUE(db->saveAccountInfo(first, 3));
    ASSERT_TRUE(db->saveUserInfo(first.userInfoVo, 3));
    ASSERT_TRUE(db->saveAccountInfo(second, 3));
    ASSERT_TRUE(db->saveUserInfo(second.userInfoVo, 3));

    // Stored forms: protected password, %g numbers, truth values.
    const QString stored = scalar("SELECT password FROM QK_Account_Info WHERE id = '1'");
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(stored.contains("pw-alice"));
    // Six significant digits turn 1234567.5 into 1.23457e+06, so the stored balance is rounded.
    // The quotes and the percent sign arrive unchanged.
    EXPECT_EQ(rows("SELECT balance, view_number, enabled, create_by, nickname FROM QK_Account_Info WHERE id = '1'"),
              QStringList{"1.23457e+06|42|1|owner-1|小\"王\" 100%"});
    // In this table create_by holds the HR user's own id, whereas the account row above holds the
    // data owner's id.
    EXPECT_EQ(rows("SELECT credits, work_long, create_by, address FROM HR_User_Info WHERE id = 'hr-1'"),
              QStringList{"12.5|7|hr-1|北京'海淀'"});
    // The saved account is the one whose ids the row saves stamp.
    EXPECT_EQ(db->currentUser().hrUserId, "hr-2");

    struct Case
    {
        const char* name;
        const char* password;
        bool ok;
        // An account never kept here is told to log in online first.
        bool neverOnline = false;
    };
    // Names are matched exactly, so a trailing space or capitals fail. Those two still get the
    // message about a wrong name or password, not the one for an account that was never kept here.
    const Case cases[] = {
        {"alice", "pw-alice", true},   {"alice", "pw-bob", false},        {"alice", "", false},
        {"alice ", "pw-alice", false}, {"ALICE", "pw-alice", false},      {"nobody", "x", false, true},
        {"bob's", "pw-bob", true},     {"' OR '1'='1", "x", false, true},
    };
    for (const Case& c : cases) {
        LoginUserRecord record;
        // This is a marker: the login fills the user part of the record and has to leave the
        // notice count alone.
        record.noticeCount = 5;
        QString message = "untouched";
        const bool ok = db->offlineLogin(QString::fromUtf8(c.name), QString::fromUtf8(c.password), &record, message);
        EXPECT_EQ(ok, c.ok) << c.name << "/" << c.password;
        if (!ok) {
            EXPECT_EQ(message, c.neverOnline ? "该账号还没有在本机在线登录过,请先在线登录一次,之后才能离线登录。"
                                             : "用户名或密码错误!")
                << c.name;
            EXPECT_EQ(record.user.id, "") << "record unchanged on failure";
            continue;
        }
        EXPECT_EQ(message, "untouched");
        const UserRecord& expected = std::string(c.name) == "alice" ? first : second;
        const UserRecord& u = record.user;
        EXPECT_EQ(u.id, expected.id);
        EXPECT_EQ(u.accountName, expected.accountName);
        // The record gets the password as typed, not the protected form that is stored in the
        // table.
        EXPECT_EQ(u.password, expected.password);
        // The balance comes back from the stored text 1.23457e+06, so the original 1234567.5
        // cannot be restored.
        EXPECT_DOUBLE_EQ(u.balance, 1234570.0); // six significant digits
        EXPECT_EQ(u.viewNumber, 42);
        EXPECT_TRUE(u.enabled);
        EXPECT_EQ(u.nickname, expected.nickname);
        EXPECT_EQ(u.dataOwnerId, expected.dataOwnerId);
        EXPECT_EQ(u.userInfoVo.id, expected.userId);
        EXPECT_EQ(u.userInfoVo.name, expected.userInfoVo.name);
        EXPECT_EQ(u.userInfoVo.address, expected.userInfoVo.address);
        EXPECT_EQ(u.userInfoVo.workLong, 7);
        EXPECT_DOUBLE_EQ(u.userInfoVo.credits, 12.5);
        EXPECT_EQ(record.noticeCount, 5);
        // A successful login also switches the current user. The first case logs alice in while
        // the other account is still current, so the change is visible.
        EXPECT_EQ(db->currentUser().dataOwnerId, QString::fromStdString(expected.dataOwnerId));
    }

    // An account whose HR user row is missing cannot log in.
    exec("DELETE FROM HR_User_Info WHERE id = 'hr-1'");
    LoginUserRecord record;
    QString message;
    // The password is right and the account row still exists, but the login fails without the HR
    // user, with the same message as for a wrong password.
    EXPECT_FALSE(db->offlineLogin("alice", "pw-alice", &record, message));
    EXPECT_EQ(message, "用户名或密码错误!");
    // A row holding a clear-text password (not our form) never matches.
    exec("UPDATE QK_Account_Info SET password = 'pw-bob' WHERE id = '2'");
    // The typed password equals the stored text here. It still fails, because a stored value has
    // to be in the protected form to be verified.
    EXPECT_FALSE(db->offlineLogin("bob's", "pw-bob", &record, message));
}

TEST_F(LocalDbTest, LastSynchronisationTime)
{
    // Without any row the answer is a fixed early time and not an empty string, so callers always
    // get a time in the usual format.
    EXPECT_EQ(db->queryLastSyncTime("alice"), "1970-01-01 00:00:00");
    exec("INSERT INTO QK_Client_Synchronized_Time VALUES ('alice', '2024-01-02 00:00:00', '0')");
    exec("INSERT INTO QK_Client_Synchronized_Time VALUES ('alice', '2024-03-01 00:00:00', '0')");
    // This row and the next hold later times, but one is flagged in its last column and the other
    // belongs to another account. The answer is the latest of the two remaining rows.
    exec("INSERT INTO QK_Client_Synchronized_Time VALUES ('alice', '2025-01-01 00:00:00', '1')");
    exec("INSERT INTO QK_Client_Synchronized_Time VALUES ('bob', '2026-01-01 00:00:00', '0')");
    EXPECT_EQ(db->queryLastSyncTime("alice"), "2024-03-01 00:00:00");
}
