/*
 * Loads the shares a recruiter made, either as a paged list or as one share in detail, and answers
 * the clicks on both. startLoading copies mode, search and paging into a LoadRun, the static load
 * functions fill it with records and a ready page script, and the completion moves the records
 * into the members before running the script. The click slots work by index into those members, so
 * they must match what the page shows. Offline or after a failed read, the script shows a note in
 * place of data.
 */
#include "pages/sharing/Obj_ShareRecord.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/sharing/ShareRows.h"
#include "convert/RecordText.h"

#include <QUrl>

using qk::toQString;

namespace {
const char* const kDefaultHead = "../downloads/default/hr_head.png";

// The desired positions of a resume: the first one, and all of them each
// followed by ";".
void desiredPositions(DataCenterOpt* dc, const ResumeRecord& r, QString& first, QString& all)
{
    // `first` is copied from `all` before the separator is added, so it carries none: wishes A and
    // B give "A" and "A;B;".
    first.clear();
    all.clear();
    // Kind -1 marks a wish whose text is shown as it stands. Otherwise kind and value form the
    // lookup key, so kind 2 with value "15" is looked up as "2:15".
    for (const ExpectProfessionalRecord& e : r.expectProfessionals) {
        const QString item =
            e.professionalKind == -1
                ? toQString(e.expectProfessional)
                : dc->getCodeName(CodePosition,
                                  QStringLiteral("%1:%2").arg(e.professionalKind).arg(toQString(e.expectProfessional)));
        all += item;
        if (first.isEmpty())
            first = all;
        all += QLatin1Char(';');
    }
    // Without its list, a resume's wishes are the summary its row keeps.
    if (r.expectProfessionals.empty()) {
        // Codes are trimmed before the lookup, and one without a name is shown as the code itself,
        // so no wish vanishes from the text.
        for (const QString& part : toQString(r.hopeProfessional).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString named = dc->getCodeName(CodePosition, part.trimmed());
            all += (named.isEmpty() ? part.trimmed() : named);
            if (first.isEmpty())
                first = all;
            all += QLatin1Char(';');
        }
    }
}
} // namespace

const Obj_ShareRecord::Contract Obj_ShareRecord::contract;

Obj_ShareRecord::Obj_ShareRecord() : Obj_Base(contract, nullptr)
{
    query.pageNo = 1;
    query.pageSize = 10;
}

void Obj_ShareRecord::pageLoaded()
{
    // Each mode loads from one hook only: the detail here, the list in pageShown. Loading the list
    // here as well would read it twice on first opening.
    if (detailMode)
        startLoading();
}

void Obj_ShareRecord::pageShown()
{
    // The list follows shares made since it was shown last (the host shows
    // a page right after its first load, too).
    if (!detailMode)
        startLoading();
}

// The worker gets copies of all it needs, the window state included, so it never reads members the
// GUI thread may be changing.
void Obj_ShareRecord::startLoading()
{
    LoadRun run;
    run.detail = detailMode;
    run.startTime = startTime;
    run.endTime = endTime;
    run.keyWord = keyWord;
    run.query = query;
    run.maximized = AppContext::instance().maximized;
    run.inputs = m_inputs;
    startLoad(std::move(run), &Obj_ShareRecord::load, [this](LoadRun& r) {
        // The mode stored in the run picks the members to replace; the other view's data stays
        // untouched. In list mode the query comes back too, carrying the paging state the next
        // request starts from.
        if (r.detail) {
            friendPositions = std::move(r.positions);
        } else {
            shareRecords = std::move(r.records);
            query = r.query;
        }
        evaluateScript(r.script);
    });
}

void Obj_ShareRecord::load(LoadRun& run)
{
    if (run.detail)
        loadDetail(run);
    else
        loadList(run);
}

