#pragma once
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"

#include <QString>
#include <QVector>

class HtmlWidgetModelEx;
class Obj_Base;
struct OptResultItem;

// The three actions the resume pages apply to one or more resumes: set them
// as candidates of a position, save them into a talent-pool catalogue, save
// them into a favourites catalogue. The detail page (one resume) differs from
// the list pages in when it asks an outside site's question and in what it
// does after a save. GUI thread only; every dialog is modal and gone before
// a call returns.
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

// Shows the outcome of a save: 0 all saved (true), 1 some failed (the one
// failure's text, or the result list), else the data center's last error.
bool reportSaveResult(int result, Obj_Base* page, HtmlWidgetModelEx& resultDialog,
                      const QVector<OptResultItem>& results, bool reload, bool closePage);
// The same after an action, with the error its work handed back.
bool reportSaveResult(int result, const QString& error, Obj_Base* page, HtmlWidgetModelEx& resultDialog,
                      const QVector<OptResultItem>& results, bool reload, bool closePage);

void setCandicate(const QVector<ResumeRecord>& resumes, bool detailPage);
bool saveTalentlog(const QVector<ResumeRecord>& resumes, Obj_Base* page, bool detailPage);
bool saveFavorites(const QVector<ResumeRecord>& resumes, Obj_Base* page);

// A resume's contact counts as visible once its job seeker has a mobile
// phone; an outside resume is one whose webFrom is "1", "2" or "3".
bool contactVisible(const ResumeRecord& resume);
bool isOutsideResume(const ResumeRecord& resume);
// The login cookies of the outside site a resume comes from (none for the
// platform's own resumes).
QVector<CookieRecord> siteCookies(const std::string& webFrom);

} // namespace ResumeActions
