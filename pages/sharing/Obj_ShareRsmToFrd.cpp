/*
 * Takes a friend's positions and the user's resumes for them through a dialog of several pages
 * that share one object. The first page's load fetches the record and picks the page to follow;
 * the next page's load turns the kept record into a script call, without a second fetch. Work gets
 * copies in a PageRun, and its results reach the members in the completion callback. Choices come
 * back from the page as running numbers of resumes, counted across positions, so share() and
 * resumeAt() must walk the record in the same order as the rows were made.
 */
#include "pages/sharing/Obj_ShareRsmToFrd.h"

#include "app/framework/AppContext.h"
#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/ListRows.h"
#include "pages/sharing/ColleagueCards.h"
#include "pages/sharing/ShareRows.h"

#include <QMap>
#include <QSet>

using qk::toQString;

const Obj_ShareRsmToFrd::Contract Obj_ShareRsmToFrd::contract;

Obj_ShareRsmToFrd::Obj_ShareRsmToFrd() : Obj_Base(contract, nullptr)
{
    // One object for the view's pages: released once, with the last of them.
    keepOnRelease = true;
}

void Obj_ShareRsmToFrd::pageLoaded()
{
    // The note can be set only once this page has loaded, so the reason waits in m_failure from
    // page 0's load until then.
    if (curTag == NothingPage && !m_failure.isEmpty())
        callPage(contract.setNote, {m_failure});
    if (curTag != LoadingPage && curTag != AllPositionsPage && curTag != OnePositionPage)
        return; // the page without positions only tells so
    PageRun run;
    run.page = curTag;
    run.inputs = m_inputs;
    run.record = m_friendPositions;
    // work() is static and sees nothing but the run, so the members stay untouched until the
    // callback below takes the results.
    startLoad(std::move(run), &Obj_ShareRsmToFrd::work, [this](PageRun& r) {
        if (r.page == LoadingPage) {
            // Only page 0 hands its record back; pages 2 and 3 merely read their copy, and the
            // kept one stands.
            m_friendPositions = std::move(r.record);
            m_failure = r.failure;
            // A failed fetch leaves the record empty as well, so it takes the same way as a friend
            // without positions. Only m_failure tells the two apart.
            if (m_friendPositions.positionAndResumesVos.empty())
                m_nextPage = NothingPage;
            else
                m_nextPage = m_inputs.positionId.isEmpty() ? AllPositionsPage : OnePositionPage;
        } else {
            evaluateScript(r.script);
            AppContext::instance().log(r.script);
        }
    });
}

void Obj_ShareRsmToFrd::pageShown()
{
    // A page without a case of its own sends -1 by -1.
    PageSize size{-1, -1};
    switch (curTag) {
    case LoadingPage: size = {592, 220}; break;
    case NothingPage: size = {592, 285}; break;
    case AllPositionsPage:
    case OnePositionPage: size = {667, 570}; break;
    default: break;
    }
    emit ObjMsg(ObjMessage(size));
}

void Obj_ShareRsmToFrd::ThreadRunEnd()
{
    // After page 0 had its dataLoaded: on to the page that shows the result.
    const int next = m_nextPage;
    // Cleared before the message goes out, so one fetch causes one page change. A load that sets
    // no next page finds -1 here and stays where it is.
    m_nextPage = -1;
    if (next >= 0)
        emit ObjMsg(ObjMessage(ShowPage{next}));
}

// Two jobs by page: page 0 fills run.record from the platform and returns early, the list pages
// build run.script from the record they were given.
void Obj_ShareRsmToFrd::work(PageRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    if (run.page == LoadingPage) {
        // Positions the platform did not give are not "none": the page
        // without positions says why.
        const int read = run.inputs.positionId.isEmpty()
                             ? dc->getFriendsPositionVoBy(run.inputs.friendAccountId, run.record)
                             : dc->getPositionAndResumesBy(run.inputs.friendAccountId, run.inputs.positionId,
                                                           run.record);
        if (read != ResultOk) {
            // Drops whatever the failed call may have put in, because the callback judges by an
            // empty position list.
            run.record = FriendsPositionRecord();
            run.failure = listNotReadNote(QStringLiteral("好友可以分享简历的职位"));
        }
        return;
    }
    const FriendsPositionRecord& record = run.record;
    const QString photo = fromRecordTextToQString(record.photo);
    learnColleagueNames(QStringList{toQString(record.accountId)});
    FormatStr_Json list;
    list.setValue(QStringLiteral("frdname"),
                  toQString(qk::colleagueNameOf(record.accountId, std::string(), record.nikeName, std::string())));
    list.setValue(QStringLiteral("image"), photo.isEmpty() ? defaultHeadPicture() : photo);
    list.setValue(QStringLiteral("rsmcount"), QString::number(record.shareCount));
    list.setValue(QStringLiteral("poscount"), QString::number(record.relTotal));
    list.setValue(QStringLiteral("suitposcount"), QString::number(record.relCount));
    RowNames names;
    // The rows of pass 0 are thrown away, as their names are not read yet. Both passes have to run
    // the same loop, so that the second asks only for codes the first has gathered.
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass gathers the code names, the second makes the rows.
        QStringList rows;
        // Each position row is followed by the rows of its own resumes. The running numbers in
        // share() and resumeAt() follow this order.
        for (const RecommendFriendsAndPositionRecord& entry : record.positionAndResumesVos) {
            rows << positionRow(names, entry.positionVo);
            for (const ResumeRecord& resume : entry.resumeVos)
                rows << resumeRow(names, resume, -1, UnnamedWish::Empty);
        }
        if (pass == 0) {
            names.read();
        } else {
            for (const QString& row : rows)
                list.rows << row;
        }
    }
    list.format();
    run.script = pageCallText(contract.setData, {list.text});
}

