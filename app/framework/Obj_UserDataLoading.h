#pragma once
#include "app/framework/Obj_Base.h"

// Page object of the synchronisation page ("rsmSync"): runs the user-data
// synchronisation on its thread and reports progress to the page and tray.
class Obj_UserDataLoading : public Obj_Base
{
    Q_OBJECT
public:
    struct Contract : PageContract
    {
        Contract() : PageContract({"rsmSync"}, "userDataLoading", {"rsmSync.html"}) {}
        const PageFunction setTxt{this, "setTxt"};
        const PageFunction setPercent{this, "setPercent"};
    };
    static const Contract contract;

    Obj_UserDataLoading();

    void pageLoaded() override;

    bool reloadPending = false;

    // Progress callback handed to the data center (worker thread).
    static void onSyncProgress(QObject* receiver, int percent, const QString& count, const QString& message);
    // Progress state shared by all runs of the program.
    static void progressState(int* percent, QString* message);
    static void resetProgressStateForTest();
    // How long a run lingers after the synchronisation (3 s). The page shows
    // the latest pass that said something, or that ended a failure shown.
    static int lingerMs;

signals:
    void showProgress();

public slots:
    void ShowProgress();
    void closeEvent();
    void ReLoad();

private:
    void startSync();
    void syncWork(); // worker thread
    void syncEnded();
    // Logs a failed run; a new failure is also shown in the dialog and the
    // tray (worker thread).
    void tellFailure(const QString& message, const QStringList& details);
    bool syncWrote = false; // the last run wrote local data
};
