#pragma once
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/AccountRecords.h"
#include "convert/SearchRecords.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class RowNames;

// What the position pages share: row numbers that run on across pages,
// the list text of one page, the date-range check of their searches and
// the page texts of a position's and a resume's row.

// Rows per page of the paged lists: 15 while the main window is
// maximised, else 10 (read at each fetch).
int positionPageSize();

// The index that the row number `number` (a decimal text) stands for on
// the page described by `page`; -1 when it names no row of `count`.
int rowIndex(const QString& number, const SearcherQueryParam& page, int count);
// The indexes of the row numbers joined by ";", in their order; parts that
// name no row are skipped.
QVector<int> rowIndexes(const QString& numbers, const SearcherQueryParam& page, int count);
// The running number of row `index` on the page.
qint64 rowNumber(const SearcherQueryParam& page, int index);

// The applications a listed position holds, as its list of applicants
// counts them; a count the platform left out is none.
int applicationCount(const PositionRecord& p);

// {total,pagesize,pageno,totalpages,rows} of one page.
QString pageListText(const SearcherQueryParam& page, const QStringList& rows);

// The search slots' check: both dates given and the end before the start
// shows "日期范围设置有误!" and answers false.
bool acceptDateRange(const QString& from, const QString& to);

// A validity in days or a number of people as the position forms take it:
// a whole number from 0 (no limit) to 999; -1 for any other text.
int positionFigure(const QString& text);

// The question before positions are deleted: what they hold, by the
// list's own figures, and what becomes of it (`applications`: how many).
QString positionDeleteQuestion(const QVector<PositionRecord>& chosen, int* applications);
// And the result that names it.
QString positionsDeletedText(int applications);
// A change of state that the platform neither confirmed nor showed undone.
QString unknownChangeText();

// The position's name a template gives a new position (record text): the
// template's name without the "模板" that names it a template.
std::string positionNameOfTemplate(const std::string& templateName);

// Every position in recruitment, page by page from the platform (at most
// 100 pages of 100): for a background work only.
QVector<PositionRecord> positionsInRecruitment();

// Page-safe record text with its line breaks as "<br/>": CR removed, LF
// replaced.
QString lineBreaksAsHtml(const std::string& text);

// Recruitment stages of a position's candidates: 0 candidate, 1 first
// interview, 2 second interview, 3 entered the job, 4 out.
QString stageStatusCode(int stage);
QString stageWord(int stage);

// Whether out or hired closed the round without an outcome (called off
// before its time, or gone by with its result not recorded): no interview
// missed.
bool interviewClosedByStep(const InterviewMessageRecord& message);
// What became of a round that did not take place, in the words every list
// uses: called off, or missed and why; empty for one held or still to come
// (record text).
QString interviewOutcome(const InterviewMessageRecord& message);
// An interview as the position manager's lists show it: its time, or what
// became of it (a round called off with its time), or "暂无" (record text).
QString interviewNote(const InterviewMessageRecord& message);

// One row of the position manager's candidate lists (the stage decides
// the stage-dependent fields).
QString candidateRow(RowNames& names, const ResumeRecord& resume, qint64 number, int stage);

// A listed position with everything it holds (the lists carry only what
// they show): the position as the platform keeps it, with its welfare
// labels (the company's, ticked where the position has them, then its
// own). The listed record when the platform cannot be asked; `whole`
// (when given) says whether both reads answered. Calls the data center.
PositionRecord wholePosition(const PositionRecord& listed, bool* whole = nullptr);

// What a read of a whole position missed, and the words for it (the
// first failed read's cause): a view shows those parts as unread, never
// the listed record's blanks as the position's values.
struct PositionReadGaps
{
    bool record = false;
    bool welfare = false;
    QString note;
    bool any() const { return record || welfare; }
};
PositionRecord wholePosition(const PositionRecord& listed, bool* whole, PositionReadGaps* gaps);

// Why a position not read whole is not opened in the editor: saved from
// there, what the list lacks would be cleared on the platform.
QString positionNotReadText();

// Prints the resumes as one document of the platform (the print tool
// shows its printer choice); a failure says why.
void printResumes(const QVector<ResumeRecord>& resumes);
// The same in two steps: the document fetched in an action's work, then
// printed (or the failure said) on the GUI thread.
struct ResumePrint
{
    QVector<ResumeRecord> resumes; // in
    QVector<QString> paths;        // out
    int result = 1;                // out
};
void fetchPrintDocument(ResumePrint& print);
void showPrintOutcome(const ResumePrint& print);

// The outside sites' login cookies, cjol, zhaopin and qcwy in this order
// (GUI thread).
QVector<CookieRecord> allSiteCookies();

// Fetches the positions that the outside sites hold (the cookie lists of
// cjol, zhaopin and 51job, one call each) and gives the lines of the
// pop-up that reports it: how many, each with its site, or why none came.
// Any thread.
QStringList fetchSitePositions(const QVector<CookieRecord> (&cookies)[3]);

// A resume fetch from the outside sites: its outcome from the data
// layer's result and the server's answer ("succ", or "fail" with the
// reason on the next line), and the lines of the pop-up that reports it.
QString siteResumesOutcome(int result, const QString& answer);
// A position that gained applications in a fetch: its name and how many.
using ApplicationGain = QPair<QString, int>;
QStringList siteResumesReport(const QString& outcome, const QVector<ApplicationGain>& gains = {});

// The applications of the company's released positions, by position id,
// as the position list counts them; empty when they cannot be read. Any
// thread.
struct ApplicationCounts
{
    bool read = false;
    QHash<QString, QPair<QString, int>> byId; // position id: name, count
};
ApplicationCounts releasedApplicationCounts();
// The positions that gained applications between the two counts, by
// name; only `positionId` when one is named.
QVector<ApplicationGain> applicationGains(const ApplicationCounts& before, const ApplicationCounts& after,
                                          const QString& positionId = QString());

// The outcome of a batch for some of whose resumes it failed: one resume's
// message in a tip, several in the result dialog ("netOptRst"), one line
// each with its outcome.
void showOutcomes(const QVector<OptResultItem>& results);

// A spreadsheet file name as the exports write it: the chosen name with
// the suffix ".csv" (added, or in place of another).
QString csvFileName(const QString& chosen);

// The ids of the records, joined by ";".
QString joinedResumeIds(const QVector<ResumeRecord>& resumes);
