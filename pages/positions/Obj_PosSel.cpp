#include "pages/positions/Obj_PosSel.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Unanswered.h"
#include "pages/positions/PositionLists.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/common/ListRows.h"
#include "pages/common/PagedLists.h"

using qk::toQString;

const Obj_PosSel::Contract Obj_PosSel::contract;

Obj_PosSel::Obj_PosSel() : Obj_Base(contract, nullptr)
{
    paging.pageNo = 1;
}

void Obj_PosSel::setInputs(const Inputs& inputs)
{
    resumes += inputs.resumes;
    mode = inputs.selectMode;
    cjolFolderId = inputs.posFolder;
    buyType = inputs.resumeFolder;
}

void Obj_PosSel::pageLoaded()
{
    loadData(0);
}

void Obj_PosSel::loadData(int)
{
    struct Run
    {
        SearcherRecord condition;          // in
        SearcherQueryParam paging;         // in, with the total out
        QVector<PositionRecord> positions; // out
    };
    startLoad(
        Run{condition, paging, {}},
        [](Run& r) {
            DataCenterOpt* center = DataCenterOpt::instance();
            center->getPositionListInfos(r.condition, r.paging, 2, r.positions);
            // A page past the end (positions gone since it was shown) shows the last.
            if (pastTheLastPage(r.paging, r.positions.size()))
                center->getPositionListInfos(r.condition, r.paging, 2, r.positions);
        },
        [this](Run& r) {
            paging = r.paging;
            positions = std::move(r.positions);
            showPositions();
        });
}

void Obj_PosSel::showPositions()
{
    const QStringList rows = buildRows(
        positions, rowNumber(paging, 0), [](RowNames& names, const PositionRecord& p, qint64 number) {
            FormatStr_ListLine line;
            line.addField(QStringLiteral("no"), QString::number(number), true);
            line.addField(QStringLiteral("positionName"), p.positionName, true);
            // The date of the platform's last change (a release among them).
            line.addField(QStringLiteral("updateDate"), toQString(p.lastModifyTime).left(10), true);
            line.addField(QStringLiteral("candicateNum"), QString::number(p.candidateCount), true);
            line.addField(QStringLiteral("importResume"), QString::number(applicationCount(p)), true);
            line.addField(QStringLiteral("unread"), QString::number(p.noreadCount), true);
            line.addField(QStringLiteral("recPosNum"), QString::number(p.pushCount), true);
            line.addField(QStringLiteral("releaseDistrict"), names.names(CodeDistrict, p.workLocations), true);
            line.addField(QStringLiteral("releaseDate"), p.startDate, true);
            line.addField(QStringLiteral("releaseEndDate"), p.endDate, true);
            line.format();
            return line.text;
        });
    callPage(contract.setData, {pageListText(paging, rows)});
}

void Obj_PosSel::goToPage(QString p1)
{
    paging.pageNo = p1.toInt();
    loadData(0);
}

void Obj_PosSel::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请至少选择一个项目进行操作!"));
}

void Obj_PosSel::confirm(QString p1)
{
    const int index = rowIndex(p1, paging, positions.size());
    if (index < 0)
        return;
    const PositionRecord chosen = positions.at(index);
    const QString positionId = toQString(chosen.id);
    if (mode == 0) {
        struct Run
        {
            QString positionId, resumeIds; // in
            int result = -1;               // out
        };
        startAction(
            Run{positionId, joinedResumeIds(resumes), -1},
            [](Run& r) { r.result = DataCenterOpt::instance()->setToARPositionCandidate(r.positionId, r.resumeIds); },
            [this](Run& r, const QString&) {
                if (r.result != 0) {
                    MsgBox::showTip(
                        r.result == ResultUnanswered ? unansweredWriteText(
                            QStringLiteral("设置"), QStringLiteral("请稍后在候选人中查看"), QStringLiteral("设置一次"))
                                                     : QStringLiteral("设置失败!"));
                    return;
                }
                placed = true;
                emit ObjMsg(ObjMessage(OM_UserDataReload));
                MsgBox::showSuccess(QStringLiteral("设置成功!"));
                close();
            });
    } else if (mode == 1) {
        placeByExchange(positionId);
    } else if (mode == 2) {
        position = chosen;
        close();
    }
}

