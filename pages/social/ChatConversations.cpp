/*
 * Opens one-to-one and group conversations in the chat page, and keeps a shown group's name,
 * members and notices up to date. Most entry points fill a local Run struct: the first step handed
 * to startAction reads from the platform into it, the second builds the page's text from it and
 * calls the page. Recording a sent notice is the exception: it works straight through, from the
 * local history to the page. Opening a conversation creates it in the page first, then brings the
 * window forward and drops the contact's or group's waiting pop-up message. For a group, the
 * notices follow as a separate action.
 */
#include "pages/social/ChatConversations.h"

#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/LoginUserRecord.h"
#include "convert/RecordText.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/common/Offline.h"
#include "pages/social/ChatRecords.h"
#include "pages/social/MsgWnd.h"
#include "pages/social/Obj_Social.h"
#include "pages/social/SocialText.h"

#include <QMap>
#include <QWidget>

#include <algorithm>
#include <functional>

using social::loginUserId;

namespace {

// A conversation asked for is shown in front, also when its window was
// open already behind another one (a resume's 在线沟通 again).
void bringForward(QWidget* window)
{
    // Comes first because raise and activateWindow do not bring a minimized window back; raise
    // then puts it above the others and activateWindow asks for the keyboard focus.
    window->showNormal();
    window->raise();
    window->activateWindow();
}

// Adds no quotes of its own: the rows must be formatted already. Rows a and b give "[a,b]", and no
// rows give "[]", so the page still gets a list.
QString quotedList(const QStringList& rows)
{
    return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
}

// A group's members as the chat page lists them (a list of rows), under
// the one name each goes by; photos gets each member's picture.
QString memberListText(const ChatGroupRecord& group, QMap<QString, QString>* photos)
{
    // A group without members, such as the blank record openGroup falls back to, comes out as
    // "[]".
    QStringList members;
    for (const FriendRecord& m : group.members) {
        // The same picture goes into the row and into photos, so a member looks alike in the
        // member list and beside a message. photos may be null: refreshGroup and membersAdded need
        // the rows only.
        const QString photo = social::memberPortrait(m);
        if (photos)
            (*photos)[qk::toQString(m.accountId)] = photo;
        FormatStr_ListLine row;
        row.addField(QStringLiteral("photo"), photo, true);
        row.addField(QStringLiteral("memberName"), social::displayName(m), true);
        row.addField(QStringLiteral("memberId"), m.accountId, true);
        // The row's text is taken only after format(), here and wherever else these records are
        // built.
        row.format();
        members << row.text;
    }
    return quotedList(members);
}

// The conversation's records for the chat page: its unread messages, then
// the user's own that the chat server has not taken yet (they show as not
// sent until it has), and those set aside (with 重发 and 删除).
QString conversationRecords(Obj_Social& chat, const QString& id, const QString& ownId,
                            const std::function<QString(const ChatHistoryRecord&)>& photoOf)
{
    // ownId is the user's id for a conversation with a person and empty for a group. photoOf is
    // asked once for each unread message, so a group can give each sender a different picture
    // while a person's conversation gives the same one throughout.
    QVector<ChatHistoryRecord> unread;
    DataCenterOpt::instance()->getUnreadChatRecords(id, ownId, unread);
    QStringList records;
    for (const ChatHistoryRecord& r : unread)
        records << social::chatRecordRow(r, photoOf(r));
    // A record with nothing but the photo is enough to get the user's own picture by the same
    // route as anyone else's. Without a login record the photo stays empty and profilePortrait
    // decides what to show.
    FriendInfoRecord self;
    if (const LoginUserRecord* user = DataCenterOpt::instance()->loginUserRecord())
        self.userInfoVo.photo = user->user.userInfoVo.photo;
    const QString ownPicture = social::profilePortrait(self);
    // pending.first is the key of the unsent message: it goes into the row and also looks up why
    // the message was set aside. pending.second is the message itself.
    for (const auto& pending : chat.unsentIn(id))
        records << social::chatRecordRow(pending.second, ownPicture, pending.first,
                                         chat.unsentAsideCause(pending.first));
    return quotedList(records);
}

} // namespace

