#pragma once
#include "convert/AccountRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QString>
#include <QVector>

class HtmlWidgetModelEx;
class Obj_Base;

// The three actions the resume pages apply to one or more resumes: set them
// as candidates of a position, save them into a talent-pool catalogue, save
// them into a favourites catalogue. The detail page (one resume) differs from
// the list pages in when it asks an outside site's question and in what it
// does after a save. The questions run on the GUI thread, every dialog modal
// and gone before a call returns; the saves are the work of the page's
// action.
namespace ResumeActions {

// The resumes of the current page that the page's row numbers ("3;5",
// counted from 1 across pages) name; numbers off the page are ignored, a
// number given twice selects its resume twice.
QVector<ResumeRecord> selectRows(const QString& rowNumbers, int pageNo, int pageSize,
                                 const QVector<ResumeRecord>& pageResumes);

// The question an outside site needs before its resume can be filed (a cjol
// position folder, a zhaopin resume folder, the qcwy notice). False when the
// user backed out. With cookies, the site's login cookies are appended.
bool askSiteChoice(const ResumeRecord& resume, QString& posFolder, QString& resumeFolder,
                   QVector<CookieRecord>* cookies);

// The cookies a favourites save sends: the site's, for one resume whose
// contact is not visible yet.
QVector<CookieRecord> collectCookies(const QVector<ResumeRecord>& resumes);

// Shows the outcome of a save, with the error its work handed back: 0 all
// saved (true), 1 some failed (the one failure's text, or the result list),
// else the error.
bool reportSaveResult(int result, const QString& error, Obj_Base* page, HtmlWidgetModelEx& resultDialog,
                      const QVector<OptResultItem>& results, bool reload, bool closePage);

// Asks for the position and makes the resumes its candidates; true when
// some became one.
bool setCandicate(const QVector<ResumeRecord>& resumes, bool detailPage);

// A save of resumes into a talent-pool catalogue: asked on the GUI thread
// (the outside site's folders, the catalogue, the price), run by a page
// action (runPoolSave, the action's work), reported in its done.
struct PoolSave
{
    QVector<ResumeRecord> resumes;
    QString catalogId, posFolder, resumeFolder;
    QVector<CookieRecord> cookies;
    QVector<OptResultItem> results; // out
    int result = -1;                // out
};
// False when there is nothing to run (offline, the user backed out).
// priceConfirmed: the user has already agreed to the price.
bool askPoolSave(const QVector<ResumeRecord>& resumes, bool detailPage, bool priceConfirmed, PoolSave& run);
void runPoolSave(PoolSave& run);
// A list page reloads and closes nothing, and the lists that show a resume
// it may have bought read their rows again; the detail window closes.
bool reportPoolSave(const PoolSave& run, const QString& error, Obj_Base* page, bool detailPage);
// Whether a pool save's result may have bought some of its resumes (done,
// partly done, or its answer lost).
bool poolSaveMayHaveKept(int result);
// The open lists that show these resumes read their rows again
// (NoticeResumesTaken).
void tellResumesTaken(const QVector<ResumeRecord>& resumes);
// Whether a notice says that some of these rows' resumes were bought.
bool resumesTakenAmong(int kind, void* arg, const QVector<ResumeRecord>& rows);
// When so, the page (shown) reads its list again once the notice's lock is
// free.
void readAgainWhenTaken(Obj_Base* page, int kind, void* arg, const QVector<ResumeRecord>& rows);

// A save of resumes into a favourites catalogue, the same way.
struct FavouriteSave
{
    QVector<ResumeRecord> resumes;
    QString catalogId;
    QVector<CookieRecord> cookies;
    QVector<OptResultItem> results; // out
    int result = -1;                // out
};
bool askFavouriteSave(const QVector<ResumeRecord>& resumes, FavouriteSave& run);
void runFavouriteSave(FavouriteSave& run);
// The resume stays where it was shown: nothing is closed.
bool reportFavouriteSave(const FavouriteSave& run, const QString& error, Obj_Base* page);

// A resume's contact counts as visible once its job seeker has a mobile
// phone; an outside resume is one whose webFrom is "1", "2" or "3".
bool contactVisible(const ResumeRecord& resume);
bool isOutsideResume(const ResumeRecord& resume);
// A friend's share kept here (the resume source 好友分享): the sharer's
// resume, which the platform takes no change to.
bool cameByFriendsShare(const ResumeRecord& resume);

// Resource points that taking these resumes over costs: one for each of
// the platform's resumes whose contact is not visible yet.
int exchangePrice(const QVector<ResumeRecord>& resumes);
// Asks before resumes are taken over for points, with the price and the
// points left (`action`: what the user does, e.g. "保存到人才库"). True
// when nothing is charged or the user agreed; a balance that does not
// cover the price is said and refused.
bool confirmExchange(const QVector<ResumeRecord>& resumes, const QString& action);
// The login cookies of the outside site a resume comes from (none for the
// platform's own resumes).
QVector<CookieRecord> siteCookies(const std::string& webFrom);

} // namespace ResumeActions
