/*
 * Runs a sharing wizard in three steps: choose friends, choose resumes from the talent pool, see
 * the result. Showing a page or changing the search ends in loadData(), which copies the wizard's
 * state into a LoadRun; load() makes the page's script from it on the worker, and takeLoad()
 * brings the results back. The friend list and its flag are also written by notices from other
 * threads and need m_friendsLock, while the remaining state belongs to the GUI thread. Rows ticked
 * on the resume page are resolved through resumes and query, so these two must always be replaced
 * together.
 */
#include "pages/sharing/Obj_TalentStock_RsmShare.h"

#include "app/framework/AppContext.h"
#include "app/framework/CatalogueTrees.h"
#include "app/framework/CodeLists.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/InputChecks.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/ListRows.h"
#include "pages/common/Offline.h"
#include "pages/common/PagedLists.h"
#include "pages/common/ResumeRows.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/sharing/ShareRows.h"

#include <QMutexLocker>

using qk::toQString;
using qk::toStdString;

namespace {
// Stands in for a friend without a photo, and is the picture of every resume row.
const char* const kDefaultHead = "../downloads/default/hr_head.png";

// Only recruiters (account type "2") can take shared resumes.
QVector<FriendRecord> recruitersOf(const QVector<FriendRecord>& all)
{
    QVector<FriendRecord> out;
    for (const FriendRecord& f : all) {
        if (f.accountType == "2")
            out << f;
    }
    return out;
}

QString headOf(const std::string& photoPath)
{
    return photoPath.empty() ? QString::fromLatin1(kDefaultHead) : toLocalFileUrl(toQString(photoPath));
}

// A range bound of the form: empty is no bound.
int boundOf(const QString& text)
{
    // An empty field gives -1, while "0" is a real bound of 0. Text that is not a number also
    // becomes 0, as toInt() does on failure.
    return text.isEmpty() ? -1 : text.toInt();
}
} // namespace

const Obj_TalentStock_RsmShare::Contract Obj_TalentStock_RsmShare::contract;

// The pickers get a pointer to condition itself, not a copy. It is declared before m_pickers and
// so outlives them.
Obj_TalentStock_RsmShare::Obj_TalentStock_RsmShare()
    : Obj_Base(contract, nullptr),
      // The resume page's filter has the two pickers, on the wizard's condition.
      m_pickers(
          *this, [this](const QString&) { return &condition; }, 1)
{
    // One object for the whole run: the wizard keeps its steps between visits.
    keepOnRelease = true;
    // Pages count from 1. The size is only a start value: load() fits it to the window.
    query.pageNo = 1;
    query.pageSize = 10;
}

// Gives a copy made under the lock, so the caller can go through it while a notice replaces the
// list.
QVector<FriendRecord> Obj_TalentStock_RsmShare::friendList() const
{
    QMutexLocker locker(&m_friendsLock);
    return m_friends;
}

// The kind decides what arg points to: a vector of friends or a text of friend ids. True means the
// notice was taken; a null arg or another kind gives false.
bool Obj_TalentStock_RsmShare::notify(int kind, void* arg)
{
    if (!arg)
        return false;
    if (kind == NoticeFriendList) {
        // Filtered before the lock is taken, which is then held only for the assignment.
        const QVector<FriendRecord> kept = recruitersOf(*static_cast<const QVector<FriendRecord>*>(arg));
        QMutexLocker locker(&m_friendsLock);
        m_friends = kept;
        // Stays set from here on, so later loads no longer fetch friends. An empty list counts as
        // noticed too.
        m_friendsNoticed = true;
        return true;
    }
    if (kind == NoticeShareWithFriends) {
        selectedFriendIds = *static_cast<const QString*>(arg);
        sharedCount = 0;
        // The friends' step moves on once its list is there; from a later
        // step (a share done before) the resumes step starts at once.
        if (curTag == FriendsPage) {
            jumpToResumes = true;
        } else {
            // Drops a jump still waiting from an earlier notice, or a later return to the friends'
            // step would be skipped.
            jumpToResumes = false;
            emit ObjMsg(ShowPage{ResumesPage});
        }
        return true;
    }
    return false;
}

void Obj_TalentStock_RsmShare::pageLoaded()
{
    if (curTag == ResumesPage)
        callPage(contract.setEducation, {getCodeComboString(CodeEducation, QString())});
}

