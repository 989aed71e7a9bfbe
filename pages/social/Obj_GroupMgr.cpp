#include "pages/social/Obj_GroupMgr.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/FileChooser.h"
#include "app/widgets/MsgBox.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "convert/SocialRecords.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "pages/social/SocialText.h"

const Obj_GroupMgr::Contract Obj_GroupMgr::contract;

Obj_GroupMgr::Obj_GroupMgr() : Obj_Base(contract, nullptr) {}

void Obj_GroupMgr::pageLoaded()
{
    fileServerPath = DataCenterOpt::instance()->getConfigValue(QStringLiteral("ftpFileServerPath"));
    loadData(0);
}

QString Obj_GroupMgr::shownLogo(const QString& address, const QString& serverAddress)
{
    logoBehind.insert(address, serverAddress);
    return address;
}

void Obj_GroupMgr::loadData(int)
{
    // A group the platform did not give is no group without name or
    // members: the page says why, and nothing is there to save.
    struct Run
    {
        QString id;
        ChatGroupRecord group;
        QStringList names; // each member's name on file, in order
        QString failure;
    };
    startLoad(
        Run{groupId, {}, {}, {}},
        [](Run& r) {
            if (DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) != ResultOk) {
                r.failure = listNotReadNote(QStringLiteral("群资料"));
                return;
            }
            for (const FriendRecord& member : r.group.members)
                r.names << social::displayName(member);
        },
        [this](Run& r) {
            if (!r.failure.isEmpty()) {
                groupShown = false;
                callPage(contract.setNote, {r.failure});
                return;
            }
            showGroup(r.group, r.names);
        });
}

void Obj_GroupMgr::showGroup(const ChatGroupRecord& group, const QStringList& names)
{
    groupShown = true;
    FormatStr_TotalList members;
    members.total = int(group.members.size());
    for (int i = 0; i < int(group.members.size()); ++i) {
        const FriendRecord& member = group.members.at(size_t(i));
        FormatStr_ListLine row;
        row.addField(QStringLiteral("id"), member.accountId, true);
        // The person's name, never the nickname.
        row.addField(QStringLiteral("name"), names.value(i), true);
        row.addField(QStringLiteral("photo"), social::memberPortrait(member), true);
        row.format();
        members.rows.append(row.text);
    }
    members.format();
    // A group without logo, or one whose logo cannot be fetched, shows the
    // default picture; saving keeps the logo it has.
    logoBehind.clear();
    const QString logo = shownLogo(social::groupLogo(group.logo), fromRecordTextToQString(group.logo));
    callPage(contract.setGroupData, {qk::toQString(group.owner), qk::toQString(group.groupName), members.text, logo});
}

QString Obj_GroupMgr::uploadLogo()
{
    const QString path = FileChooser::openFileName(tr("选择图片"), QStringLiteral("/"),
                                                   QStringLiteral("图片 (*.png *.bmp *.jpg)"));
    if (path.isEmpty())
        return QString();
    const QString uploaded = uploadfile(path);
    if (uploaded.isEmpty())
        return QString();
    return shownLogo(social::serverPicture(uploaded, social::kDefaultGroup), uploaded);
}

void Obj_GroupMgr::confirm(QString p1, QString p2, QString p3)
{
    // Without the group read there is nothing to save: an empty name and
    // member list would empty the group.
    if (!groupShown) {
        MsgBox::showTip(QStringLiteral("未能读取群资料，无法保存，请关闭后重新打开群管理。"));
        return;
    }
    const QStringList accountIds = p3.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // The chat service keeps the logo as a path on the file server.
    QString logo = logoBehind.value(p1, p1);
    if (!fileServerPath.isEmpty())
        logo.remove(fileServerPath);
    struct Run
    {
        QString groupId, logo, name;
        QStringList accountIds;
        int result = -1;
    };
    startAction(
        Run{groupId, logo, p2, accountIds},
        [](Run& r) {
            // The request takes record text: the name goes as typed.
            r.result = DataCenterOpt::instance()->updateGroupDetail(r.groupId, r.logo, pageSafeText(r.name),
                                                                    r.accountIds);
        },
        [this](Run& r, const QString&) {
            // Unknown: the group is read again; the dialog stays for a second try.
            if (r.result == ResultUnanswered) {
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("保存群资料"), QStringLiteral("请稍后在群管理中查看"), QStringLiteral("保存一次")));
                emit socialAction(20, {r.groupId});
                emit socialAction(1, QStringList());
                return;
            }
            if (r.result != 0) {
                MsgBox::showTip(QStringLiteral("保存失败!"));
                return;
            }
            // The other members hear of it now, not once the box is answered.
            emit socialAction(20, {r.groupId});
            emit socialAction(1, QStringList());
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
            close();
        });
}