ChatConversations::ChatConversations(Obj_Social& chat, MsgWnd& popup) : chatObject(chat), msgShow(popup) {}

void ChatConversations::openPerson(const QString& p2)
{
    // An empty id or the user's own opens nothing: there is no conversation with oneself.
    const QString me = loginUserId();
    if (p2.isEmpty() || p2 == me)
        return;
    // The person's profile and a recruiter's latest positions come from the
    // platform, off the GUI thread; the conversation opens once they are in.
    struct Run
    {
        QString peer;
        FriendInfoRecord profile;
        QVector<PositionRecord> positions;
        QString positionsNote; // why the platform's positions are not listed
    };
    // The first step captures nothing and works on Run alone, so no page or window is touched off
    // the GUI thread. What it finds, a failure note included, has to travel in Run to the second
    // step, which may use this object.
    chatObject.startAction(
        Run{p2, {}, {}, {}},
        [](Run& r) {
            r.profile = social::profileOf(r.peer);
            // Only a recruiter has positions to ask for. A job seeker, known by a filled
            // jobSeekerVo.id, stops here, and so does a profile without a user id, as there is
            // nothing to search by. Both leave the positions and the note empty.
            if (!r.profile.jobSeekerVo.id.empty() || r.profile.userInfoVo.id.empty())
                return;
            SearcherRecord searcher;
            searcher.hrId = r.profile.userInfoVo.id;
            SearcherQueryParam page;
            page.pageNo = 1;
            page.pageSize = 4;
            if (DataCenterOpt::instance()->getPositionListInfos(searcher, page, 2, r.positions) != ResultOk) {
                // Drops whatever a failed call may have left, so the note never stands beside a
                // partial list.
                r.positions.clear();
                r.positionsNote = listNotReadNote(QStringLiteral("对方发布的职位"));
            }
        },
        [this](Run& r, const QString&) { openPersonConversation(r.peer, r.profile, r.positions, r.positionsNote); },
        Obj_Base::WhenBusy::Queue);
}

