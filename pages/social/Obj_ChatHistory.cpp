/*
 * Draws one conversation's stored messages together with the names and pictures the platform has
 * for it. setConversation comes first; an empty peerId then means group mode throughout. Opening,
 * searching, refreshing and deleting all go through loadRecords, which reads the profile or group
 * and passes it to showRecords. That in turn searches the store with the current keyword and sends
 * the page a session list and a record list. It also leaves shownName behind for the question
 * deleteRecord asks.
 */
#include "pages/social/Obj_ChatHistory.h"

#include "app/widgets/MsgBox.h"
#include "pages/social/VoiceFile.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/social/SocialText.h"

#include <QMap>

const Obj_ChatHistory::Contract Obj_ChatHistory::contract;

Obj_ChatHistory::Obj_ChatHistory() : Obj_Base(contract, nullptr) {}

void Obj_ChatHistory::setConversation(const QString& owner, const QString& peer)
{
    // Another conversation starts without the last one's search word.
    if (owner != ownerId || peer != peerId)
        keyword.clear();
    // The same pair set again keeps its search word, so the next load is still filtered by it.
    ownerId = owner;
    peerId = peer;
}

void Obj_ChatHistory::pageLoaded()
{
    loadRecords();
}

namespace {

// Keeps a picture that is there and puts the default head in place of an empty one.
QString orDefaultHead(const QString& picture)
{
    return picture.isEmpty() ? QString::fromLatin1(social::kDefaultHead) : picture;
}

QString messageContent(const ChatHistoryRecord& record)
{
    const QString type = qk::toQString(record.msgType);
    // A voice message is listed by its path: its file is fetched when played.
    if (type == QLatin1String("audio"))
        return qk::toQString(record.detail);
    return toPageText(type, qk::toQString(record.detail));
}

} // namespace

void Obj_ChatHistory::loadRecords()
{
    // The person's profile, or the group's members and pictures, as the
    // platform has them now.
    // A group the platform did not give is said so, not shown nameless.
    struct Run
    {
        QString ownerId, peerId;
        FriendInfoRecord profile;
        ChatGroupRecord group;
        QString groupNote;
    };
    startLoad(
        Run{ownerId, peerId, {}, {}, {}},
        [](Run& r) {
            if (!r.peerId.isEmpty()) {
                r.profile = social::profileOf(r.peerId);
            } else if (DataCenterOpt::instance()->getChatGroupVoByGroId(r.ownerId, r.group) != ResultOk) {
                // Whatever a failed read left in the group is dropped, so showRecords gets no name
                // and no members beside the note.
                r.group = ChatGroupRecord();
                r.groupNote = listNotReadNote(QStringLiteral("群资料"));
            }
        },
        [this](Run& r) { showRecords(r.profile, r.group, r.groupNote); });
}

