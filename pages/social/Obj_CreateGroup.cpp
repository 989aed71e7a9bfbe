#include "pages/social/Obj_CreateGroup.h"

#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/LoginUserRecord.h"
#include "data/center/DataCenterOpt.h"
#include "pages/social/SocialText.h"

const Obj_CreateGroup::Contract Obj_CreateGroup::contract;

Obj_CreateGroup::Obj_CreateGroup() : Obj_Base(contract, nullptr) {}

QString Obj_CreateGroup::candidateText(const QVector<FriendRecord>& friends)
{
    FormatStr_TotalList list;
    list.total = friends.size();
    for (const FriendRecord& person : friends) {
        if (person.accountType == "3")
            continue;
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), person.accountId, true);
        row.addField(QStringLiteral("name"), person.nickName, true);
        row.addField(QStringLiteral("photo"), social::memberPortrait(person), true);
        row.format();
        list.rows.append(row.text);
    }
    list.format();
    return list.text;
}

QStringList Obj_CreateGroup::memberList(const QString& memberIds)
{
    return memberIds.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

void Obj_CreateGroup::pageLoaded()
{
    loadData(0);
}

void Obj_CreateGroup::loadData(int)
{
    const LoginUserRecord* user = DataCenterOpt::instance()->getLoginUser();
    callPage(contract.setAccessToken, {m_inputs.accessToken});
    callPage(contract.setOwner, {user ? qk::toQString(user->user.id) : QString()});
    callPage(contract.setData, {candidateText(m_inputs.friends)});
}

void Obj_CreateGroup::creat(QString groupId, QString groupName, QString memberIds)
{
    const LoginUserRecord* user = DataCenterOpt::instance()->getLoginUser();
    int result = -1;
    if (user && !user->user.id.empty()) {
        // The creator comes first: the service makes it the owner.
        const QStringList members = QStringList{qk::toQString(user->user.id)} + memberList(memberIds);
        result = DataCenterOpt::instance()->createChatGroup(groupId, groupName, members);
    }
    if (result != 0) {
        MsgBox::showTip(QStringLiteral("创建失败!"));
        return;
    }
    MsgBox::showSuccess(QStringLiteral("创建成功!"));
    emit socialAction(1, QStringList());
    hide();
}
