#include "pages/sharing/Obj_FriendPosition.h"

#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_ShareRsm_SysRec.h"
#include "pages/sharing/ShareRows.h"
#include "convert/RecordText.h"

using qk::toQString;

const Obj_FriendPosition::Contract Obj_FriendPosition::contract;

namespace {

// "3人|本科或者以上|上海": head count, the education when a higher one is
// welcome too, the work places.
QString detailsText(RowNames& names, const PositionRecord& position)
{
    QString text = position.recruitNum <= 0 ? QStringLiteral("不限") : QStringLiteral("%1人").arg(position.recruitNum);
    if (position.withHigher == "1") {
        QString education = names.names(CodeEducation, position.requiredEducation);
        if (!education.isEmpty()) {
            if (education != QStringLiteral("不限") && education != QStringLiteral("其他"))
                education += QStringLiteral("或者以上");
            text += QLatin1Char('|') + education;
        }
    }
    const QString places = names.names(CodeDistrict, position.workLocations);
    if (!places.isEmpty())
        text += QLatin1Char('|') + places;
    return text;
}

} // namespace

Obj_FriendPosition::Obj_FriendPosition() : Obj_Base(contract, nullptr) {}

void Obj_FriendPosition::pageShown()
{
    // Shown again: the friends may have opened or closed positions since.
    startLoading();
}

void Obj_FriendPosition::startLoading()
{
    ListRun run;
    run.keyWord = keyWord;
    run.startDate = startDate;
    run.endDate = endDate;
    run.positions = friendPositions;
    startLoad(std::move(run), &Obj_FriendPosition::fetch, [this](ListRun& r) {
        friendPositions = std::move(r.positions);
        evaluateScript(r.script);
    });
}

void Obj_FriendPosition::fetch(ListRun& run)
{
    // Friends' positions are the platform's: offline the list says so
    // instead of "none".
    if (workingOffline()) {
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看好友职位，请在线登录后再试。")});
        return;
    }
    // A list the platform did not give is not an empty one, and the rows of
    // an earlier search are not its rows.
    if (DataCenterOpt::instance()->searchFriendPositions(pageSafeText(run.keyWord), run.startDate, run.endDate,
                                                         run.positions)
        != ResultOk) {
        run.positions.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("好友发布的职位"))});
        return;
    }
    const QStringList rows = buildRows(
        run.positions, 0, [](RowNames& names, const FriendPositionRecord& p, qint64 number) {
            const FriendInfoRecord& friendInfo = p.friendInfoVo;
            FormatStr_ListLine line;
            line.addField(QStringLiteral("no"), QString::number(number), true);
            line.addField(QStringLiteral("friendid"), friendInfo.accountId, true);
            line.addField(QStringLiteral("comid"), friendInfo.comId, true);
            line.addField(QStringLiteral("posid"), p.positionVo.id, true);
            line.addField(QStringLiteral("name"), qk::colleagueName(friendInfo), true);
            line.addField(QStringLiteral("image"), headPictureUrl(friendInfo.userInfoVo.photo), true);
            line.addField(QStringLiteral("company"), friendInfo.comName, true);
            line.addField(QStringLiteral("pos"), p.positionVo.positionName, true);
            line.addField(QStringLiteral("posDetal"), detailsText(names, p.positionVo), true);
            line.addField(QStringLiteral("sendDate"), toQString(p.positionVo.startDate).left(10), true);
            line.format();
            return line.text;
        });
    FormatStr_List list;
    list.rows = rows;
    list.total = rows.size();
    list.pageSize = rows.size();
    list.pageNo = 1;
    list.totalPages = 1;
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
}

void Obj_FriendPosition::shareRsm(int iIndex)
{
    if (iIndex < 0 || iIndex >= friendPositions.size())
        return;
    const FriendPositionRecord entry = friendPositions.at(iIndex);
    PageDialog<Obj_ShareRsm_SysRec> dialog;
    auto* share = dialog.page();
    if (!share)
        return;
    Obj_ShareRsm_SysRec::Inputs inputs;
    inputs.friendPicture = headPictureUrl(entry.friendInfoVo.userInfoVo.photo);
    inputs.friendAccountId = toQString(entry.friendInfoVo.accountId);
    inputs.friendName = toQString(qk::colleagueName(entry.friendInfoVo));
    inputs.position = entry.positionVo;
    inputs.friendCompanyId = toQString(entry.friendInfoVo.comId);
    share->setInputs(inputs);
    dialog.execPage();
}

void Obj_FriendPosition::showPosition(QString p1, QString p2)
{
    openPublicPosition(p2, p1);
}

void Obj_FriendPosition::search(QString p1, QString p2, QString p3)
{
    if (!p1.isEmpty() && !p2.isEmpty() && p2 < p1) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    startDate = p1;
    endDate = p2;
    keyWord = p3;
    startLoading();
}