void ChatConversations::openPersonConversation(const QString& p2, const FriendInfoRecord& profile,
                                               const QVector<PositionRecord>& positions, const QString& positionsNote)
{
    DataCenterOpt* center = DataCenterOpt::instance();
    // The job seeker id alone decides the kind of conversation: with it the page gets accountType
    // "3" and a "jobseeker" part, without it "2" and the company's "userinfo" and "positions". A
    // profile that came back empty therefore takes the second way.
    const bool seeker = !profile.jobSeekerVo.id.empty();
    const QString picture = social::profilePortrait(profile);
    FormatStr_ListLine text;
    text.addField(QStringLiteral("chatType"), QStringLiteral("1"), true);
    text.addField(QStringLiteral("accountType"), seeker ? QStringLiteral("3") : QStringLiteral("2"), true);
    if (!seeker)
        text.addField(QStringLiteral("comId"), profile.comId, true);
    text.addField(QStringLiteral("imgPath"), picture, true);
    text.addField(QStringLiteral("chatName"), social::displayName(profile), true);
    text.addField(QStringLiteral("chatId"), p2, true);
    if (seeker) {
        const JobSeekerRecord& js = profile.jobSeekerVo;
        const EducationalExperienceRecord& edu = profile.educationalExperienceVo;
        // The person's details are a record of their own, formatted before being nested in the
        // outer one. Coded values such as district, education and school are turned into names
        // here, so the page needs no code table.
        FormatStr_ListLine person;
        person.addField(QStringLiteral("position"), profile.position, true);
        person.addField(QStringLiteral("realName"), js.name, true);
        person.addField(QStringLiteral("gender"), QString::fromUtf8(js.gender == "1" ? "男" : "女"), true);
        person.addField(QStringLiteral("age"), yearsUntilNow(qk::toQString(js.birthday)), true);
        person.addField(QStringLiteral("household"),
                        center->getCodeName(CodeDistrict, qk::toQString(js.householdRegistrationIn)), true);
        person.addField(QStringLiteral("education"), center->getCodeName(CodeEducation, qk::toQString(edu.education)),
                        true);
        person.addField(QStringLiteral("worklong"),
                        center->getCodeNames(CodeWorkYears, qk::toQString(profile.worklong)), true);
        person.addField(QStringLiteral("school"), center->getCodeName(CodeSchool, qk::toQString(edu.schoolName)), true);
        person.addField(QStringLiteral("major"), center->getCodeName(CodeMajor, qk::toQString(edu.professional)), true);
        person.addField(QStringLiteral("nowAddress"), center->getCodeName(CodeDistrict, qk::toQString(js.nowAddress)),
                        true);
        person.addField(QStringLiteral("resId"), profile.resId, true);
        person.format();
        // Nested texts that are formatted already go in with false as the last argument, plain
        // values with true. The same holds for "userinfo", "positions", "group" and "record".
        text.addField(QStringLiteral("jobseeker"), person.text, false);
    } else {
        FormatStr_ListLine info;
        info.addField(QStringLiteral("company"), profile.comName, true);
        info.addField(QStringLiteral("logo"), social::companyLogo(profile.companyLogo), true);
        info.addField(QStringLiteral("nature"), center->getCodeNames(CodeCompanyNature, qk::toQString(profile.nature)),
                      true);
        info.addField(QStringLiteral("sacle"), center->getCodeNames(CodeCompanyScale, qk::toQString(profile.scale)),
                      true);
        info.addField(QStringLiteral("industry"), center->getCodeName(CodeIndustry, qk::toQString(profile.industry)),
                      true);
        info.addField(QStringLiteral("address"),
                      center->getCodeName(CodeDistrict, qk::toQString(profile.companyAddress)), true);
        info.format();
        text.addField(QStringLiteral("userinfo"), info.text, false);

        QStringList rows;
        // At most two positions are shown, however many were read: four give the first two, one
        // gives one, none gives "[]".
        for (int i = 0; i < positions.size() && i < 2; ++i) {
            FormatStr_ListLine row;
            row.addField(QStringLiteral("posId"), positions[i].id, true);
            row.addField(QStringLiteral("posName"), positions[i].positionName, true);
            row.format();
            rows << row.text;
        }
        text.addField(QStringLiteral("positions"), quotedList(rows), false);
        // Present only when the positions could not be read. An empty list without it means that
        // none were found or none were asked for.
        if (!positionsNote.isEmpty())
            text.addField(QStringLiteral("positionsNote"), positionsNote, true);
    }
    // Every unread message here comes from the same person, so each gets the one picture whatever
    // the record says.
    text.addField(
        QStringLiteral("record"),
        conversationRecords(chatObject, p2, loginUserId(), [&picture](const ChatHistoryRecord&) { return picture; }),
        false);
    text.format();

    chatObject.callChatPage(Obj_Social::contract.createChatDiv, {text.text});
    bringForward(chatConn);
    // The unread messages have just gone into the conversation's records, so the pop-up need not
    // announce them any longer.
    msgShow.removeMessage(p2);
    emit socialAction(2, QStringList());
}