void Obj_ShareRecord::loadList(LoadRun& run)
{
    // The records are the platform's: offline the list says so instead of
    // "none".
    if (workingOffline()) {
        // `run.records` is still empty here, so the completion clears the rows kept from an
        // earlier load along with the page.
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看分享记录，请在线登录后再试。")});
        return;
    }
    // Has to precede the read, because the query carries the page size: 15 rows in a maximized
    // window, 10 otherwise.
    resizePages(run.query, run.maximized ? 15 : 10);
    DataCenterOpt* center = DataCenterOpt::instance();
    const QString keyWord = pageSafeText(run.keyWord);
    int read = center->getShareRecordVos(run.startTime, run.endTime, keyWord, run.query, run.records);
    // Repeated at most once, when the page asked for lies past the end. The second result replaces
    // `read`, so its failure is caught by the check below.
    if (read == ResultOk && pastTheLastPage(run.query, run.records.size()))
        read = center->getShareRecordVos(run.startTime, run.endTime, keyWord, run.query, run.records);
    // A list the platform did not give is not an empty one.
    if (read != ResultOk) {
        // Drops whatever the failed read may have left, so showDetail finds no row that the page
        // does not show.
        run.records.clear();
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("分享记录"))});
        return;
    }
    // Receivers are named as everywhere else.
    QVector<std::pair<std::string, std::string>> receivers;
    // Names are learned for the whole page in one go, and before the rows are built, because
    // colleagueNameOf is asked with the same nickname and account name there.
    for (const ShareFriendResumeRecord& r : qAsConst(run.records))
        receivers.append({r.shareNickName, r.shareAccountName});
    learnColleagueNamesByNick(receivers);
    FormatStr_List list;
    list.total = int(run.query.totalCount);
    list.pageSize = run.query.pageSize;
    list.pageNo = run.query.pageNo;
    list.totalPages = int(run.query.totalPages);
    for (int i = 0; i < run.records.size(); ++i) {
        const ShareFriendResumeRecord& r = run.records.at(i);
        FormatStr_ListLine row;
        // Counts from 0, the base showDetail expects for its index into `shareRecords`.
        row.addField(QStringLiteral("no"), QString::number(i), true);
        row.addField(QStringLiteral("count"), QString::number(r.resNum), true);
        row.addField(QStringLiteral("name"),
                     qk::colleagueNameOf(std::string(), std::string(), r.shareNickName, r.shareAccountName), true);
        row.addField(QStringLiteral("image"),
                     r.photo.empty() ? QString::fromLatin1(kDefaultHead) : toLocalFileUrl(toQString(r.photo)), true);
        row.addField(QStringLiteral("company"), r.companyName, true);
        row.addField(QStringLiteral("sendDate"), r.shareTime, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
}

void Obj_ShareRecord::loadDetail(LoadRun& run)
{
    if (workingOffline()) {
        run.script = pageCallText(contract.setOffline,
                                  {QStringLiteral("离线模式下无法查看分享详情，请在线登录后再试。")});
        return;
    }
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->getPositionAndResumeVoBy(run.inputs.msgId, run.positions) != ResultOk) {
        run.script = pageCallText(contract.setOffline, {listNotReadNote(QStringLiteral("分享详情"))});
        return;
    }
    const FriendsPositionRecord& f = run.positions;
    // Comes before colleagueNameOf, which is asked for the same account id.
    learnColleagueNames(QStringList{toQString(f.accountId)});
    FormatStr_Json json;
    json.setValue(QStringLiteral("frdname"),
                  toQString(qk::colleagueNameOf(f.accountId, std::string(), f.nikeName, std::string())));
    json.setValue(QStringLiteral("image"), f.photo.empty() ? QString::fromLatin1(kDefaultHead) : toQString(f.photo));
    json.setValue(QStringLiteral("companyname"), toQString(f.comName));
    json.setValue(QStringLiteral("date"), run.inputs.shareDate);
    // Each position row is followed directly by its resumes. Two positions with two and one
    // resumes give pos, rsm, rsm, pos, rsm. showPos counts the pos rows alone and showRsm the rsm
    // rows alone, both from 0, so the last resume is number 2 for showRsm.
    for (const RecommendFriendsAndPositionRecord& item : f.positionAndResumesVos) {
        const PositionRecord& p = item.positionVo;
        FormatStr_JsonRecord pos;
        pos.setValue(QStringLiteral("type"), QStringLiteral("pos"));
        pos.setValue(QStringLiteral("posname"), toQString(p.positionName));
        pos.setValue(QStringLiteral("area"), dc->getCodeNames(CodeDistrict, toQString(p.workLocations)));
        // Keeps the first ten characters, the length of a year-month-day date, and so cuts off a
        // time of day; shorter text stays whole.
        pos.setValue(QStringLiteral("endDate"), toQString(p.endDate).left(10));
        pos.format();
        json.rows << pos.text;
        for (const ResumeRecord& r : item.resumeVos) {
            QString wish;
            QString wishes;
            desiredPositions(dc, r, wish, wishes);
            FormatStr_JsonRecord row;
            row.setValue(QStringLiteral("type"), QStringLiteral("rsm"));
            row.setValue(QStringLiteral("name"), toQString(r.jobSeekerVo.name));
            row.setValue(QStringLiteral("sex"), personGender(r.jobSeekerVo.gender));
            row.setValue(QStringLiteral("age"), yearsUntilNow(toQString(r.jobSeekerVo.birthday)));
            row.setValue(QStringLiteral("poswish"), wish);
            row.setValue(QStringLiteral("poswishdetail"), wishes);
            row.setValue(QStringLiteral("edu"),
                         dc->getCodeNames(CodeEducation, toQString(r.educationalExperienceVo.education)));
            row.setValue(QStringLiteral("workyear"), dc->getCodeNames(CodeWorkYears, toQString(r.workLong)));
            row.setValue(QStringLiteral("area"), dc->getCodeName(CodeDistrict, toQString(r.jobSeekerVo.nowAddress)));
            row.format();
            json.rows << row.text;
        }
    }
    json.format();
    run.script = pageCallText(contract.setData, {json.text});
}

