/*
 * Shows whom today's resumes can be shared with, beside the groups of up to two earlier days, and
 * carries out the sharing. startLoading() hands copies of the lists to load(), which asks the
 * platform and prepares two page scripts; the closing step then moves the lists into the members
 * and runs the scripts. share() and shareAll() pick entries by their place in todayRecommends, so
 * that list has to match what the page shows. After a successful share both load everything again.
 */
#include "pages/sharing/Obj_CanShare.h"

#include "app/framework/AppContext.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_CanShare_Dlg.h"
#include "pages/sharing/ShareRows.h"

using qk::toQString;

const Obj_CanShare::Contract Obj_CanShare::contract;

namespace {

// "3-5": month and day without leading zeros.
QString monthDay(const QDate& day)
{
    return QStringLiteral("%1-%2").arg(day.month()).arg(day.day());
}

// One group row: "lst1".."lst3" for the first three friends (name, picture
// and position joined by "|"), and "opt" ("1" for today's group).
QString groupRow(const QVector<RecommendFriendsAndPositionRecord>& entries, bool today)
{
    FormatStr_JsonRecord row;
    // Five entries still give only lst1 to lst3, and two entries leave lst3 out of the row
    // altogether.
    for (int i = 0; i < entries.size() && i < 3; ++i) {
        const RecommendFriendsAndPositionRecord& e = entries.at(i);
        row.setValue(QStringLiteral("lst%1").arg(i + 1), toQString(qk::colleagueName(e.friendInfoVo)) + QLatin1Char('|')
                                                             + headPictureUrl(e.friendInfoVo.userInfoVo.photo)
                                                             + QLatin1Char('|') + toQString(e.positionVo.positionName));
    }
    row.setValue(QStringLiteral("opt"), today ? QStringLiteral("1") : QStringLiteral("0"));
    row.format();
    return row.text;
}

// Steps back from `from` a day at a time, at most five days, until a day
// has recommendations; that day, or an invalid date. `failed` is set when
// the platform did not give a day's list: what came before it is unknown.
QDate latestDayBefore(const QDate& from, QVector<RecommendFriendsAndPositionRecord>& entries, bool& failed)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    QDate day = from;
    // Starting from 3-10 this asks for 3-9 down to 3-5. When all five days are empty the result is
    // an invalid date and `failed` keeps its value, so the caller must set it to false beforehand.
    for (int step = 0; step < 5; ++step) {
        day = day.addDays(-1);
        if (dc->getRecommendFriendsAndPosition(QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day()),
                                               entries)
            != ResultOk) {
            // Entries of a failed answer must not pass for a day's list.
            entries.clear();
            failed = true;
            return QDate();
        }
        if (!entries.isEmpty())
            return day;
    }
    return QDate();
}

} // namespace

Obj_CanShare::Obj_CanShare() : Obj_Base(contract, nullptr) {}

void Obj_CanShare::pageShown()
{
    // The recommendations come from the platform: offline there are none.
    if (workingOffline()) {
        callPage(contract.showOffline);
        return;
    }
    startLoading();
}

void Obj_CanShare::startLoading()
{
    LoadRun run;
    // Taken once for the whole run, so that the groups, their dates and the heading agree even if
    // midnight passes during the load.
    run.today = QDate::currentDate();
    run.today_ = todayRecommends;
    run.earlier = earlierRecommends;
    run.earliest = earliestRecommends;
    startLoad(std::move(run), &Obj_CanShare::load, [this](LoadRun& r) {
        // Without resumes or without friends the page says so instead.
        if (r.noResumes) {
            callPage(contract.showNoRsmTooltips);
            return;
        }
        if (r.noFriends) {
            callPage(contract.showNofriendTooltips);
            return;
        }
        // Recommendations the platform did not give are not "none".
        if (!r.failure.isEmpty()) {
            // The page shows only a note now; with empty lists, a place number sent by the page
            // finds no entry in share() or shareAll().
            todayRecommends.clear();
            earlierRecommends.clear();
            earliestRecommends.clear();
            callPage(contract.showNote, {r.failure});
            return;
        }
        // The lists are stored before the scripts run, so the places the page learns from them
        // already fit todayRecommends.
        todayRecommends = std::move(r.today_);
        earlierRecommends = std::move(r.earlier);
        earliestRecommends = std::move(r.earliest);
        evaluateScript(r.setDataScript);
        evaluateScript(r.addPosLstScript);
    });
}

