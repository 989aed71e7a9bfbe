#include "pages/social/Obj_AddGroupMem.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Unanswered.h"
#include "pages/social/Obj_CreateGroup.h"

#include <algorithm>

const Obj_AddGroupMem::Contract Obj_AddGroupMem::contract;

Obj_AddGroupMem::Obj_AddGroupMem() : Obj_Base(contract, nullptr) {}

void Obj_AddGroupMem::pageLoaded()
{
    callPage(contract.setAccessToken, {m_inputs.accessToken});
    callPage(contract.setGroupId, {m_inputs.groupId});
    // A failed lookup leaves the group without members: every friend is offered.
    // The friends' names may need their profiles from the platform too.
    struct Run
    {
        QString groupId;
        QVector<FriendRecord> friends;
        QString text;
    };
    startLoad(
        Run{m_inputs.groupId, m_inputs.friends, {}},
        [](Run& r) {
            ChatGroupRecord group;
            DataCenterOpt::instance()->getChatGroupVoByGroId(r.groupId, group);
            QVector<FriendRecord> kept;
            for (const FriendRecord& person : r.friends) {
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
            m_inputs.friends = r.friends;
            callPage(contract.setData, {r.text});
        });
}

void Obj_AddGroupMem::add(QString memberIds)
{
    struct Run
    {
        QString groupId, memberIds;
        int result = -1;
    };
    startAction(
        Run{m_inputs.groupId, memberIds},
        [](Run& r) {
            r.result = DataCenterOpt::instance()->addUsersToChatGroup(r.groupId,
                                                                      Obj_CreateGroup::memberList(r.memberIds));
        },
        [this](Run& r, const QString&) {
            // Unknown: the group is read again; the dialog stays for a second try.
            if (r.result == ResultUnanswered) {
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
            emit socialAction(1, QStringList());
            // The group's room tells the new members; the open conversation lists them.
            emit socialAction(19, {r.groupId, QString(), r.memberIds});
            hide();
        });
}
