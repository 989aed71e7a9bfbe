#include "app/framework/Obj_UserDataLoading.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "data/center/DataCenterOpt.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>

namespace {
const char* const kHeading = "正在将您的人才库简历与服务器简历进行同步";

QMutex g_lock;
int g_lastPercent = 100;
QString g_lastMessage;
bool g_popupArmed = true;
bool g_dialogShown = false;
// The page is written at most this often while reports come fast, and
// whenever the percentage changes.
const qint64 kPageEveryMs = 250;
int g_shownPercent = -1;
// A report with an intermediate percentage came: the dialog is brought into
// view even when the page is written only after the run went on.
bool g_underWay = false;
QElapsedTimer g_shownAt;
// The failure last told to the user: a periodic run that fails the same
// way again is only logged.
QString g_toldFailure;
// A run says nothing until it shows that it synchronises something (an
// intermediate percentage or a count); until then its last report is held
// here. A run that stays silent shows its end only when it wrote or failed,
// or when the page has no result yet: a pass that changes nothing leaves
// the last real result in place.
bool g_runSpeaking = false;
int g_heldPercent = 100;
QString g_heldMessage;
bool g_resultShown = false;
// The result on the page is a failure's: the next pass that succeeds shows
// its own, though it changed nothing.
bool g_shownFailed = false;
} // namespace

int Obj_UserDataLoading::lingerMs = 3000;

const Obj_UserDataLoading::Contract Obj_UserDataLoading::contract;

Obj_UserDataLoading::Obj_UserDataLoading() : Obj_Base(contract, nullptr)
{
    connect(this, &Obj_UserDataLoading::showProgress, this, &Obj_UserDataLoading::ShowProgress);
}

void Obj_UserDataLoading::progressState(int* percent, QString* message)
{
    QMutexLocker locker(&g_lock);
    if (percent)
        *percent = g_lastPercent;
    if (message)
        *message = g_lastMessage;
}

void Obj_UserDataLoading::resetProgressStateForTest()
{
    QMutexLocker locker(&g_lock);
    g_lastPercent = 100;
    g_lastMessage.clear();
    g_popupArmed = true;
    g_dialogShown = false;
    g_shownPercent = -1;
    g_underWay = false;
    g_toldFailure.clear();
    g_runSpeaking = false;
    g_heldPercent = 100;
    g_heldMessage.clear();
    g_resultShown = false;
    g_shownFailed = false;
}

void Obj_UserDataLoading::pageLoaded()
{
    startSync();
}

void Obj_UserDataLoading::startSync()
{
    if (loading())
        return;
    reloadPending = false;
    bool first = false;
    {
        QMutexLocker locker(&g_lock);
        g_runSpeaking = false;
        g_heldPercent = 100;
        g_heldMessage.clear();
        // The page keeps the last result; before any, it says what runs.
        first = !g_resultShown;
        if (first) {
            g_lastPercent = 100;
            g_lastMessage = QString::fromUtf8(kHeading);
        }
    }
    if (first)
        ShowProgress();
    struct NoInputs
    {
    };
    startLoad(
        NoInputs(), [this](NoInputs&) { syncWork(); }, [this](NoInputs&) { syncEnded(); });
}

void Obj_UserDataLoading::syncWork()
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const int result = dc->syncUserData(this, &Obj_UserDataLoading::onSyncProgress);
    const DataCenterOpt::SyncSummary summary = dc->lastSyncSummary();
    syncWrote = result >= 0 && summary.wroteLocally;
    // A run that stayed silent shows how it ended when it wrote something
    // or failed, or when there is no result on the page yet.
    QString ending;
    {
        QMutexLocker locker(&g_lock);
        const bool tell = !g_runSpeaking && result >= 0 && !g_heldMessage.isEmpty()
                          && (result > 0 || summary.wroteLocally || summary.changesSettled > 0 || !g_resultShown
                              || (result == 0 && g_shownFailed));
        if (tell) {
            g_lastPercent = g_heldPercent;
            g_lastMessage = g_heldMessage;
            ending = g_heldMessage;
        }
        if (tell || g_runSpeaking) {
            g_resultShown = true;
            g_shownFailed = result > 0;
        }
    }
    if (!ending.isEmpty()) {
        emit showProgress();
        emit ObjMsg(TrayTip{ending});
    }
    // What met a change made on the platform is said whatever else the
    // run says, and once: the page holds the whole ending, the tray the
    // conflicts as the ending words them; a failure's pop-up (its ending)
    // says them with it.
    if (result >= 0 && !summary.conflicts.isEmpty()) {
        {
            QMutexLocker locker(&g_lock);
            g_lastPercent = 100;
            g_lastMessage = summary.message;
            g_resultShown = true;
        }
        AppContext::instance().logModule().write(summary.conflicts.join(QLatin1Char(' ')));
        emit showProgress();
        if (result == 0)
            emit ObjMsg(TrayPopup{summary.conflictReport.split(QLatin1Char('\n'))});
        emit ObjMsg(OM_CenterShow);
    }
    // Changes kept here that went up without meeting any are said too: a
    // tool tip nobody points at tells nobody.
    if (result == 0 && summary.conflicts.isEmpty() && summary.changesSettled > 0)
        emit ObjMsg(
            TrayPopup{QStringList{QString::fromUtf8("       同步完成！"),
                                  QString::fromUtf8("此处保存的%1项改动已与平台同步。").arg(summary.changesSettled)}});
    if (result > 0)
        tellFailure(summary.message, summary.details);
    else if (result == 0) {
        QMutexLocker locker(&g_lock);
        g_toldFailure.clear();
    }
    // Linger so the page can show the end state; a stop request cuts it short.
    for (int waited = 0; waited < lingerMs && !stopRequested(); waited += 20)
        QThread::msleep(20);
}

