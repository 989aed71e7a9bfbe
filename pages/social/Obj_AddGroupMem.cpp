/*
 * Offers the friends who can still join a chat group and sends the chosen ones to the platform.
 * pageLoaded filters the friends in a Run that startLoad's first function fills and its second
 * reports from; add does the same through startAction. m_membersRead joins the two halves: add
 * refuses until a load has succeeded. Obj_CreateGroup writes the candidate text and reads the
 * chosen ids back.
 */
#include "pages/social/Obj_AddGroupMem.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/social/Obj_CreateGroup.h"

#include <algorithm>

const Obj_AddGroupMem::Contract Obj_AddGroupMem::contract;

Obj_AddGroupMem::Obj_AddGroupMem() : Obj_Base(contract, nullptr) {}

void Obj_AddGroupMem::pageLoaded()
{
    callPage(contract.setAccessToken, {m_inputs.accessToken});
    callPage(contract.setGroupId, {m_inputs.groupId});
    // Members the platform did not give are not "none": the page says why
    // and offers nobody, since any friend offered may be a member already.
    // The friends' names may need their profiles from the platform too.
    m_membersRead = false;
    struct Run
    {
        QString groupId;
        QVector<FriendRecord> friends;
        bool read;
        QString text;
        QString failure;
    };
    // The first function works on its Run alone; page and members are touched only in the second.
    startLoad(
        Run{m_inputs.groupId, m_inputs.friends, m_inputs.friendsRead, {}, {}},
        [](Run& r) {
            // The second function judges by r.failure alone, so stopping early counts as a failure
            // only with a text in it.
            if (!Obj_CreateGroup::offeredFriends(r.friends, r.read, r.failure))
                return;
            ChatGroupRecord group;
            if (DataCenterOpt::instance()->getChatGroupVoByGroId(r.groupId, group) != ResultOk) {
                r.failure = listNotReadNote(QStringLiteral("群成员"));
                return;
            }
            QVector<FriendRecord> kept;
            for (const FriendRecord& person : r.friends) {
                // Compared by account id: with friends A, B, C and members B, D, the page is
                // offered A and C.
                const bool member = std::any_of(
                    group.members.begin(), group.members.end(),
                    [&person](const FriendRecord& m) { return m.accountId == person.accountId; });
                if (!member)
                    kept.append(person);
            }
            r.friends = kept;
            r.text = Obj_CreateGroup::candidateText(r.friends);
        },
        [this](Run& r) {
            if (!r.failure.isEmpty()) {
                callPage(contract.setNote, {r.failure});
                return;
            }
            m_membersRead = true;
            // The shortened list replaces the input, so setInputs has to bring the full list
            // before a later load.
            m_inputs.friends = r.friends;
            callPage(contract.setData, {r.text});
        });
}

void Obj_AddGroupMem::add(QString memberIds)
{
    struct Run
    {
        QString groupId, memberIds;
        // Only 0 counts as success, so a result never set is not taken for one.
        int result = -1;
    };
    if (!m_membersRead) {
        MsgBox::showTip(QStringLiteral("未能读取群成员，无法添加，请关闭后重新打开添加成员。"));
        return;
    }
    startAction(
        Run{m_inputs.groupId, memberIds},
        [](Run& r) {
            r.result = DataCenterOpt::instance()->addUsersToChatGroup(r.groupId,
                                                                      Obj_CreateGroup::memberList(r.memberIds));
        },
        [this](Run& r, const QString&) {
            // Unknown: the group is read again; the dialog stays for a second try.
            if (r.result == ResultUnanswered) {
                // Handled before the general failure below, because the members may have been
                // added after all.
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("添加群成员"), QStringLiteral("请稍后在群成员中查看"), QStringLiteral("添加一次")));
                emit socialAction(20, {r.groupId});
                emit socialAction(1, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("添加失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("添加成功!"));
            // The ids come from the Run, so what is announced is what was sent.
            emit socialAction(1, QStringList());
            // The group's room tells the new members; the open conversation lists them.
            emit socialAction(19, {r.groupId, QString(), r.memberIds});
            hide();
        });
}