void ChatConversations::openGroup(const QString& p1)
{
    // The group and its members as the platform has them now.
    struct Run
    {
        QString id;
        ChatGroupRecord group;
        QString members;
        QMap<QString, QString> photos;
        QString failure; // why the members are not listed
    };
    chatObject.startAction(
        Run{p1, {}, {}, {}, {}},
        [](Run& r) {
            if (DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) != ResultOk) {
                // Back to a blank record, so that nothing half read is shown. memberListText below
                // then gives "[]", and the failure text tells the page why.
                r.group = ChatGroupRecord();
                r.failure = listNotReadNote(QStringLiteral("群成员"));
            }
            r.members = memberListText(r.group, &r.photos);
        },
        [this](Run& r, const QString&) {
            // Not read: the group as the chat window last had it, without members.
            if (!r.failure.isEmpty()) {
                // Only the name and logo are taken over from the known group. The owner stays
                // empty, so a logged-in user gets isAdmin "0" until the group can be read. A group
                // not in the list either keeps an empty name.
                for (const ChatGroupRecord& known : chatObject.groupList()) {
                    if (qk::toQString(known.id) == r.id) {
                        r.group.groupName = known.groupName;
                        r.group.logo = known.logo;
                    }
                }
            }
            const ChatGroupRecord& group = r.group;
            FormatStr_ListLine text;
            text.addField(QStringLiteral("chatType"), QStringLiteral("2"), true);
            text.addField(QStringLiteral("accountType"), QStringLiteral("2"), true);
            text.addField(QStringLiteral("imgPath"), social::groupLogo(group.logo), true);
            text.addField(QStringLiteral("chatName"), group.groupName, true);
            text.addField(QStringLiteral("chatId"), r.id, true);
            text.addField(QStringLiteral("isAdmin"),
                          qk::toQString(group.owner) == loginUserId() ? QStringLiteral("1") : QStringLiteral("0"),
                          true);
            const QMap<QString, QString>& photos = r.photos;
            text.addField(QStringLiteral("group"), r.members, false);
            if (!r.failure.isEmpty())
                text.addField(QStringLiteral("membersNote"), r.failure, true);
            text.addField(QStringLiteral("record"),
                          conversationRecords(chatObject, r.id, QString(),
                                              [&photos](const ChatHistoryRecord& record) {
                                                  // The picture is found by the sender's account id. A
                                                  // sender who is not among the members just read, for
                                                  // instance one who has left, gets an empty picture.
                                                  return photos.value(qk::toQString(record.fromId));
                                              }),
                          false);
            text.format();

            chatObject.callChatPage(Obj_Social::contract.createChatDiv, {text.text});
            bringForward(chatConn);
            msgShow.removeMessage(r.id);
            // Called after createChatDiv because the notices are added to the conversation that
            // call creates.
            loadGroupNotices(r.id);
            emit socialAction(2, QStringList());
        },
        Obj_Base::WhenBusy::Queue);
}

// A sent position notice: two rows per group in the local history (the
// notice with the position id, then its content), then the chat page sends
// it to the groups.
void ChatConversations::recordGroupNotice(const QStringList& lst)
{
    // The fields are taken by position, up to lst[9], so a list of any other length is ignored
    // whole: nothing is saved and nothing is sent. lst[0] holds the group ids joined by ";",
    // lst[1] the position id, lst[6] the content, lst[7] and lst[9] the sender's id and name.
    if (lst.size() != 10)
        return;
    // The position's name and date come as page-safe record texts; the notice
    // goes to the other members and into the history as plain text, like
    // every other message, so that no one sees "&amp;" for "&".
    const QString name = plainText(lst[2]);
    const QString date = plainText(lst[5]);
    // The two texts differ in their last part only: the one for the history ends with the position
    // id, the one for the page with the content.
    const QString stored = social::noticeText({name, lst[3], lst[4], date, lst[1]});
    const QString shown = social::noticeText({name, lst[3], lst[4], date, lst[6]});
    const QVector<ChatGroupRecord> groups = chatObject.groupList();
    DataCenterOpt* center = DataCenterOpt::instance();
    // Empty parts are skipped, so "g1;;g2;" means two groups and four saved rows. The page is
    // still called once, after the loop, with the whole id text.
    for (const QString& groupId : lst[0].split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        ChatHistoryRecord row;
        row.toId = groupId.toStdString();
        const auto group = std::find_if(groups.begin(), groups.end(), [&groupId](const ChatGroupRecord& g) {
            return qk::toQString(g.id) == groupId;
        });
        // A group missing from the list is recorded all the same, only without its name.
        if (group != groups.end())
            row.toName = group->groupName;
        row.fromId = lst[7].toStdString();
        row.fromName = lst[9].toStdString();
        // The platform's time, not the desktop's clock, stamps the rows. It is taken once per
        // group, so a notice and its content carry the same time.
        row.createtime = center->platformNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
        row.msgType = "notice";
        row.personOrGroup = "2";
        row.readFlag = "1";
        row.delFlag = "0";
        row.detail = stored.toStdString();
        center->saveChatRecord(row);
        // The record is used again with only the type and text changed, so both rows agree on
        // group, sender and flags. The order matters: the notice is saved before its content.
        row.msgType = "txt";
        row.detail = lst[6].toStdString();
        center->saveChatRecord(row);
    }
    chatObject.callChatPage(Obj_Social::contract.sendGroupNotice, {lst[7], shown, lst[6], lst[0]});
    emit socialAction(2, QStringList());
}

