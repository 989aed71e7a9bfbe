#pragma once
// Friends, chat groups, chat messages and the other social items.

#include <QMap>
#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "convert/AccountRecords.h"
#include "convert/PositionRecords.h"
#include "convert/ResumeRecords.h"

class QWidget;

// The profile of another recruiter.
struct FriendInfoRecord
{
    std::string accountId;
    std::string comId;
    std::string comName;
    std::string nature;
    std::string scale;
    std::string companyAddress;
    EducationalExperienceRecord educationalExperienceVo;
    std::string industry;
    JobSeekerRecord jobSeekerVo;
    std::string nickName;
    UserInfoRecord userInfoVo;
    std::string worklong;
    std::string position;
    std::string resId;
    std::string companyLogo;
    bool isFriend = false;
};

// One entry of the friend list or of a group's member list.
struct FriendRecord
{
    std::string accountId;
    std::string accountType;
    std::string desc;
    std::string hrHead; // local path of the stored head picture
    std::string jsHead;
    std::string nickName;
    std::string userId;
    FriendInfoRecord friendInfo;
};

struct FriendPositionRecord
{
    FriendInfoRecord friendInfoVo;
    PositionRecord positionVo;
};

struct RecommendFriendsAndPositionRecord
{
    FriendInfoRecord friendInfoVo;
    PositionRecord positionVo;
    std::vector<ResumeRecord> resumeVos;
};

struct ChatGroupRecord
{
    bool approval = false;
    std::string groupName;
    std::string id;
    int maxusers = 200;
    int nowusers = 0;
    std::string owner;
    std::string logo;
    bool public_ = false;
    std::vector<FriendRecord> members; // not filled by the conversion from the value object
};

// A position notice posted in a chat group.
struct GroupNoticeRecord
{
    std::string content;
    std::string district;
    std::string id;
    std::string noticeTime;
    std::string positionName;
    std::string accountId;
    int recruitNum = 0;
    std::string relId;
    UserInfoRecord userInfoVo;
};

// One stored chat message (a row of "chat_history").
struct ChatHistoryRecord
{
    std::string toId;
    std::string toName;
    std::string fromId;
    std::string fromName;
    std::string detail;
    std::string createtime;
    std::string msgType;
    std::string personOrGroup;
    std::string readFlag;
    std::string delFlag;
    // The sender's id of the message (empty when it came without one): a
    // message is kept once by its sender and this id.
    std::string msgId;
    // The chat server's archive id of the message (empty when none).
    std::string serverId;
};

// A conversation as its session row shows it: its newest message and how
// many of its messages are unread.
struct ChatConversationEnd
{
    std::string id; // the person's or the group's
    ChatHistoryRecord last;
    int unread = 0;
};


// One conversation of the chat window's list.
struct ChatSessionItem
{
    QString detail;
    QString accountType;
    QString type; // "1" person, "2" group
    QString createtime;
    QString name;
    int unread = 0;
    QString portrait;
    QString id;
};

// One queued item of the message pop-up window.
struct SocialActionParam
{
    int kind = 0;
    QString key;
    QMap<QString, QString> values;
    QPointer<QWidget> view; // owned by the pop-up window, never by the item
};

struct ReceiveMessageRecord
{
    std::string id;
    std::string sendId;
    std::string receiveAccountId;
    std::string sendAccountId;
    std::string sendAccountName;
    std::string msgId;
    std::string msgKind;
    std::string title;
    std::string content;
    std::string readFlag;
    std::string viewTime;
    std::string receiveTime;
    int relTotal = 0;
};

struct ShareFriendResumeRecord
{
    std::string content;
    std::string msgId;
    std::string photo; // local path of the sharer's stored picture
    std::string readFlag;
    std::string relId;
    std::string resIds;
    int resNum = 0;
    std::string shareAccountName;
    std::string shareNickName;
    std::string shareTime;
    std::string title;
    std::string viewTime;
    std::string msgKind;
    std::string positionName;
    std::string companyName;
    int relTotal = 0;
};

struct FriendNewPositionMessageRecord
{
    std::string comId;
    std::string friendId;
    std::string friendName;
    std::string msgId;
    std::string positionId;
    std::string positionName;
};

// A discussion topic of a position.
struct TopicRecord
{
    std::string lastPostName;
    std::string lastPostTime;
    int postNums = 0;
    std::string topicId;
    std::string topicTitle;
    int viewNums = 0;
};