// Takes off the size of each position's list until the number falls inside one. With lists of 2, 0
// and 3 resumes, number 3 becomes 1 after the first, stays 1 after the empty one and gives the
// second resume of the third. Null when the number is negative or past the end. The pointer goes
// into m_friendPositions and holds only until that record is replaced.
const ResumeRecord* Obj_ShareRsmToFrd::resumeAt(int number) const
{
    if (number < 0)
        return nullptr;
    for (const RecommendFriendsAndPositionRecord& entry : m_friendPositions.positionAndResumesVos) {
        if (number < int(entry.resumeVos.size()))
            return &entry.resumeVos.at(size_t(number));
        number -= int(entry.resumeVos.size());
    }
    return nullptr;
}

void Obj_ShareRsmToFrd::share(QString p1)
{
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请选择需要分享的简历!"));
        return;
    }
    const QStringList parts = p1.split(QLatin1Char(';'));
    // Numbers are compared as text. An empty piece, as after a closing semicolon, matches no
    // resume.
    const QSet<QString> items(parts.begin(), parts.end());
    // Chosen resume ids by position id, in the ids' text order.
    QMap<QString, QStringList> chosen;
    int number = 0;
    for (const RecommendFriendsAndPositionRecord& entry : m_friendPositions.positionAndResumesVos) {
        for (const ResumeRecord& resume : entry.resumeVos) {
            if (items.contains(QString::number(number)))
                chosen[toQString(entry.positionVo.id)] << toQString(resume.id);
            // Counts the resumes that are not chosen too, or the numbers after them would shift.
            ++number;
        }
    }
    QString text;
    // The map gives the positions in text order of their ids. If position 8 has resumes 11 and 12
    // and position 5 has resume 13, the choice "0;2" becomes "5:13;8:11;".
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
        text += it.key() + QLatin1Char(':') + it.value().join(QLatin1Char(',')) + QLatin1Char(';');
    struct Share
    {
        QString accountId, text; // in
        int result = -1;         // out
    };
    // The call works on its own copies; the page object is used only in the callback.
    startAction(
        Share{toQString(m_friendPositions.accountId), text},
        [](Share& r) { r.result = DataCenterOpt::instance()->shareResumesToFriend(r.accountId, r.text); },
        [this](Share& r, const QString&) {
            // Only a success closes the dialog. After the other outcomes it stays open with its
            // list.
            if (r.result == 0) {
                MsgBox::showSuccess(QStringLiteral("分享成功!"));
                close();
            } else if (r.result == ResultUnanswered) {
                MsgBox::showTip(shareUnansweredText());
            } else {
                MsgBox::showTip(QStringLiteral("分享失败!"));
            }
        });
}

void Obj_ShareRsmToFrd::showPos(int iIndex)
{
    // This index counts positions alone, unlike the running number that showRsm() gets.
    const auto& positions = m_friendPositions.positionAndResumesVos;
    if (iIndex < 0 || iIndex >= int(positions.size()))
        return;
    openPublicPosition(toQString(m_friendPositions.comId), toQString(positions.at(size_t(iIndex)).positionVo.id));
}

void Obj_ShareRsmToFrd::showRsm(int iIndex)
{
    if (const ResumeRecord* resume = resumeAt(iIndex))
        execResumeDetail(*resume);
}

void Obj_ShareRsmToFrd::shareRsm()
{
    // The sharing wizard takes the friend as chosen.
    QString friendIds = m_inputs.friendAccountId;
    // Comes before the view message: the wizard has to hold the friend, and its wish to jump
    // ahead, before its page loads. The argument points to a local, so a receiver must copy the
    // text during the call.
    AppContext::instance().notifyPageObjects(NoticeShareWithFriends, &friendIds);
    emit ObjMsg(ObjMessage(OM_ViewRsmShare));
    close();
}

void Obj_ShareRsmToFrd::importRsm()
{
    emit ObjMsg(ObjMessage(OM_ViewRsmImport));
    close();
}