void Obj_TalentStock_RsmShare::pageShown()
{
    if (curTag == ResumesPage) {
        catalogs.clear();
        // Leaves before loadData() as well: without the catalogues no resume list is loaded.
        if (DataCenterOpt::instance()->getLocalTalentCatalogs(catalogs) != ResultOk)
            return;
        callPage(contract.setTalentlog, {formatCodeTree(catalogs)});
        // An empty selection is the sign of a first visit. Later visits keep the catalogues the
        // user chose.
        if (selectedCatalogIds.isEmpty()) {
            // First visit: the whole pool.
            includeSubCatalogs = true;
            // Selects every catalogue and makes the one without a father current. If several have
            // none, the last of them is current.
            for (const TalentCatalogRecord& c : catalogs) {
                selectedCatalogIds << toQString(c.id);
                if (c.fatherCatalogId.empty())
                    currentCatalogId = toQString(c.id);
            }
        }
    }
    loadData(0);
}

void Obj_TalentStock_RsmShare::loadData(int)
{
    // A snapshot of the state, so that the user can go on changing the wizard while the load runs.
    LoadRun run;
    run.page = curTag;
    run.selectedFriendIds = selectedFriendIds;
    {
        // One lock for list and flag, so that they belong to the same moment.
        QMutexLocker locker(&m_friendsLock);
        run.friends = m_friends;
        // Without a friend list from the chat side, the wizard reads it itself.
        run.fetchFriends = curTag == FriendsPage && !m_friendsNoticed;
    }
    run.catalogIds = selectedCatalogIds;
    run.includeSub = includeSubCatalogs;
    run.condition = condition;
    run.query = query;
    run.maximized = AppContext::instance().maximized;
    run.sharedCount = sharedCount;
    // load() is static and works on the run alone; takeLoad() then decides what of it is still
    // wanted.
    startLoad(std::move(run), &Obj_TalentStock_RsmShare::load, [this](LoadRun& r) { takeLoad(r); });
}

void Obj_TalentStock_RsmShare::load(LoadRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    switch (run.page) {
    case FriendsPage: {
        // Friends and shares are the platform's: offline there is nobody to
        // list, and the page says why.
        if (workingOffline()) {
            run.script = pageCallText(contract.setOffline,
                                      {QStringLiteral("离线模式下无法分享简历，请在线登录后再试。")});
            break;
        }
        if (run.fetchFriends) {
            QVector<FriendRecord> all;
            // Friends the platform did not give are not "none".
            if (dc->findFriendByUser(all) != ResultOk) {
                // takeLoad() keeps this empty list, but the noticed flag stays unset, so the next
                // showing of the page asks the platform again.
                run.friends.clear();
                run.script = pageCallText(contract.setNote, {listNotReadNote(QStringLiteral("可以分享简历的好友"))});
                break;
            }
            run.friends = recruitersOf(all);
        }
        learnColleagueNames(run.friends);
        QStringList rows;
        for (const FriendRecord& f : run.friends) {
            FormatStr_ListLine row;
            row.addField(QStringLiteral("no"), f.accountId, true);
            row.addField(QStringLiteral("name"), qk::colleagueName(f), true);
            row.addField(QStringLiteral("image"), headOf(f.hrHead), true);
            const bool checked = !f.accountId.empty() && run.selectedFriendIds.contains(toQString(f.accountId));
            row.addField(QStringLiteral("checked"), checked ? "1" : "0", true);
            row.format();
            rows << row.text;
        }
        FormatStr_TotalList list;
        // This list has no pages: the total is simply the number of rows.
        list.total = rows.size();
        list.rows = rows;
        list.format();
        run.script = pageCallText(contract.setFriendData, {list.text});
        break;
    }
    case ResumesPage: {
        // Has to come before the search, since the page size decides which resumes are fetched: 15
        // in a maximized window, else 10.
        resizePages(run.query, run.maximized ? 15 : 10);
        // The query goes in with page and size, and its totals fill the head of the list below.
        // The same object goes into the second search.
        dc->searchTalentPoolResumes(run.catalogIds, QString(), run.condition, run.query, run.resumes);
        // A page past the end (resumes gone since it was shown) shows the last.
        if (pastTheLastPage(run.query, run.resumes.size()))
            dc->searchTalentPoolResumes(run.catalogIds, QString(), run.condition, run.query, run.resumes);
        const QStringList rows = buildRows(
            run.resumes, firstRowNumber(run.query.pageNo, run.query.pageSize),
            [](RowNames& names, ResumeRecord& r, int number) {
                const JobSeekerRecord& js = r.jobSeekerVo;
                // School, degree and major all come from this one entry, so they belong together
                // in the row.
                const EducationalExperienceRecord& edu = highestEducation(r);
                // Both names are kept because they serve twice: as fields of their own and inside
                // the education line.
                const QString schools = names.names(CodeSchool, edu.schoolName);
                const QString education = names.names(CodeEducation, edu.education);
                FormatStr_ListLine row;
                addPersonFields(row, number, r);
                row.addField(QStringLiteral("nowAddress"), names.name(CodeDistrict, js.nowAddress), true);
                row.addField(QStringLiteral("household"), names.name(CodeDistrict, js.householdRegistrationIn), true);
                row.addField(QStringLiteral("mobilephone"), r.mobilePhone, true);
                row.addField(QStringLiteral("worklong"), names.names(CodeWorkYears, r.workLong), true);
                row.addField(QStringLiteral("importdate"), dayOf(r.importDate), true);
                row.addField(QStringLiteral("collectdate"), dayOf(r.collectDate), true);
                row.addField(QStringLiteral("modifyBy"), r.affiliatedPeople, true);
                row.addField(QStringLiteral("recruitstatus"), names.names(CodeRecruitStatus, r.recruitmentStatus),
                             true);
                row.addField(QStringLiteral("headimg"), kDefaultHead, true);
                row.addField(QStringLiteral("schoolname"), schools, true);
                row.addField(QStringLiteral("education"), education, true);
                row.addField(QStringLiteral("major"), names.names(CodeMajor, edu.professional), true);
                row.addField(QStringLiteral("educational"), educationLine(r, schools, education), true);
                row.addField(QStringLiteral("selfEvaluation"), evaluationLine(r.selfEvaluation), true);
                row.addField(QStringLiteral("work"), workLine(names, r), true);
                row.format();
                return row.text;
            });
        FormatStr_List list;
        list.total = int(run.query.totalCount);
        list.pageSize = run.query.pageSize;
        list.pageNo = run.query.pageNo;
        list.totalPages = int(run.query.totalPages);
        list.rows = rows;
        list.format();
        run.script = pageCallText(contract.setData, {list.text});
        break;
    }
    case ResultPage: {
        learnColleagueNames(run.friends);
        QStringList names;
        for (const FriendRecord& f : run.friends) {
            if (!f.accountId.empty() && run.selectedFriendIds.contains(toQString(f.accountId)))
                names << toQString(qk::colleagueName(f));
        }
        // The count is that of the resumes, not multiplied by the number of friends.
        run.script = pageCallText(contract.setData, {names.join(QLatin1Char(',')), QString::number(run.sharedCount)});
        break;
    }
    default: break;
    }
}