void Obj_ChatHistory::showRecords(const FriendInfoRecord& profile, const ChatGroupRecord& group,
                                  const QString& groupNote)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const bool person = !peerId.isEmpty();
    FormatStr_ListLine session;
    QString me;
    QString ownPicture;
    QString peerPicture;
    QMap<QString, QString> memberPictures;
    // Without a login record userId stays empty: the user's own picture falls back to the default
    // head and no row is marked as own.
    const LoginUserRecord* login = dc->loginUserRecord();
    const QString userId = login ? qk::toQString(login->user.id) : QString();
    if (person) {
        if (login) {
            me = userId;
            ownPicture = qk::toQString(login->user.userInfoVo.photo);
        }
        ownPicture = orDefaultHead(ownPicture);
        peerPicture = social::profilePortrait(profile);
        session.addField(QStringLiteral("id"), profile.accountId, true);
        // "1" marks a person who is not a friend; a group always gets "0".
        session.addField(QStringLiteral("isTemp"), profile.isFriend ? "0" : "1", true);
        shownName = social::displayName(profile);
        session.addField(QStringLiteral("name"), shownName, true);
        session.addField(QStringLiteral("photo"), peerPicture, true);
    } else {
        for (const FriendRecord& member : group.members)
            memberPictures.insert(qk::toQString(member.accountId), social::memberPortrait(member));
        // In group mode this is the group's id, not the user's; it goes to the page with the
        // records at the end.
        me = ownerId;
        session.addField(QStringLiteral("id"), ownerId, true);
        session.addField(QStringLiteral("isTemp"), "0", true);
        shownName = qk::toQString(group.groupName);
        session.addField(QStringLiteral("name"), shownName, true);
        session.addField(QStringLiteral("photo"), social::groupLogo(group.logo), true);
        if (!groupNote.isEmpty())
            session.addField(QStringLiteral("note"), groupNote, true);
    }
    // The note is an optional last field, so the line is formatted only after it, and its text is
    // read after that.
    session.format();
    FormatStr_TotalList sessions;
    sessions.total = 1;
    sessions.rows.append(session.text);
    sessions.format();
    callPage(contract.setChatSessionList, {sessions.text});

    QVector<ChatHistoryRecord> messages;
    // The store is asked with "1" for a person and "2" for a group, where the peer is passed
    // empty.
    dc->searchChatHistory(ownerId, person ? peerId : QString(), messages,
                          person ? QStringLiteral("1") : QStringLiteral("2"), keyword);
    FormatStr_List records;
    // All hits go out as one page: 37 messages give total 37 and page size 37, page 1 of 1. With
    // no hits the page count is still 1.
    records.total = messages.size();
    records.pageSize = messages.size();
    records.pageNo = 1;
    records.totalPages = 1;
    for (int i = 0; i < messages.size(); ++i) {
        const ChatHistoryRecord& m = messages.at(i);
        const QString from = qk::toQString(m.fromId);
        // With a person, any sender other than the peer counts as the user. In a group the picture
        // is looked up by the sender's account id.
        QString photo;
        if (person)
            photo = from == peerId ? peerPicture : ownPicture;
        else if (!groupNote.isEmpty())
            photo = QString::fromLatin1(social::kDefaultHead); // members not known
        else
            photo = memberPictures.value(from); // empty for one who left the group
        FormatStr_ListLine row;
        // The row's place in this result, counted from 0; another search numbers the rows anew.
        row.addField(QStringLiteral("no"), QString::number(i), true);
        row.addField(QStringLiteral("photo"), photo, true);
        row.addField(QStringLiteral("name"), m.fromName, true);
        row.addField(QStringLiteral("accId"), m.fromId, true);
        row.addField(QStringLiteral("time"), m.createtime, true);
        row.addField(QStringLiteral("content"), messageContent(m), true);
        row.addField(QStringLiteral("msgType"), m.msgType, true);
        // The page draws the user's own stored group notice without its last
        // field, the position's id; only group conversations keep such rows.
        row.addField(QStringLiteral("own"), !person && !userId.isEmpty() && from == userId ? "1" : "0", true);
        row.format();
        records.rows.append(row.text);
    }
    records.format();
    callPage(contract.setChatRecord, {records.text, me});
}

void Obj_ChatHistory::searchRecord(QString p1)
{
    // The word stays in force for later refreshes and for the reload after a deletion, until
    // another search or another conversation replaces it.
    keyword = p1;
    loadRecords();
}

void Obj_ChatHistory::refreshRecord(QString)
{
    loadRecords();
}

void Obj_ChatHistory::deleteRecord(QString)
{
    // The whole conversation goes at once: asked first, naming it (the
    // name is record text, the question plain). A group whose name was
    // not read is "this group".
    const QString name = fromRecordTextToQString(shownName.toStdString());
    // Person mode is tested first, so only a group can get the wording without a name.
    const QString question = !peerId.isEmpty()
                                 ? QString::fromUtf8("您确定要删除与%1的全部聊天记录吗？删除后无法恢复。").arg(name)
                             : name.isEmpty()
                                 ? QString::fromUtf8("您确定要删除这个群的全部聊天记录吗？删除后无法恢复。")
                                 : QString::fromUtf8("您确定要删除群“%1”的全部聊天记录吗？删除后无法恢复。").arg(name);
    // Any answer but yes leaves the store and the page as they are.
    if (MsgBox::askYesNo(question) != MsgBtnYes)
        return;
    // The conversation is keyed by the other side: owner 100 with peer 200 deletes under 200,
    // while group 7 with an empty peer deletes under 7.
    DataCenterOpt::instance()->deleteChatHistory(peerId.isEmpty() ? ownerId : peerId);
    // Reads the store again after the deletion, so the page shows what is left there and not the
    // old rows.
    loadRecords();
    // The recent conversations follow the store.
    emit socialAction(2, QStringList());
}

bool Obj_ChatHistory::playVoice(QString serverPath)
{
    // The path is the content messageContent left unchanged for an audio row; it becomes an
    // address only here, when the user plays it.
    return social::playVoice(social::audioUrl(serverPath));
}