void Obj_CanShare::load(LoadRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (dc->getTalentPoolResumeCount() == 0) {
        run.noResumes = true;
        return;
    }
    QVector<FriendRecord> friends;
    if (dc->findFriendByUser(friends) != ResultOk) {
        run.failure = listNotReadNote(QStringLiteral("好友"));
        return;
    }
    if (friends.isEmpty()) {
        run.noFriends = true;
        return;
    }
    // The work bench counts the day's allowance left; the page says it too.
    run.left = dc->getCanShareResumeCount();
    // Only the result 1 is tried again, with five calls at most; any other result ends the loop at
    // once. Results of 1, 1 and ResultOk write two log lines and the load goes on.
    int read = ResultOk;
    for (int attempt = 1; attempt <= 5; ++attempt) {
        read = dc->getTodayRecommendFriendsAndPosition(run.today_);
        if (read != 1)
            break;
        AppContext::instance().log(QStringLiteral("getCanShare_Today fail %1").arg(attempt));
    }
    if (read != ResultOk) {
        run.failure = listNotReadNote(QStringLiteral("可分享简历"));
        return;
    }
    QStringList groups;
    QStringList dates;
    // Groups and dates are filled side by side: the date at a place belongs to the group at the
    // same place, so a day must be added to both or to neither.
    if (!run.today_.isEmpty()) {
        groups << groupRow(run.today_, true);
        dates << monthDay(run.today);
    }
    bool failed = false;
    const QDate earlier = latestDayBefore(run.today, run.earlier, failed);
    if (earlier.isValid()) {
        groups << groupRow(run.earlier, false);
        dates << monthDay(earlier);
        // The second search starts from the day the first one found, not from today. With today
        // 3-10 and a first hit on 3-8, it asks for 3-7 down to 3-3. It is skipped when the first
        // search found nothing.
        const QDate earliest = latestDayBefore(earlier, run.earliest, failed);
        if (earliest.isValid()) {
            groups << groupRow(run.earliest, false);
            dates << monthDay(earliest);
        }
    }
    // One day without an answer turns the whole load into a failure, even when today's group is
    // there: a gap must not look like a day without recommendations.
    if (failed) {
        run.failure = listNotReadNote(QStringLiteral("前几天的可分享简历"));
        return;
    }
    FormatStr_Json groupText;
    for (const QString& g : groups)
        groupText.rows << g;
    groupText.format();
    run.addPosLstScript = pageCallText(contract.addPosLst, {groupText.text});

    FormatStr_Json dateText;
    dateText.setValue(QStringLiteral("curDate"), monthDay(run.today));
    dateText.setValue(QStringLiteral("curYear"), QString::number(run.today.year()));
    dateText.setValue(QStringLiteral("left"), QString::number(run.left));
    // The dates follow in the order of the groups, today's first if it has a group.
    for (const QString& d : dates) {
        FormatStr_JsonRecord row;
        row.setValue(QStringLiteral("date"), d);
        row.format();
        dateText.rows << row.text;
    }
    dateText.format();
    run.setDataScript = pageCallText(contract.setData, {dateText.text});
}

void Obj_CanShare::addFriend()
{
    emit socialAction(17, QStringList());
}

void Obj_CanShare::importRsm()
{
    emit ObjMsg(ObjMessage(OM_ViewRsmImport));
}