void Obj_TalentStock_RsmShare::takeLoad(LoadRun& run)
{
    if (run.page == FriendsPage && run.fetchFriends) {
        // The flag has to be read under the same lock as the write, or a notice could slip in
        // between and be overwritten.
        QMutexLocker locker(&m_friendsLock);
        // A list noticed meanwhile is newer than the one read here.
        if (!m_friendsNoticed)
            m_friends = run.friends;
    }
    // Taken even if the user has left the page meanwhile. Rows and query change together, because
    // row numbers are turned into indexes with the query's page number and size.
    if (run.page == ResumesPage) {
        resumes = std::move(run.resumes);
        query = run.query;
    }
    // The text was made for the page the load began on.
    if (run.page == curTag)
        evaluateScript(run.script);
}

void Obj_TalentStock_RsmShare::ThreadRunEnd()
{
    if (curTag == FriendsPage && jumpToResumes) {
        // Cleared before the message, so the jump happens once and going back to the friends' step
        // later stays there.
        jumpToResumes = false;
        emit ObjMsg(ShowPage{ResumesPage});
    }
}

// --- search --------------------------------------------------------------------

void Obj_TalentStock_RsmShare::reset()
{
    // Clears the condition and the two fields named below, but starts no search: the list stays as
    // it is until the next one.
    condition.reset();
    setElementValue(QStringLiteral("nowAddress"), QString());
    setElementValue(QStringLiteral("position"), QString());
}

void Obj_TalentStock_RsmShare::searchByKeyword(QString p1)
{
    // A keyword search stands alone: the reset drops all filters, including what the pickers have
    // set.
    condition.reset();
    condition.keyWord = toRecordText(p1);
    loadData(0);
}

void Obj_TalentStock_RsmShare::simpleSearch(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6,
                                            QString p7, QString p8, QString p9, QString p10)
{
    // Overwrites only the fields the form sends, so those set through the pickers still apply. An
    // age range of "25" and "" becomes ageMin 25 and ageMax -1, which is open at the top.
    condition.education = toRecordText(p1);
    condition.withHigher = short(p2.toInt());
    condition.collectStartDate = toRecordText(p3);
    condition.collectEndDate = toRecordText(p4);
    condition.ageMin = boundOf(p5);
    condition.ageMax = boundOf(p6);
    condition.workLongMin = boundOf(p7);
    condition.workLongMax = boundOf(p8);
    condition.keyWord = toRecordText(p9);
    condition.resumeNo = toRecordText(p10);
    // A condition that does not pass starts no load, and the rows shown stay.
    if (checkSearcherCondition(condition))
        loadData(0);
}

