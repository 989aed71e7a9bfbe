/*
 * Searches for users by name, company, industry and district, and acts on the row the page names.
 * startSearch gathers the criteria, find does the reading and prepares the page call, and the last
 * step stores users, friend ids and both flags before running that call. notify can later replace
 * the friend ids and redraw the same users. The row slots look up `results` by the number that
 * resultText gave each row, so the stored list and the one on the page have to match.
 */
#include "pages/social/Obj_SearchFriend.h"

#include "app/framework/AppContext.h"
#include "app/framework/CodeLists.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/center/DataCenterOpt.h"
#include "pages/common/Offline.h"
#include "pages/common/Unanswered.h"
#include "data/localdb/CodeItem.h"

const Obj_SearchFriend::Contract Obj_SearchFriend::contract;

Obj_SearchFriend::Obj_SearchFriend() : Obj_Base(contract, nullptr) {}

void Obj_SearchFriend::pageLoaded()
{
    startSearch();
}

bool Obj_SearchFriend::notify(int kind, void* arg)
{
    // The kind is what makes the cast of `arg` below valid, so it is tested before `arg` is
    // touched; a null list is ignored.
    if (kind != NoticeFriendList || !arg)
        return false;
    // The ids are copied out now and captured by value, because the queued function runs after
    // notify has returned and must not depend on `arg` any more.
    QSet<QString> now;
    for (const FriendRecord& f : *static_cast<const QVector<FriendRecord>*>(arg))
        now.insert(qk::toQString(f.accountId));
    // On the page's own thread; the list goes on to the other pages.
    QMetaObject::invokeMethod(
        this,
        [this, now] {
            // An unchanged list causes no redraw. While friendsRead is false the comparison does
            // not count: even an empty list equal to an empty friendIds is news, since the page is
            // showing a note instead of the users.
            if (friendsRead && now == friendIds)
                return;
            friendIds = now;
            friendsRead = true;
            // Without found users there is nothing to draw, and the note from the failed search
            // stays on the page.
            if (usersFound)
                evaluateScript(pageCallText(contract.setData, {resultText(results, friendIds)}));
        },
        Qt::QueuedConnection);
    return false;
}

void Obj_SearchFriend::search(QString p1, QString p2, QString, QString)
{
    // The names are kept in fields because startSearch reads them from there. The last two
    // arguments are not used: the industry and district criteria come from the stored codes.
    accountName = p1;
    companyName = p2;
    startSearch();
}

void Obj_SearchFriend::startSearch()
{
    SearchRun run;
    // The request takes record text: the typed names are looked for as typed.
    run.criteria = QStringList{pageSafeText(accountName), pageSafeText(companyName), qk::toQString(industryCodes),
                               qk::toQString(districtCodes)};
    // A search asked for while one runs supersedes it: the page shows the
    // users of the latest criteria.
    startLoad(std::move(run), &Obj_SearchFriend::find, [this](SearchRun& r) {
        // Users, friend ids and flags change together and before the script runs, so a row number
        // from the new page content finds its user in the new `results`.
        results = std::move(r.users);
        friendIds = std::move(r.friendIds);
        usersFound = r.usersFound;
        friendsRead = r.friendsRead;
        evaluateScript(r.script);
    });
}

// Works only on `run` and leaves one of three states: neither flag set and a note; usersFound
// alone, again with a note; or both flags set and the rows. `script` is filled in each of them, so
// the caller can run it without a check.
void Obj_SearchFriend::find(SearchRun& run)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    // A search the platform did not answer found nobody: it says so.
    if (dc->findUserBy(run.criteria, run.users) != ResultOk) {
        // Emptied so that nothing a failed call may have put there can be reached through a row
        // number.
        run.users.clear();
        run.script = pageCallText(contract.setNote,
                                  {workingOffline() ? QStringLiteral("离线模式下无法查找用户，请在线登录后再试。")
                                                    : listNotReadNote(QStringLiteral("符合条件的用户"))});
        return;
    }
    run.usersFound = true;
    // Those who are friends already are offered no request; friends not
    // read leave that unknown: the page says why and offers nobody.
    QVector<FriendRecord> friends;
    if (dc->findFriendByUser(friends) != ResultOk) {
        // The users stay in the run although the page gets only a note. When a friend list arrives
        // later, notify can draw them without another search.
        run.script = pageCallText(contract.setNote, {listNotReadNote(QStringLiteral("好友"))});
        return;
    }
    run.friendsRead = true;
    for (const FriendRecord& f : friends)
        run.friendIds.insert(qk::toQString(f.accountId));
    run.script = pageCallText(contract.setData, {resultText(run.users, run.friendIds)});
}