void Obj_ShareRecord::showDetail(QString p1)
{
    // toInt gives 0 for text that is no number, and 0 is a valid row here; without `ok` such text
    // would open the first share.
    bool ok = false;
    const int i = p1.toInt(&ok);
    if (!ok || i < 0 || i >= shareRecords.size())
        return;
    PageDialog<Obj_ShareRecord> dialog("shareRecordDetail");
    auto* detail = dialog.page();
    if (!detail)
        return;
    // The dialog's load reads the message id from these inputs, so they have to be set before
    // execPage.
    detail->setInputs({toQString(shareRecords.at(i).msgId), toQString(shareRecords.at(i).shareTime)});
    dialog.execPage();
}

void Obj_ShareRecord::search(QString p1, QString p2, QString p3)
{
    // The dates are compared as text, which gives the right order as long as both are written year
    // first with padded digits. An empty bound skips the check. A rejected range returns before
    // anything is stored, so the previous search stays in force.
    if (!p1.isEmpty() && !p2.isEmpty() && p2 < p1) {
        MsgBox::showTip(QStringLiteral("日期范围设置有误!"));
        return;
    }
    startTime = p1;
    endTime = p2;
    keyWord = p3;
    startLoading();
}

void Obj_ShareRecord::showPos(int iIndex)
{
    // Before the detail has loaded this list is empty, so every index is turned away.
    const auto& items = friendPositions.positionAndResumesVos;
    if (iIndex < 0 || iIndex >= int(items.size()))
        return;
    openPublicPosition(toQString(friendPositions.comId), toQString(items.at(iIndex).positionVo.id));
}

void Obj_ShareRecord::showRsm(int iIndex)
{
    if (iIndex < 0)
        return;
    // Numbers the resumes straight through all positions, in the order loadDetail wrote their
    // rows. With two resumes under the first position, index 2 is the first resume of the next
    // one. An index past the end opens nothing.
    int n = 0;
    for (const RecommendFriendsAndPositionRecord& item : friendPositions.positionAndResumesVos) {
        for (const ResumeRecord& r : item.resumeVos) {
            if (n++ == iIndex) {
                execResumeDetail(r);
                return;
            }
        }
    }
}

void Obj_ShareRecord::goToPage(QString p1)
{
    // Only the page number changes; time range and keyword stay as last searched. The query that
    // comes back with the load then replaces this one.
    query.pageNo = p1.toInt();
    startLoading();
}
