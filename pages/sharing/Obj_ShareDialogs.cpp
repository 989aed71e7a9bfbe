/*
 * Turns rows or account ids ticked in a page into one share request and reports how it went; a
 * further dialog shows a share's result. Both sharing dialogs read the friends on the worker
 * through fetchRecruiterFriends, keep them in `friends` on completion, and then fill the page.
 * Their confirm and sure slots build a FriendShare with shareOf, run it with runFriendShare, and
 * close only when reportShare returns true. Row numbers from the page are resolved against the
 * vectors the rows were made from, so these must stay in the order shown.
 */
#include "pages/sharing/Obj_ShareDialogs.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/common/Offline.h"
#include "pages/sharing/ShareRows.h"

using qk::toQString;

namespace {
const char* const kShareFailed = "分享失败,请检测网络是否通畅!";

// The user's friends who can take resumes (account type "2"), their real
// names on file; none when they cannot be read, and `failure` says why.
QVector<FriendRecord> fetchRecruiterFriends(QString& failure)
{
    // An empty result has two meanings: with `failure` set the read failed, with `failure`
    // untouched no friend has account type "2". Callers have to test `failure`, not the size.
    QVector<FriendRecord> all;
    if (DataCenterOpt::instance()->findFriendByUser(all) != ResultOk) {
        failure = listNotReadNote(QStringLiteral("可以分享简历的好友"));
        return {};
    }
    QVector<FriendRecord> out;
    for (const FriendRecord& f : all) {
        if (f.accountType == "2")
            out << f;
    }
    // Runs after the filter, so names are learned just for the friends that are returned, and
    // before any caller builds a row with colleagueName.
    learnColleagueNames(out);
    return out;
}

// The default picture is a path relative to the page; a stored one is turned into a file URL.
QString headOf(const FriendRecord& f)
{
    return f.hrHead.empty() ? QStringLiteral("../downloads/default/hr_head.png") : toLocalFileUrl(toQString(f.hrHead));
}

// The entries that row numbers (from 1, ";"-separated) name, in their order.
template <class Record>
QVector<Record> rowsOf(const QString& rows, const QVector<Record>& list)
{
    // Text that is no number becomes 0 in toInt and falls out with the range check. With three
    // entries, "2;x;9;2" yields the second entry twice: bad parts are dropped, repeats are kept.
    QVector<Record> out;
    for (const QString& part : rows.split(QLatin1Char(';'))) {
        const int n = part.toInt();
        if (n >= 1 && n <= list.size())
            out << list.at(n - 1);
    }
    return out;
}

// Empty parts are skipped, so a trailing separator adds nothing: "7;9;" counts 2 and an empty
// string 0.
int idCount(const QString& ids)
{
    return ids.split(QLatin1Char(';'), Qt::SkipEmptyParts).size();
}

// One share of resumes with friends, run off the GUI thread.
FriendShare shareOf(const QString& resumeIds, const QString& accountIds)
{
    FriendShare share;
    share.resumeIds = resumeIds;
    share.accountIds = accountIds;
    // One for each pair of resume and friend: three resumes to two friends make 6.
    share.count = idCount(resumeIds) * idCount(accountIds);
    return share;
}

// Says how the share went; true when it was taken.
bool reportShare(const FriendShare& share)
{
    // Anything but ResultOk counts as a failure. The false returned keeps the caller's dialog open
    // with its ticks, so the user can try again.
    if (share.result != ResultOk) {
        MsgBox::showTip(friendShareFailure(share, QString::fromUtf8(kShareFailed)));
        return false;
    }
    MsgBox::showSuccess(QStringLiteral("分享成功!"));
    return true;
}
} // namespace

// --- rsmShareTck ---------------------------------------------------------------

const Obj_RsmShare::Contract Obj_RsmShare::contract;

Obj_RsmShare::Obj_RsmShare() : Obj_Base(contract, nullptr) {}

void Obj_RsmShare::pageLoaded()
{
    loadData(0);
}