void Obj_CanShare::shareAll(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请选择需要分享的简历!"));
        return;
    }
    // Filled here, completed by the work step and read by the closing step. For a position that
    // has closed no call is made, and result keeps its -1.
    struct Share
    {
        QString resumeIds, accountId, positionId, friendName, positionName; // in
        bool ended = false;                                                 // in: the position closed, nothing is sent
        int result = -1;                                                    // out
        bool formerFriend = false;                                          // out: refused, he is no friend any more
    };
    struct ShareAll
    {
        QVector<Share> shares;
    };
    ShareAll run;
    // The text lists places in todayRecommends: "0;2;" picks the first and the third entry. Empty
    // parts, places outside the list and entries without resumes are passed over.
    for (const QString& part : p1.split(QLatin1Char(';'))) {
        if (part.isEmpty())
            continue;
        const int index = part.toInt();
        if (index < 0 || index >= todayRecommends.size())
            continue;
        const RecommendFriendsAndPositionRecord& entry = todayRecommends.at(index);
        QStringList ids;
        for (const ResumeRecord& r : entry.resumeVos)
            ids << toQString(r.id);
        const QString joined = ids.join(QLatin1Char(';'));
        if (joined.isEmpty())
            continue;
        // The names go into a message: plain text, not record text.
        run.shares << Share{joined,
                            toQString(entry.friendInfoVo.accountId),
                            toQString(entry.positionVo.id),
                            fromRecordTextToQString(qk::colleagueName(entry.friendInfoVo)),
                            fromRecordTextToQString(entry.positionVo.positionName),
                            positionEnded(entry.positionVo)};
    }
    // The work step uses only the texts copied into the run, never todayRecommends, so a load that
    // ends in the meantime cannot change what is being shared.
    startAction(
        std::move(run),
        [](ShareAll& r) {
            for (Share& s : r.shares) {
                if (!s.ended)
                    s.result = DataCenterOpt::instance()->shareAccountResumes(s.resumeIds, s.accountId, s.positionId);
                // Asked only after a clear refusal. Without an answer the outcome is unknown, and
                // a reason for failing would be misleading.
                if (s.result != 0 && s.result != ResultUnanswered && !s.ended)
                    s.formerFriend = anyFormerFriend(s.accountId);
            }
        },
        [this](ShareAll& r, const QString&) {
            QStringList failures;
            bool anySucceeded = false, anyExplained = false, anyUnanswered = false;
            // Success is tested first and the general failure comes last. anyExplained records
            // that at least one line gives more than "failed", which decides below between the
            // list and the short message.
            for (const Share& s : qAsConst(r.shares)) {
                if (s.result == 0)
                    anySucceeded = true;
                else if (s.result == ResultUnanswered) {
                    anyUnanswered = anyExplained = true;
                    failures << QStringLiteral("分享给%1:%2的简历:平台没有应答,不知道是否已分享")
                                    .arg(s.friendName, s.positionName);
                } else if (s.ended) {
                    anyExplained = true;
                    failures << QStringLiteral("%1:%2已截止招聘").arg(s.friendName, s.positionName);
                } else if (s.formerFriend) {
                    anyExplained = true;
                    failures
                        << QStringLiteral("分享给%1:%2的简历失败,对方已不是您的好友").arg(s.friendName, s.positionName);
                } else
                    failures << QStringLiteral("分享给%1:%2的简历失败").arg(s.friendName, s.positionName);
            }
            if (anyUnanswered)
                failures << shareUnansweredText();
            if (failures.isEmpty()) {
                MsgBox::showSuccess(QStringLiteral("分享成功!"));
                if (anySucceeded)
                    startLoading();
            } else if (!anySucceeded && !anyExplained) {
                MsgBox::showTip(QStringLiteral("分享失败!"));
            } else {
                // Each failure on a line, a closed position with its reason.
                MsgBox::showTip(failures.join(QLatin1Char('\n')), Qt::PlainText);
                // A partial success also changes what can be offered, so the page loads again once
                // the message is closed.
                if (anySucceeded)
                    startLoading();
            }
        });
}

void Obj_CanShare::share(int iIndex)
{
    if (iIndex < 0 || iIndex >= todayRecommends.size())
        return;
    // A copy, not a reference: if a load replaces todayRecommends while the dialog is open, the
    // entry stays valid.
    const RecommendFriendsAndPositionRecord entry = todayRecommends.at(iIndex);
    PageDialog<Obj_CanShare_Dlg> dialog;
    auto* share = dialog.page();
    if (!share)
        return;
    // The inputs go in before the dialog runs, since execPage() returns only when it is over.
    share->setInputs({entry.friendInfoVo, entry.positionVo, entry.resumeVos});
    dialog.execPage();
    // What the dialog shared is no longer offered, and the allowance shrank.
    if (share->shared())
        startLoading();
}
