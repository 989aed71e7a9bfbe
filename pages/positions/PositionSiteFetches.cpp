// Position manager: the background fetches of positions and resumes from the bound outside job sites.
#include "pages/positions/PositionSiteFetches.h"

#include "pages/common/Offline.h"

#include "app/framework/AppContext.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/AccountRecords.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Obj_Normal.h"
#include "pages/positions/Obj_PosMgr.h"
#include "pages/positions/PositionLists.h"

#include <QDebug>

using qk::toQString;

// A fetch from the outside sites, with everything its work needs copied
// when it starts: the work touches nothing of the page object.
struct PositionSiteFetches::WebJob
{
    int kind = 0; // 1 positions, 2 resumes, 3 the resumes of one position
    QString positionId;
    QVector<CookieRecord> cookies[3]; // cjol, zhaopin, qcwy
    QString outcome;                  // "succ" or "fail" (kinds 2 and 3)
    QVector<ApplicationGain> gains;   // kinds 2 and 3: the positions that gained applicants
};

void PositionSiteFetches::runWebJob(WebJob& job)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const QVector<CookieRecord> all = job.cookies[0] + job.cookies[1] + job.cookies[2];
    QString message;
    switch (job.kind) {
    case 1:
        qDebug() << "run getpos";
        job.outcome = fetchSitePositions(job.cookies).join(QLatin1Char('\n'));
        break;
    case 2:
    case 3: {
        qDebug() << (job.kind == 2 ? "run getrsm1" : "run getrsm2");
        // The answer says only that it worked: what came is told by the
        // positions' applications before and after.
        const ApplicationCounts before = releasedApplicationCounts();
        job.outcome = siteResumesOutcome(job.kind == 2 ? dc->getRelatedWebRsm(all, message)
                                                       : dc->getRelatedWebRsmByPos(job.positionId, all, message),
                                         message);
        if (job.outcome == QLatin1String("succ"))
            job.gains = applicationGains(before, releasedApplicationCounts(),
                                         job.kind == 3 ? job.positionId : QString());
        break;
    }
    default: break;
    }
}

bool PositionSiteFetches::siteBound()
{
    AppContext& ctx = AppContext::instance();
    if (ctx.cjolBinding.related || ctx.zhaopinBinding.related || ctx.qcwyBinding.related)
        return true;
    PageDialogEx<Obj_Normal> dialog("unRelatedAny");
    dialog.execPage();
    return false;
}

void PositionSiteFetches::postWebJob(int kind, const QString& positionId)
{
    AppContext& ctx = AppContext::instance();
    WebJob job;
    job.kind = kind;
    job.positionId = positionId;
    job.cookies[0] = ctx.cjolBinding.cookies;
    job.cookies[1] = ctx.zhaopinBinding.cookies;
    job.cookies[2] = ctx.qcwyBinding.cookies;
    // One fetch at a time, in the order asked, beside the user's actions.
    m_page.startBackground(std::move(job), &PositionSiteFetches::runWebJob,
                           [this](WebJob& j, const QString&) { webJobDone(j); });
}

void PositionSiteFetches::fetchPositions()
{
    // The sites' accounts are bound at the platform: offline nothing is.
    if (refusedOffline(QStringLiteral("获取网站职位")))
        return;
    if (!siteBound())
        return;
    if (m_page.fetchingPositions) {
        MsgBox::showTip(QStringLiteral("正在获取职位,请稍候!"));
        return;
    }
    m_page.fetchingPositions = true;
    qDebug() << "do getpos";
    emit m_page.ObjMsg(TrayPopup{{QStringLiteral("正在获取职位，请稍候...")}});
    postWebJob(1, QString());
}

void PositionSiteFetches::fetchResumes()
{
    if (refusedOffline(QStringLiteral("获取网站简历")))
        return;
    if (m_page.positions.isEmpty()) {
        MsgBox::showTip(QStringLiteral("没有正在发布职位!"));
        return;
    }
    if (!siteBound())
        return;
    if (m_page.fetchingResumes) {
        MsgBox::showTip(QStringLiteral("正在获取简历,请稍候!"));
        return;
    }
    m_page.fetchingResumes = true;
    qDebug() << "do getrsm1";
    emit m_page.ObjMsg(TrayPopup{{QStringLiteral("正在获取简历，请稍候...")}});
    postWebJob(2, QString());
}

void PositionSiteFetches::fetchPositionResumes()
{
    if (refusedOffline(QStringLiteral("获取网站简历")))
        return;
    if (!siteBound())
        return;
    const PositionRecord* p = m_page.currentPosition();
    if (!p)
        return;
    if (p->wyJobPosId.empty() && p->zhaoPinPosId.empty() && p->cjolPosId.empty()) {
        MsgBox::showTip(QStringLiteral("该职位尚未与网站关联,无法获取简历!"));
        return;
    }
    if (m_page.fetchingPositionResumes) {
        MsgBox::showTip(QStringLiteral("正在获取简历,请稍候!"));
        return;
    }
    m_page.fetchingPositionResumes = true;
    qDebug() << "do getrsm2";
    emit m_page.ObjMsg(TrayPopup{{QStringLiteral("正在获取简历，请稍候...")}});
    postWebJob(3, toQString(p->id));
}

void PositionSiteFetches::webJobDone(const WebJob& job)
{
    const bool ok = job.outcome == QLatin1String("succ");
    switch (job.kind) {
    case 1:
        emit m_page.ObjMsg(TrayPopup{job.outcome.split(QLatin1Char('\n'))});
        m_page.fetchingPositions = false;
        m_page.loadData(0);
        qDebug() << "end getpos";
        break;
    case 2:
    case 3:
        emit m_page.ObjMsg(TrayPopup{siteResumesReport(job.outcome, job.gains)});
        if (ok)
            m_page.loadData(0);
        if (job.kind == 2)
            m_page.fetchingResumes = false;
        else
            m_page.fetchingPositionResumes = false;
        qDebug() << (job.kind == 2 ? "end getrsm1" : "end getrsm2");
        break;
    default: break;
    }
}
