/*
 * Gives the page the friends it may pick from and turns its choice into a new chat group on the
 * platform. loadData hands over the access token and owner id first, then lets offeredFriends and
 * candidateText produce either the rows or a note. creat puts the logged-in user's id in front of
 * the ids from memberList and sends the request. An unanswered request is remembered in
 * m_unanswered, so that the next call to creat can recognise a repeat of it.
 */
#include "pages/social/Obj_CreateGroup.h"

#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/social/SocialText.h"

const Obj_CreateGroup::Contract Obj_CreateGroup::contract;

Obj_CreateGroup::Obj_CreateGroup() : Obj_Base(contract, nullptr) {}

QString Obj_CreateGroup::candidateText(const QVector<FriendRecord>& friends)
{
    FormatStr_TotalList list;
    // The total is taken before the loop filters anything: three friends of whom one has
    // accountType "3" give total 3 and two rows, so it must not be used as the row count.
    list.total = friends.size();
    for (const FriendRecord& person : friends) {
        if (person.accountType == "3")
            continue;
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), person.accountId, true);
        row.addField(QStringLiteral("name"), social::displayName(person), true);
        row.addField(QStringLiteral("photo"), social::memberPortrait(person), true);
        row.format();
        list.rows.append(row.text);
    }
    list.format();
    return list.text;
}

bool Obj_CreateGroup::offeredFriends(QVector<FriendRecord>& friends, bool read, QString& failure)
{
    // A list that was read stays as it is even when it is empty, since having no friends is a
    // valid answer and no reason to read again.
    if (read)
        return true;
    // "No friend to choose" would be false: the friends were not read.
    QVector<FriendRecord> list;
    // The read goes into a local list, so a failure leaves the caller's `friends` untouched and
    // only `failure` tells of it.
    if (DataCenterOpt::instance()->findFriendByUser(list) != ResultOk) {
        failure = listNotReadNote(QStringLiteral("好友"));
        return false;
    }
    friends = list;
    return true;
}

QStringList Obj_CreateGroup::memberList(const QString& memberIds)
{
    // "12;;15;" gives 12 and 15, and an empty text gives an empty list rather than one empty id.
    return memberIds.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void Obj_CreateGroup::pageLoaded()
{
    loadData(0);
}

void Obj_CreateGroup::loadData(int)
{
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    callPage(contract.setAccessToken, {m_inputs.accessToken});
    callPage(contract.setOwner, {user ? qk::toQString(user->user.id) : QString()});
    // The friends' names may need their profiles from the platform.
    struct Run
    {
        QVector<FriendRecord> friends;
        bool read;
        QString text, failure;
    };
    // The first function works only on the copies held in the Run; the second has `this` and is
    // the one that calls the page. A non-empty `failure` selects the note, so offeredFriends has
    // to fill it whenever it returns false.
    startLoad(
        Run{m_inputs.friends, m_inputs.friendsRead, {}, {}},
        [](Run& r) {
            if (offeredFriends(r.friends, r.read, r.failure))
                r.text = candidateText(r.friends);
        },
        [this](Run& r) {
            if (!r.failure.isEmpty())
                callPage(contract.setNote, {r.failure});
            else
                callPage(contract.setData, {r.text});
        });
}

void Obj_CreateGroup::creat(QString groupId, QString groupName, QString memberIds)
{
    const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord();
    // Without a user id there would be no creator to head the member list, so nothing is sent and
    // m_unanswered stays as it was.
    if (!user || user->user.id.empty()) {
        MsgBox::showTip(QStringLiteral("创建失败!"));
        return;
    }
    struct Run
    {
        QString groupId, groupName, memberIds;
        QStringList members;
        int result = -1;
    };
    // Name and member text must both equal the remembered ones. The members are compared as text,
    // so "12;15" and "15;12" count as different groups and the id passed by the page is used.
    if (!m_unanswered.groupId.isEmpty() && m_unanswered.groupName == groupName && m_unanswered.memberIds == memberIds)
        groupId = m_unanswered.groupId;
    // Cleared before the request, after its id was taken over: only another unanswered result
    // fills it again, so an accepted or refused creation leaves no old id behind.
    m_unanswered = Unanswered();
    // The creator comes first: the service makes it the owner.
    startAction(
        Run{groupId, groupName, memberIds, QStringList{qk::toQString(user->user.id)} + memberList(memberIds)},
        // The request takes record text: the name goes as typed.
        [](Run& r) {
            r.result = DataCenterOpt::instance()->createChatGroup(r.groupId, pageSafeText(r.groupName), r.members);
        },
        [this](Run& r, const QString&) {
            // Tested before the general failure below, which would otherwise report as failed a
            // group that may well exist.
            if (r.result == ResultUnanswered) {
                m_unanswered = Unanswered{r.groupId, r.groupName, r.memberIds};
                MsgBox::showTip(unansweredWriteText(QStringLiteral("创建"), QStringLiteral("请稍后在群列表中查看"),
                                                    QStringLiteral("创建一次")));
                emit socialAction(1, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("创建失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("创建成功!"));
            emit socialAction(1, QStringList());
            // The group's room tells the members.
            emit socialAction(19, {r.groupId, r.groupName, r.memberIds});
            hide();
        });
}
