#pragma once
#include "app/LogModule.h"
#include "app/ViewRegistry.h"
#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <atomic>
#include <functional>

class Obj_Base;
class QWidget;

// State of one outside job site. The outside-site accounts page is its only
// writer, always on the GUI thread; other pages read it there (cookies to
// send along, related: the recruiter's account is bound to the site).
struct WebSiteState
{
    WebRelatedSiteRecord site;     // the last check-code request (url set: a code is wanted)
    QVector<CookieRecord> cookies; // of the last successful login
    RelatedUserInfoRecord account; // after each successful login; never a password
    QString checkCode;             // typed in the last check-code dialog
    QString loginMessage;          // the server's answer to the last failed login
    bool related = false;
};

// Notices offered to every page object (notifyPageObjects).
enum AppNotice {
    NoticeWindowResized = 1, // the main window was maximised or restored
    // The number of unread system messages changed: their lists are read
    // again (GUI thread).
    NoticeSystemMessages = 6,
    // The logged-in user's friends were read (payload: const
    // QVector<FriendRecord>*; may come from any thread).
    NoticeFriendList = 2,
    // Share with these friends (payload: const QString*, account ids joined
    // by ";"): the sharing wizard marks them and moves on to the resumes.
    // The sender then shows the wizard (OM_ViewRsmShare).
    NoticeShareWithFriends = 3,
    NoticeShutdown = 4, // the client logs out or exits: background work ends now
    // A synchronisation of the talent pool ended having written local data:
    // counts of the pool may have changed (GUI thread).
    NoticePoolSynchronised = 5,
    // An evaluation of a resume was saved (payload: const QString*, the
    // resume's id; GUI thread): lists that show it read it again.
    NoticeResumeEvaluated = 7,
    // Files of the automatic import became resumes of a talent-pool
    // catalogue (GUI thread): the pool's lists read their rows again.
    NoticePoolImported = 8,
    // A candidate's recruitment stage or interview changed, or her
    // application went (payload: const QString*, the resume's id; GUI
    // thread): every list that shows her reads it again, once per change.
    NoticeRecruitStepTaken = 9,
    // A resume was saved from the editor (payload: const QString*, the
    // resume's id; GUI thread): lists that show it read it again.
    NoticeResumeSaved = 10,
    // Resumes may have been bought into the talent pool (payload: const
    // QStringList*, the resumes' ids; GUI thread): lists that show one read
    // their rows again, which bring its contact.
    NoticeResumesTaken = 11
};

// The one process-wide object that windows, pages and page objects share.
class AppContext
{
public:
    // Builds the page object for a view key (the factory's key table).
    using PageFactoryFn = Obj_Base* (*)(AppContext& context, const QString& viewKey);

    static AppContext& instance();

    // Start-up check (the registry read, the data center started; a failure
    // is shown) and data-layer shutdown. The shutdown first stops the page
    // objects' work and waits for it, at most shutdownWaitMs; no page work
    // starts after it until the next init().
    bool init();
    bool shutdown();
    static int shutdownWaitMs;
    // No page object's load or action runs any more: what the work uses
    // (the service layer) may go.
    static bool pageWorkEnded();

    void log(const QString& text);

    // View registry "ini/ui.xml" of the application folder, read into
    // ViewRegistry::shared().
    bool loadViewConfig();
    ViewAttrMap viewAttributes(const QString& key) const;
    QString viewHtml(const QString& key) const;
    bool getItemList(const QString& name, ViewItemList& out) const;
    const ViewRegistry& viewRegistry() const { return ViewRegistry::shared(); }

    LogModule& logModule() { return m_log; }

    // Page-object factory and map. The map does not own the objects.
    void setPageFactory(PageFactoryFn factory) { m_factory = factory; }
    PageFactoryFn pageFactory() const { return m_factory; }
    // The chat main window's maker (the chat lives with the pages).
    using ChatWindowFn = QWidget* (*)();
    void setChatWindowFactory(ChatWindowFn make) { m_chatWindow = make; }
    ChatWindowFn chatWindowFactory() const { return m_chatWindow; }
    // Opens the recommendations of a system message (its key) for the
    // system-message window; the pages layer installs it. Null: nothing opens.
    std::function<void(const QString& key)> openRecommendation;
    Obj_Base* createPageObject(const QString& viewKey, int pageIndex);
    void ensureRsmSharePageObject();
    void removePageObject(const QString& viewKey);
    Obj_Base* registeredPageObject(const QString& viewKey);
    // Registers obj under the key; with onlyIfAbsent an existing entry stays.
    void registerPageObject(const QString& viewKey, Obj_Base* obj, bool onlyIfAbsent);
    // Offers a notice to the registered page objects in key order; true as
    // soon as one accepts it.
    bool notifyPageObjects(int kind, void* payload);
    // Asks the registered page objects whether the recruiter may leave them
    // (Obj_Base::mayLeave); false as soon as one holds on, and that one
    // calls `then` when it lets go later.
    bool pageObjectsMayLeave(const std::function<void()>& then);
    int pageObjectCount();

    // Message hub: the main view, set once by its constructor.
    QWidget* hub() const { return m_hub; }
    void setHub(QWidget* hub) { m_hub = hub; }

    // Page state handed between pages.
    PositionRecord currentPosition;
    std::atomic<bool> maximized{false};
    WebSiteState qcwyBinding;    // outside site kind 3
    WebSiteState cjolBinding;    // kind 1
    WebSiteState zhaopinBinding; // kind 2

private:
    AppContext() = default;
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    QWidget* m_hub = nullptr;
    QMap<QString, Obj_Base*> m_pageObjects;
    QMutex m_pageObjectLock;
    PageFactoryFn m_factory = nullptr;
    ChatWindowFn m_chatWindow = nullptr;
    LogModule m_log;
};