void Obj_RsmShare::loadData(int)
{
    // The resumes are already in memory, so the whole list goes out as page 1 of 1 and the page
    // argument is ignored.
    FormatStr_List list;
    list.total = resumes.size();
    list.pageSize = 1000;
    list.pageNo = 1;
    list.totalPages = 1;
    for (int i = 0; i < resumes.size(); ++i) {
        FormatStr_ListLine row;
        // Numbered from 1, which confirm relies on: rowsOf takes row 1 back to index 0.
        row.addField(QStringLiteral("no"), QString::number(i + 1), true);
        row.addField(QStringLiteral("name"), resumes.at(i).jobSeekerVo.name, true);
        row.format();
        list.rows << row.text;
    }
    list.format();
    callPage(contract.setData, {list.text});

    // The friends come from the server: read on the worker.
    startLoad(
        FriendRun(),
        [](FriendRun& run) {
            // The worker captures nothing and writes to `run` alone; the members are touched in
            // the completion below.
            QString failure;
            run.friends = fetchRecruiterFriends(failure);
            // Friends the platform did not give are not "none".
            if (!failure.isEmpty()) {
                // `run.friends` is empty here, so the completion also empties `friends` and no row
                // number can match an old entry.
                run.script = pageCallText(contract.setFriendNote, {failure});
                return;
            }
            FormatStr_TotalList text;
            text.total = run.friends.size();
            for (int i = 0; i < run.friends.size(); ++i) {
                const FriendRecord& f = run.friends.at(i);
                FormatStr_ListLine row;
                row.addField(QStringLiteral("no"), QString::number(i + 1), true);
                row.addField(QStringLiteral("name"), qk::colleagueName(f), true);
                row.addField(QStringLiteral("image"), headOf(f), true);
                row.format();
                text.rows << row.text;
            }
            text.format();
            run.script = pageCallText(contract.setFriendData, {text.text});
        },
        [this](FriendRun& run) {
            // Stored before the script shows the rows, so a row number coming back from the page
            // already finds its friend.
            friends = std::move(run.friends);
            evaluateScript(run.script);
        });
}

void Obj_RsmShare::confirm(QString p1, QString p2)
{
    // Both lists need at least one valid row. The ids are checked again after rowsOf, since text
    // such as "0" is not empty yet names no row.
    if (p1.isEmpty() || p2.isEmpty())
        return;
    QStringList resumeIds;
    for (const ResumeRecord& r : rowsOf(p1, resumes))
        resumeIds << toQString(r.id);
    if (resumeIds.isEmpty())
        return;
    QStringList accountIds;
    for (const FriendRecord& f : rowsOf(p2, friends))
        accountIds << toQString(f.accountId);
    if (accountIds.isEmpty())
        return;
    // The share carries its own id strings, so the running action does not depend on the two
    // lists.
    startAction(shareOf(resumeIds.join(QLatin1Char(';')), accountIds.join(QLatin1Char(';'))), &runFriendShare,
                [this](FriendShare& r, const QString&) {
                    if (reportShare(r))
                        close();
                });
}

// --- shareRsm ------------------------------------------------------------------

const Obj_ShareRsm::Contract Obj_ShareRsm::contract;

Obj_ShareRsm::Obj_ShareRsm() : Obj_Base(contract, nullptr) {}

void Obj_ShareRsm::pageLoaded()
{
    struct Friends
    {
        QVector<FriendRecord> friends;
        QString failure;
    };
    startLoad(
        Friends(), [](Friends& run) { run.friends = fetchRecruiterFriends(run.failure); },
        [this](Friends& run) {
            friends = std::move(run.friends);
            // After a failed read `friends` is empty, so the note stands alone and the loop adds
            // no rows.
            if (!run.failure.isEmpty())
                callPage(contract.setNote, {run.failure});
            for (int i = 0; i < friends.size(); ++i) {
                const FriendRecord& f = friends.at(i);
                // Nobody comes ticked: the resume and its contacts go only to
                // the friends the recruiter picks.
                callPage(contract.addData, {toQString(f.accountId), headOf(f), toQString(qk::colleagueName(f)),
                                            QStringLiteral("HR"), QStringLiteral("0")});
            }
        });
}

void Obj_ShareRsm::showNoSelect()
{
    MsgBox::showTip(QStringLiteral("请选择需要分享的好友!"));
}

void Obj_ShareRsm::sure(QString p1)
{
    // Unlike the row numbers of Obj_RsmShare::confirm, `p1` already holds account ids and goes
    // into the share as it is.
    if (p1.isEmpty())
        return;
    startAction(shareOf(resumeIds, p1), &runFriendShare, [this](FriendShare& r, const QString&) {
        if (reportShare(r))
            close();
    });
}

// --- shareRst ------------------------------------------------------------------

const Obj_ShareRst::Contract Obj_ShareRst::contract;

Obj_ShareRst::Obj_ShareRst() : Obj_Base(contract, nullptr) {}

void Obj_ShareRst::pageShown()
{
    // The outcome is sent first; name and count follow only on success.
    callPage(contract.rst, {m_inputs.succeeded ? QStringLiteral("1") : QStringLiteral("0")});
    // A count of -1 becomes an empty text, while 0 is sent as "0".
    if (m_inputs.succeeded)
        callPage(contract.setDataSucc,
                 {m_inputs.text, m_inputs.resumeCount == -1 ? QString() : QString::number(m_inputs.resumeCount)});
}