// The group's position notices, oldest of the service's list last in, for
// the open group conversation.
void ChatConversations::loadGroupNotices(const QString& p1)
{
    struct Run
    {
        QString id;
        QVector<GroupNoticeRecord> notices;
    };
    chatObject.startAction(
        Run{p1, {}}, [](Run& r) { DataCenterOpt::instance()->getGroupNoticeVos(r.id, r.notices); },
        [this](Run& r, const QString&) {
            DataCenterOpt* center = DataCenterOpt::instance();
            FormatStr_TotalList list;
            list.total = r.notices.size();
            // Walks the list backwards: three notices are added as 2, 1, 0. With none the loop
            // does not run, and the page gets a total of 0 and no rows.
            for (int i = r.notices.size() - 1; i >= 0; --i) {
                const GroupNoticeRecord& n = r.notices[i];
                FormatStr_ListLine row;
                row.addField(QStringLiteral("posId"), n.relId, true);
                row.addField(QStringLiteral("image"), toLocalFileUrl(qk::toQString(n.userInfoVo.photo)), true);
                row.addField(QStringLiteral("content"), n.content, true);
                row.addField(QStringLiteral("createBy"), n.userInfoVo.name, true);
                row.addField(QStringLiteral("position"), n.positionName, true);
                // A number of 0 or below is shown as 不限, no limit.
                row.addField(QStringLiteral("recruitNum"),
                             n.recruitNum > 0 ? QString::number(n.recruitNum) : QStringLiteral("不限"), true);
                row.addField(QStringLiteral("district"), center->getCodeNames(CodeDistrict, qk::toQString(n.district)),
                             true);
                row.addField(QStringLiteral("createDate"), n.noticeTime, true);
                row.addField(QStringLiteral("accountId"), n.accountId, true);
                row.format();
                list.rows << row.text;
            }
            list.format();
            chatObject.callChatPage(Obj_Social::contract.addNotictData, {r.id, list.text});
        },
        Obj_Base::WhenBusy::Queue);
}

// Updates a group in place, without createChatDiv, so no records are read again and no window
// comes forward.
void ChatConversations::refreshGroup(const QString& groupId)
{
    struct Run
    {
        QString id;
        ChatGroupRecord group;
        bool known = false;
        QString memberText;
    };
    chatObject.startAction(
        Run{groupId, {}, false, {}},
        [](Run& r) {
            r.known = DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) == 0;
            if (r.known)
                r.memberText = memberListText(r.group, nullptr);
        },
        [this](Run& r, const QString&) {
            // When the group could not be read the page keeps the name and members it has; going
            // on would replace them with an empty name and "[]".
            if (!r.known)
                return;
            // Record text, as the name the conversation was opened with.
            chatObject.callChatPage(Obj_Social::contract.setGroupName, {r.id, qk::toQString(r.group.groupName)});
            chatObject.callChatPage(Obj_Social::contract.setGroupMembers, {r.id, r.memberText});
        },
        Obj_Base::WhenBusy::Queue);
}

// members is passed on to the page as it came; the full member list is read from the platform
// separately.
void ChatConversations::membersAdded(const QString& groupId, const QString& groupName, const QString& members)
{
    struct Run
    {
        QString id, name, members;
        ChatGroupRecord group;
        bool known = false;
        QString memberText;
    };
    chatObject.startAction(
        Run{groupId, groupName, members, {}, false, {}},
        [](Run& r) {
            r.known = DataCenterOpt::instance()->getChatGroupVoByGroId(r.id, r.group) == 0;
            if (r.known)
                r.memberText = memberListText(r.group, nullptr);
        },
        [this](Run& r, const QString&) {
            // The caller's name wins. An empty one is replaced by the name the platform gave,
            // which is itself empty when the group could not be read.
            const QString name = r.name.isEmpty() ? qk::toQString(r.group.groupName) : r.name;
            // Goes to the page even when the group could not be read, since the members were added
            // already. Only the new member list depends on that reading.
            chatObject.callChatPage(Obj_Social::contract.inviteToGroup, {r.id, name, r.members});
            if (r.known)
                chatObject.callChatPage(Obj_Social::contract.setGroupMembers, {r.id, r.memberText});
        },
        Obj_Base::WhenBusy::Queue);
}
