#include "app/framework/Obj_UserDataLoading.h"

#include "app/framework/FormatStr.h"
#include "data/center/DataCenterOpt.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
const char* const kHeading = "正在将您的人才库简历与服务器简历进行同步";

QMutex g_lock;
int g_lastPercent = 100;
QString g_lastMessage;
bool g_popupArmed = true;
bool g_dialogShown = false;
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
}

void Obj_UserDataLoading::pageLoaded()
{
    startSync();
}

void Obj_UserDataLoading::startSync()
{
    if (isRunning())
        return;
    reloadPending = false;
    {
        QMutexLocker locker(&g_lock);
        g_lastPercent = 100;
        g_lastMessage = QString::fromUtf8(kHeading);
    }
    ShowProgress();
    start(QThread::InheritPriority);
}

void Obj_UserDataLoading::threadWork()
{
    DataCenterOpt::instance()->syncUserData(this, &Obj_UserDataLoading::onSyncProgress);
    // Linger so the page can show the end state; a stop request cuts it short.
    for (int waited = 0; waited < lingerMs && !isInterruptionRequested(); waited += 20)
        QThread::msleep(20);
}

void Obj_UserDataLoading::onSyncProgress(QObject* receiver, int percent, const QString& count, const QString& message)
{
    auto* self = qobject_cast<Obj_UserDataLoading*>(receiver);
    TrayPopup popup;
    {
        QMutexLocker locker(&g_lock);
        g_lastPercent = percent;
        g_lastMessage = message;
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
    emit self->ObjMsg(TrayTip{message});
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
    if (percent != 0 && percent != 100) {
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

void Obj_UserDataLoading::ThreadRunEnd()
{
    emit ObjMsg(OM_StartTimer);
    if (reloadPending) {
        reloadPending = false;
        startSync();
    }
}

void Obj_UserDataLoading::closeEvent()
{
    emit ObjMsg(isRunning() ? OM_Hide : OM_Close);
}