void Obj_PosSel::placeByExchange(const QString& positionId)
{
    // The price asked is what the platform takes: a resume that is a
    // candidate of the position already, or further along, stays as it is
    // and costs nothing. So the stages of the resumes that would cost
    // points are looked up first.
    struct Quote
    {
        QString positionId;           // in
        QVector<ResumeRecord> priced; // in
        QStringList unchanged;        // out: ids
    };
    Quote quote{positionId, {}, {}};
    for (const ResumeRecord& r : qAsConst(resumes)) {
        if (ResumeActions::exchangePrice({r}) > 0)
            quote.priced << r;
    }
    if (quote.priced.isEmpty()) {
        exchangeAsCandidates(positionId);
        return;
    }
    startAction(
        std::move(quote),
        [](Quote& q) {
            for (const ResumeRecord& r : qAsConst(q.priced)) {
                QVector<ResumeStatusRecord> stages;
                if (DataCenterOpt::instance()->findResumeStatus(toQString(r.id), stages) != ResultOk)
                    continue;
                for (const ResumeStatusRecord& s : qAsConst(stages)) {
                    if (toQString(s.relId) == q.positionId && s.recruitStatus != "-1")
                        q.unchanged << toQString(r.id);
                }
            }
        },
        [this](Quote& q, const QString&) {
            QVector<ResumeRecord> charged;
            for (const ResumeRecord& r : qAsConst(resumes)) {
                if (!q.unchanged.contains(toQString(r.id)))
                    charged << r;
            }
            if (ResumeActions::confirmExchange(charged, QStringLiteral("设为候选人")))
                exchangeAsCandidates(q.positionId);
        });
}

void Obj_PosSel::exchangeAsCandidates(const QString& positionId)
{
    AppContext& ctx = AppContext::instance();
    QVector<CookieRecord> cookies;
    const std::string site = resumes.isEmpty() ? std::string() : resumes.first().webFrom;
    if (site == "1")
        cookies = ctx.cjolBinding.cookies;
    else if (site == "2")
        cookies = ctx.zhaopinBinding.cookies;
    else if (site == "3")
        cookies = ctx.qcwyBinding.cookies;
    struct Run
    {
        QString positionId;             // in
        QVector<ResumeRecord> resumes;  // in
        QString folderId, buyType;      // in
        QVector<CookieRecord> cookies;  // in
        QVector<OptResultItem> results; // out
        int result = -1;                // out
    };
    startAction(
        Run{positionId, resumes, cjolFolderId, buyType, cookies, {}, -1},
        [](Run& r) {
            r.result = DataCenterOpt::instance()->exchangeShareResumesAsCandidates(r.positionId, r.resumes, r.folderId,
                                                                                   r.buyType, r.cookies, r.results);
        },
        [this](Run& r, const QString& error) {
            placed = placed || r.result == 0 || r.result == 1;
            // Contacts may have been bought (also without an answer): the
            // header's points and the lists that show them follow at once.
            if (r.result == 0 || r.result == 1 || r.result == ResultUnanswered) {
                emit ObjMsg(ObjMessage(OM_RefreshStatus));
                ResumeActions::tellResumesTaken(r.resumes);
            }
            if (r.result == 0) {
                emit ObjMsg(ObjMessage(OM_UserDataReload));
                MsgBox::showSuccess(QStringLiteral("设置成功!"));
                close();
            } else if (r.result == 1) {
                // One resume: the answer names it.
                if (r.results.size() == 1) {
                    const QString name = plainText(r.results.first().name);
                    MsgBox::showTip((name.isEmpty() ? QString() : name + QStringLiteral("："))
                                    + plainText(r.results.first().message));
                } else
                    showOutcomes(r.results);
                loadData(0);
            } else {
                MsgBox::showTip(error);
            }
        });
}
