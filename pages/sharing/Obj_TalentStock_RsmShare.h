#pragma once
#include "app/framework/Obj_Base.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "pages/common/SearchFormPickers.h"

#include <QMutex>
#include <QVector>

// The sharing wizard ("rsmShare_", script name "talentStock_RsmShare"):
// page 0 picks friends, page 1 searches the talent pool and shares the
// ticked resumes with them, page 2 reports the share. One object lives for
// the whole run (created while the main view is built); it takes the friend
// list and the "share with these friends" notices of the application.
class Obj_TalentStock_RsmShare : public Obj_Base
{
    Q_OBJECT
public:
    enum Page { FriendsPage = 0, ResumesPage = 1, ResultPage = 2 };

    struct Contract : PageContract
    {
        Contract()
            : PageContract({"rsmShare_"}, "talentStock_RsmShare",
                           {"rsmShareFriends.html", "rsmShareResumes.html", "rsmShareResult.html"})
        {
        }
        const PageFunction setFriendData{this, "setFriendData", {FriendsPage}};
        // offline: why no friends are listed
        const PageFunction setOffline{this, "setOffline", {FriendsPage}};
        // online: why the platform's friends are not listed
        const PageFunction setNote{this, "setNote", {FriendsPage}};
        const PageFunction setEducation{this, "setEducation", {ResumesPage}};
        const PageFunction setTalentlog{this, "setTalentlog", {ResumesPage}};
        // page 1: the resume list; page 2: friend names and the count shared
        const PageFunction setData{this, "setData", {ResumesPage, ResultPage}};
    };
    static const Contract contract;

    Obj_TalentStock_RsmShare();

    void pageLoaded() override;
    void loadData(int) override;
    void pageShown() override;
    bool notify(int kind, void* arg) override;

    // What the wizard holds between its steps (GUI thread).
    QString selectedFriendIds;
    bool jumpToResumes = false;
    SearcherConditionRecord condition;
    SearcherQueryParam query;
    QVector<ResumeRecord> resumes; // the rows shown on page 1
    QVector<QString> selectedCatalogIds;
    QString currentCatalogId;
    bool includeSubCatalogs = false;
    QVector<TalentCatalogRecord> catalogs;
    int sharedCount = 0;

    // The friends offered (account type "2"), as last noticed or read.
    QVector<FriendRecord> friendList() const;

public slots:
    void ThreadRunEnd() override;
    // The filter's code pickers, a script object of their own.
    QObject* searchPickers() { return &m_pickers; }
    void reset();
    void searchByKeyword(QString p1);
    void simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7, QString p8,
                      QString p9, QString p10);
    void selAllTalLog(QString p1);
    void selTalLogId(QString p1);
    void goToPage(QString p1);
    void preStep();
    void nextStep_1(QString p1);
    void nextStep_2(QString p1);
    void continueShareRsm();
    void showNoSelect();
    void showResumeDetail(QString p1);

private:
    struct LoadRun
    {
        int page = 0;                  // in
        QString selectedFriendIds;     // in
        QVector<FriendRecord> friends; // in; out when fetched
        bool fetchFriends = false;     // in: no friend list noticed yet
        QVector<QString> catalogIds;   // in
        bool includeSub = false;       // in
        SearcherConditionRecord condition;
        SearcherQueryParam query;      // in and out
        bool maximized = false;        // in
        int sharedCount = 0;           // in
        QVector<ResumeRecord> resumes; // out
        QString script;                // out
    };
    static void load(LoadRun& run);
    void takeLoad(LoadRun& run);
    void selectCatalog(const QString& id);

    // Written by the friend-list notice, which may come from another thread.
    mutable QMutex m_friendsLock;
    QVector<FriendRecord> m_friends;
    bool m_friendsNoticed = false;
    SearchFormPickers m_pickers;
};
