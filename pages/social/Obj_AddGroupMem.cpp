#include "pages/social/Obj_AddGroupMem.h"

#include "app/widgets/MsgBox.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/Obj_CreateGroup.h"

#include <algorithm>

const Obj_AddGroupMem::Contract Obj_AddGroupMem::contract;

Obj_AddGroupMem::Obj_AddGroupMem() : Obj_Base(contract, nullptr) {}

void Obj_AddGroupMem::pageLoaded()
{
    callPage(contract.setAccessToken, {m_inputs.accessToken});
    callPage(contract.setGroupId, {m_inputs.groupId});
    // A failed lookup leaves the group without members: every friend is offered.
    ChatGroupRecord group;
    DataCenterOpt::instance()->getChatGroupVoByGroId(m_inputs.groupId, group);
    QVector<FriendRecord> kept;
    for (const FriendRecord& person : m_inputs.friends) {
        const bool member = std::any_of(group.members.begin(), group.members.end(),
                                        [&person](const FriendRecord& m) { return m.accountId == person.accountId; });
        if (!member)
            kept.append(person);
    }
    m_inputs.friends = kept;
    callPage(contract.setData, {Obj_CreateGroup::candidateText(m_inputs.friends)});
}

void Obj_AddGroupMem::add(QString memberIds)
{
    if (DataCenterOpt::instance()->addUsersToChatGroup(m_inputs.groupId, Obj_CreateGroup::memberList(memberIds)) != 0) {
        MsgBox::showTip(QStringLiteral("添加失败!"));
        return;
    }
    MsgBox::showSuccess(QStringLiteral("添加成功!"));
    emit socialAction(1, QStringList());
    // The group's room tells the new members; the open conversation lists them.
    emit socialAction(19, {m_inputs.groupId, QString(), memberIds});
    hide();
}
