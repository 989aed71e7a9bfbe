/*
 * Shows one position beside the user's groups and sends a notice about it to the groups chosen.
 * setInputs leaves just the position's id, which loadData uses to fetch the rest before filling
 * the page. confirm sends the notice with that id, and after success reads the same stored
 * position again to build the list it emits through socialAction. The dialog closes only on
 * success; the other results leave it open.
 */
#include "pages/social/Obj_GroupNty.h"

#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Unanswered.h"
#include "pages/social/SocialText.h"

#include <QDate>

const Obj_GroupNty::Contract Obj_GroupNty::contract;

Obj_GroupNty::Obj_GroupNty() : Obj_Base(contract, nullptr) {}

void Obj_GroupNty::setInputs(const Inputs& inputs)
{
    // Only the id is set here. Name, numbers and places stay as they were until loadData stores
    // the fetched record.
    position.id = inputs.positionId.toStdString();
    groups = inputs.groups;
}

void Obj_GroupNty::pageLoaded()
{
    loadData(0);
}

namespace {

// Zero and negative numbers mean no limit: 5 gives "5", while 0 and -1 both give "不限".
QString countOrAny(int n)
{
    return n > 0 ? QString::number(n) : QStringLiteral("不限");
}

} // namespace

QString Obj_GroupNty::groupListText(const QVector<ChatGroupRecord>& groups)
{
    FormatStr_TotalList list;
    list.total = groups.size();
    for (const ChatGroupRecord& group : groups) {
        FormatStr_ListLine row;
        row.addField(QStringLiteral("no"), group.id, true);
        row.addField(QStringLiteral("groupName"), group.groupName, true);
        // The page shows only local pictures: the logo's local copy, or the
        // default when there is none or it cannot be fetched.
        row.addField(QStringLiteral("logo"), social::groupLogo(group.logo), true);
        row.format();
        list.rows.append(row.text);
    }
    list.format();
    return list.text;
}

void Obj_GroupNty::loadData(int)
{
    // A failed fetch keeps the fresh record with the opener's id.
    startLoad(
        position, [](PositionRecord& r) { DataCenterOpt::instance()->findPosition(qk::toQString(r.id), r); },
        [this](PositionRecord& r) {
            // Kept in the object and not just shown, because confirm needs the name, number,
            // places and start date once the notice is sent.
            position = r;
            callPage(contract.setPositionData,
                     {qk::toQString(position.positionName), countOrAny(position.recruitNum),
                      countOrAny(position.effectiveDays),
                      DataCenterOpt::instance()->getCodeNames(CodeDistrict, qk::toQString(position.workLocations))});
            callPage(contract.setGroupData, {groupListText(groups)});
        });
}

void Obj_GroupNty::confirm(QString p1, QString p2)
{
    struct Run
    {
        QString groups, content, positionId;
        // Starts as a failure, so a run that never gets a result from the platform cannot pass for
        // a sent notice.
        int result = -1;
        bool unreached = false; // nothing reached the platform
    };
    startAction(
        Run{p1, p2, qk::toQString(position.id)},
        [](Run& r) {
            DataCenterOpt* dc = DataCenterOpt::instance();
            // The request takes record text: the notice goes as typed.
            r.result = dc->sendGroupPosNotice(r.groups, pageSafeText(r.content), r.positionId);
            // Asked directly after the send, in the same step, because the answer concerns the
            // last call and another call in between would change its meaning. A result of 0 skips
            // the question and leaves the flag false.
            r.unreached = r.result != 0 && dc->lastCallUnreached();
        },
        [this](Run& r, const QString&) {
            // Unknown: the dialog stays for a second try.
            if (r.result == ResultUnanswered) {
                // This case is handled ahead of the general failure, which would call a notice
                // failed that may have arrived, and so invite a second copy.
                MsgBox::showTip(unansweredWriteText(
                    QStringLiteral("发送"), QStringLiteral("请稍后在群的职位通知中查看"), QStringLiteral("发送一次")));
                return;
            }
            // The platform's no is no network fault.
            if (r.result != 0) {
                MsgBox::showTip(r.unreached ? QStringLiteral("发送失败,请检查网络是否畅通!")
                                            : QStringLiteral("发送失败!"));
                return;
            }
            MsgBox::showSuccess(QStringLiteral("发送成功!"));
            DataCenterOpt* dc = DataCenterOpt::instance();
            // Receivers get these values by position, so the order is fixed: groups, position id,
            // name, number, places, date, content, then the sender's id, photo and name. The
            // content is the text as the page passed it, not the pageSafeText form used for the
            // request.
            QStringList notice{r.groups, r.positionId, qk::toQString(position.positionName),
                               countOrAny(position.recruitNum),
                               dc->getCodeNames(CodeDistrict, qk::toQString(position.workLocations)),
                               // A position without a start date: the notice's own date.
                               position.startDate.empty() ? QDate::currentDate().toString(Qt::ISODate)
                                                          : qk::toQString(position.startDate),
                               r.content};
            const LoginUserRecord* login = dc->loginUserRecord();
            // All three sender values are appended even without a login record, then as empty
            // strings, so the list has ten entries either way.
            notice << (login ? qk::toQString(login->user.id) : QString())
                   << (login ? qk::toQString(login->user.userInfoVo.photo) : QString())
                   << (login ? qk::toQString(qk::colleagueName(login->user.userInfoVo)) : QString());
            emit socialAction(16, notice);
            close();
        });
}