void Obj_UserDataLoading::tellFailure(const QString& message, const QStringList& details)
{
    // Every failure goes to the log; the user is told of a new one.
    AppContext::instance().logModule().write(
        message + (details.isEmpty() ? QString() : QStringLiteral(" [") + details.join(QStringLiteral("; ")) + "]"));
    {
        QMutexLocker locker(&g_lock);
        if (g_toldFailure == message)
            return;
        g_toldFailure = message;
    }
    // One line of the pop-up a line of the message, so that it is sized to them.
    emit ObjMsg(TrayPopup{QStringList{QString::fromUtf8("同步未完成")} + message.split(QLatin1Char('\n'))});
    emit showProgress();
    emit ObjMsg(OM_CenterShow);
}

void Obj_UserDataLoading::onSyncProgress(QObject* receiver, int percent, const QString& count, const QString& message)
{
    auto* self = qobject_cast<Obj_UserDataLoading*>(receiver);
    TrayPopup popup;
    bool showPage = false;
    {
        QMutexLocker locker(&g_lock);
        if (!g_runSpeaking && (percent == 0 || percent == 100) && count.isEmpty()) {
            g_heldPercent = percent;
            g_heldMessage = message;
            return;
        }
        g_runSpeaking = true;
        g_lastPercent = percent;
        g_lastMessage = message;
        if (percent != 0 && percent != 100)
            g_underWay = true;
        // The page and the tray follow the run, a few times a second at most.
        if (percent != g_shownPercent || percent == 100 || !g_shownAt.isValid()
            || g_shownAt.elapsed() >= kPageEveryMs) {
            g_shownPercent = percent;
            g_shownAt.start();
            showPage = true;
        }
        if (!count.isEmpty()) {
            if (percent == 100) {
                popup.lines = QStringList{QString::fromUtf8("       同步完成！"),
                                          QString::fromUtf8("  此次共同步了%1份简历。  ").arg(count)};
                g_popupArmed = true;
            } else if (g_popupArmed) {
                popup.lines = QStringList{QString::fromUtf8("正在同步简历:%1份。").arg(count)};
                g_popupArmed = false;
            }
        }
    }
    if (!self)
        return;
    // The tool tip follows as the page does: a pool of 300,000 resumes
    // reports as often.
    if (showPage) {
        emit self->showProgress();
        emit self->ObjMsg(TrayTip{message});
    }
    if (!popup.lines.isEmpty())
        emit self->ObjMsg(popup);
}

void Obj_UserDataLoading::ShowProgress()
{
    int percent;
    QString message;
    progressState(&percent, &message);
    if (percent == 100)
        callPage(contract.setTxt, {message, QString()});
    else
        callPage(contract.setTxt, {QString::fromUtf8(kHeading), message});
    callPage(contract.setPercent, {QString::number(percent) + QStringLiteral("%%")});
    bool underWay = percent != 0 && percent != 100;
    {
        QMutexLocker locker(&g_lock);
        underWay = underWay || g_underWay;
    }
    if (underWay) {
        bool show = false;
        {
            QMutexLocker locker(&g_lock);
            if (!g_dialogShown) {
                g_dialogShown = true;
                show = true;
            }
        }
        if (show && DataCenterOpt::instance()->getLoginMode() == LoginModeOnline)
            emit ObjMsg(OM_CenterShow);
    }
}

void Obj_UserDataLoading::ReLoad()
{
    reloadPending = true;
    startSync();
}

void Obj_UserDataLoading::syncEnded()
{
    emit ObjMsg(OM_StartTimer);
    if (syncWrote) {
        syncWrote = false;
        AppContext::instance().notifyPageObjects(NoticePoolSynchronised, nullptr);
    }
    if (reloadPending) {
        reloadPending = false;
        startSync();
    }
}

void Obj_UserDataLoading::closeEvent()
{
    emit ObjMsg(loading() ? OM_Hide : OM_Close);
}