void Obj_TalentStock_RsmShare::goToPage(QString p1)
{
    // A number past the end needs no check here, as load() falls back to the last page.
    query.pageNo = p1.toInt();
    loadData(0);
}

void Obj_TalentStock_RsmShare::selectCatalog(const QString& id)
{
    // The list begins with the catalogue itself; those below it are added from the catalogues read
    // when the page was shown.
    QStringList ids{id};
    if (includeSubCatalogs)
        collectChildCodes(id, catalogs, ids);
    selectedCatalogIds = ids.toVector();
    loadData(0);
}

void Obj_TalentStock_RsmShare::selTalLogId(QString p1)
{
    // Choosing the current catalogue again does not load anew.
    if (p1 == currentCatalogId)
        return;
    currentCatalogId = p1;
    selectCatalog(p1);
}

void Obj_TalentStock_RsmShare::selAllTalLog(QString p1)
{
    includeSubCatalogs = p1.toInt() != 0;
    // Goes to selectCatalog() directly, because selTalLogId() would return at once for the
    // catalogue that is already current.
    selectCatalog(currentCatalogId);
}

void Obj_TalentStock_RsmShare::showResumeDetail(QString p1)
{
    const QVector<int> rows = pageRowIndexes(p1, query.pageNo, query.pageSize, resumes.size());
    // Opens only when the text gives exactly one row. The leading colons choose the free function,
    // which this slot's name would otherwise hide.
    if (rows.size() == 1)
        ::showResumeDetail(resumes.at(rows.first()));
}

// --- steps ---------------------------------------------------------------------

void Obj_TalentStock_RsmShare::preStep()
{
    // The friends' step is the first, so there is no way back from it.
    if (curTag > FriendsPage)
        emit ObjMsg(ShowPage{curTag - 1});
}

void Obj_TalentStock_RsmShare::nextStep_1(QString p1)
{
    if (refusedOffline(QStringLiteral("分享简历")))
        return;
    // Stored before the page changes, since the loads and the share itself read the friends from
    // this member.
    selectedFriendIds = p1;
    emit ObjMsg(ShowPage{ResumesPage});
}

void Obj_TalentStock_RsmShare::nextStep_2(QString p1)
{
    if (p1.isEmpty())
        MsgBox::showTip(QStringLiteral("请选择需要分享的简历!"));
    // Counted anew at each try, so a repeated share does not add to the count of the one before.
    sharedCount = 0;
    QStringList ids;
    for (int index : pageRowIndexes(p1, query.pageNo, query.pageSize, resumes.size())) {
        ids << toQString(resumes.at(index).id);
        ++sharedCount;
    }
    // Nothing is sent without ids, whether the choice was empty or matched no row of the current
    // page.
    if (ids.isEmpty())
        return;
    FriendShare run;
    run.resumeIds = ids.join(QLatin1Char(';'));
    run.accountIds = selectedFriendIds;
    // Counts single shares: 3 resumes to "7;9;" are 3 times 2, so 6, as the empty piece after the
    // last semicolon is skipped. The result page shows sharedCount, here 3.
    run.count = ids.size() * int(selectedFriendIds.split(QLatin1Char(';'), Qt::SkipEmptyParts).size());
    // The result page comes only after a success; otherwise the user stays on the resume list and
    // can choose again.
    startAction(std::move(run), &runFriendShare, [this](FriendShare& r, const QString&) {
        if (r.result != ResultOk) {
            // Only a platform never reached is the network's. Besides an
            // ended friendship and the day's allowance, the platform refuses
            // a resume that is no longer in the recruiter's pool.
            MsgBox::showTip(r.unreached ? QStringLiteral("分享失败,请检查网络是否畅通!")
                                        : friendShareFailure(r, QStringLiteral("分享失败,所选简历已不在您的人才库中,"
                                                                               "请刷新列表后重新选择!")));
            return;
        }
        emit ObjMsg(ShowPage{ResultPage});
    });
}

void Obj_TalentStock_RsmShare::continueShareRsm()
{
    // Emptied before the friends' page is shown, so its load finds nobody selected. Filter and
    // catalogues are kept for the next round.
    selectedFriendIds.clear();
    sharedCount = 0;
    emit ObjMsg(ShowPage{FriendsPage});
}

void Obj_TalentStock_RsmShare::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择简历"));
}