QString Obj_SearchFriend::resultText(const QVector<UserRecord>& users, const QSet<QString>& friendIds)
{
    FormatStr_Json list;
    for (int i = 0; i < users.size(); ++i) {
        const UserRecord& user = users.at(i);
        // An empty photo skips the local lookup; the default picture below also covers a lookup
        // that returns nothing.
        const QString photo = user.userInfoVo.photo.empty() ? QString()
                                                            : toLocalFileUrl(qk::toQString(user.userInfoVo.photo));
        FormatStr_JsonRecord record;
        record.setValue(QStringLiteral("companyname"), qk::toQString(user.userInfoVo.companyName));
        record.setValue(QStringLiteral("image"),
                        photo.isEmpty() ? QStringLiteral("../downloads/default/hr_head.png") : photo);
        record.setValue(QStringLiteral("name"), qk::toQString(qk::colleagueNameOf(user.id, user.userInfoVo.name,
                                                                                  user.nickname, user.accountName)));
        // The row's index in `users`, not an account id. The page hands it back to the slots: the
        // third user has "2", and row("2") returns results.at(2).
        record.setValue(QStringLiteral("no"), QString::number(i));
        // The key is present only for friends; other rows lack it altogether instead of carrying a
        // "0".
        if (friendIds.contains(qk::toQString(user.id)))
            record.setValue(QStringLiteral("friend"), QStringLiteral("1"));
        record.format();
        list.rows.append(record.text);
    }
    list.format();
    return list.text;
}

void Obj_SearchFriend::showDistrict()
{
    // districtCodes is also what startSearch sends as the fourth criterion, and industryCodes,
    // used below, as the third.
    pickCodes(*this, CodeDistrict, districtCodes, QStringLiteral("district"), 1);
}

void Obj_SearchFriend::showIndustry()
{
    pickCodes(*this, CodeIndustry, industryCodes, QStringLiteral("industry"), 1);
}

const UserRecord* Obj_SearchFriend::row(const QString& number) const
{
    // Not a number counts as row 0.
    const int at = number.toInt();
    // Three results allow 0 to 2. With no results even 0 is refused, so callers must expect null.
    // The pointer leads into `results` and holds only until the next search replaces that list.
    if (at < 0 || at >= results.size())
        return nullptr;
    return &results.at(at);
}

void Obj_SearchFriend::addFriend(QString p1)
{
    const UserRecord* user = row(p1);
    // Comes before the friend check, because an unread list leaves friendIds empty and everyone
    // would look like a stranger.
    if (user && !friendsRead) {
        MsgBox::showTip(QStringLiteral("未能读取好友，不知道对方是否已是好友，请稍后再试。"));
        return;
    }
    // The request is refused here as well, so it does not rest on the page honouring the "friend"
    // mark of the row.
    if (user && friendIds.contains(qk::toQString(user->id))) {
        MsgBox::showTip(QStringLiteral("已是好友"));
        return;
    }
    if (user)
        emit socialAction(
            4, {qk::toQString(user->id), qk::toQString(qk::colleagueNameOf(user->id, user->userInfoVo.name,
                                                                           user->nickname, user->accountName))});
}

void Obj_SearchFriend::viewFriendInfo(QString p1)
{
    // An unknown row does nothing. Unlike addFriend, this slot and chatWithFriend do not look at
    // the friend list, so they also work while it is unread.
    if (const UserRecord* user = row(p1))
        emit socialAction(10, {qk::toQString(user->id)});
}

void Obj_SearchFriend::chatWithFriend(QString p1)
{
    if (const UserRecord* user = row(p1))
        emit socialAction(7, {qk::toQString(user->id)});
}

void Obj_SearchFriend::inviteFriend(QString p1, QString p2)
{
    // One of the two is enough: p1 is passed on as the email and p2 as the phone, and the missing
    // one goes along empty.
    if (p1.isEmpty() && p2.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入邀请好友的手机号码或者邮箱!"));
        return;
    }
    struct Run
    {
        QString email, phone;
        int result = -1;
    };
    startAction(
        Run{p1, p2}, [](Run& r) { r.result = DataCenterOpt::instance()->inviteFriendByEmailorPhone(r.email, r.phone); },
        [](Run& r, const QString&) {
            if (r.result == 0)
                MsgBox::showSuccess(QStringLiteral("邀请成功!"));
            else if (r.result == ResultUnanswered)
                MsgBox::showTip(unansweredWriteText(QStringLiteral("发出邀请"),
                                                    QStringLiteral("请稍后向对方确认是否收到"),
                                                    QStringLiteral("邀请一次")));
            else
                MsgBox::showTip(QStringLiteral("邀请失败!"));
        });
}
