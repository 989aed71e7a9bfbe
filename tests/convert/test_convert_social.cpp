// Friends and their profiles, friends' new positions, chat groups, group
// notices, resume-sharing messages, applicant logs, resume states and
// assessment models: every field of each record, on the generated classes
// where a service carries them and on hand-made ones until it is built.

#include <gtest/gtest.h>

#include <utility>

#include "ConvertTables.h"
#include "convert/ChatServiceConvert.h"
#include "SampleServiceH.h"
#include "SampleServiceNamespaces.h"
#include "UserInfoServiceH.h"
#include "convert/ApplicantResumeServiceConvert.h"
#include "convert/PushPositionsServiceConvert.h"
#include "convert/ShareResumeServiceConvert.h"
#include "convert/TalentpoolServiceConvert.h"
#include "convert/UserInfoServiceConvert.h"
#include "convert/VdManagerServiceConvert.h"

using namespace convert_tables;

namespace {

template <class Vo, class Rec = FriendInfoRecord>
Table<Vo, Rec> friendInfoTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(accountId), QKT_TEXT(comId),          QKT_TEXT(comName),  QKT_TEXT(nature),
               QKT_TEXT(scale),     QKT_TEXT(companyAddress), QKT_TEXT(industry), QKT_TEXT(nickName),
               QKT_TEXT(worklong),  QKT_TEXT(position),       QKT_TEXT(resId),    QKT_TEXT(companyLogo)};
    t.bools = {QKT_NUM(isFriend, false)};
    return t;
}

template <class Vo, class Rec = FriendRecord>
Table<Vo, Rec> friendTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(accountId), QKT_TEXT(accountType), QKT_TEXT(desc),
               QKT_TEXT(jsHead),    QKT_TEXT(nickName),    QKT_TEXT(userId)};
    return t;
}

template <class Vo, class Rec = FriendNewPositionMessageRecord>
Table<Vo, Rec> newPositionTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(comId), QKT_TEXT(friendId),   QKT_TEXT(friendName),
               QKT_TEXT(msgId), QKT_TEXT(positionId), QKT_TEXT(positionName)};
    return t;
}

TEST(SocialConvert, FriendsAndProfiles)
{
    // The embedded parts of a profile are filled by the call, never here.
    using Profile = ChatService::ns5__FriendInfoVo;
    FriendInfoRecord kept;
    kept.userInfoVo.name = "kept";
    kept.jobSeekerVo.name = "kept";
    kept.educationalExperienceVo.schoolName = "kept";
    Answer a;
    Profile* withParts = a.make<Profile>();
    withParts->userInfoVo = a.make<ChatService::ns2__UserInfoVo>();
    withParts->userInfoVo->name = a.text("other");
    withParts->jobSeekerVo = a.make<ChatService::ns4__JobSeekerVo>();
    withParts->educationalExperienceVo = a.make<ChatService::ns4__EducationalExperienceVo>();
    const auto out = expectToRecord(friendInfoTable<Profile>(), ChatService::convertFriendInfoVoToRecord, "profile",
                                    kept);
    expectToRecord(friendInfoTable<SampleService::ns12__FriendInfoVo>(),
                   convertFriendInfoVoToRecord<SampleService::ns12__FriendInfoVo>, "profile");
    expectToRecord(friendInfoTable<ApplicantResumeService::ns8__FriendInfoVo>(),
                   ApplicantResumeService::convertFriendInfoVoToRecord, "profile");
    expectToRecord(friendInfoTable<PushPositionsService::ns8__FriendInfoVo>(),
                   PushPositionsService::convertFriendInfoVoToRecord, "profile");
    FriendInfoRecord converted = kept;
    ChatService::convertFriendInfoVoToRecord(converted, withParts);
    for (const FriendInfoRecord* r : {&out.full, &out.absent, &std::as_const(converted)}) {
        EXPECT_EQ(r->userInfoVo.name, "kept");
        EXPECT_EQ(r->jobSeekerVo.name, "kept");
        EXPECT_EQ(r->educationalExperienceVo.schoolName, "kept");
    }

    // hrHead (the stored picture's path) and the profile are the call's.
    FriendRecord friendKept;
    friendKept.hrHead = "/local/head/x";
    friendKept.friendInfo.comName = "kept";
    const auto friends = expectToRecord(friendTable<ChatService::ns3__FriendVo>(), ChatService::convertFriendVoToRecord,
                                        "friend", friendKept);
    for (const FriendRecord* r : {&friends.full, &friends.absent}) {
        EXPECT_EQ(r->hrHead, "/local/head/x");
        EXPECT_EQ(r->friendInfo.comName, "kept");
    }

    expectToRecord(newPositionTable<SampleService::ns12__FriendNewPositionMessageVo>(),
                   convertFriendNewPositionMessageVoToRecord<SampleService::ns12__FriendNewPositionMessageVo>, "np");
    expectToRecord(newPositionTable<UserInfoService::ns12__FriendNewPositionMessageVo>(),
                   UserInfoService::convertFriendNewPositionMessageVoToRecord, "np");
}

// The profile call fills the embedded parts with the chat service's own
// instances of the resume part and user conversions.
TEST(SocialConvert, ProfilePartsOfTheChatService)
{
    using namespace resume_fixtures;
    Table<ChatService::ns4__EducationalExperienceVo, EducationalExperienceRecord> education;
    education.texts = educationFields<ChatService::ns4__EducationalExperienceVo>();
    expectToRecord(education, ChatService::convertEducationalExperienceVoToRecord, "edu");
    Table<ChatService::ns4__JobSeekerVo, JobSeekerRecord> person;
    person.texts = jobSeekerFields<ChatService::ns4__JobSeekerVo>();
    person.doubles = {{"high", &ChatService::ns4__JobSeekerVo::high, &JobSeekerRecord::high}};
    JobSeekerRecord withPhoto;
    withPhoto.photoPath = "/local/p.jpg";
    const auto out = expectToRecord(person, ChatService::convertJobSeekerVoToRecord, "js", withPhoto);
    EXPECT_EQ(out.full.photoPath, "/local/p.jpg") << "the profile call sets it";
}

template <class Vo, class Rec = ChatGroupRecord>
Table<Vo, Rec> groupTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(groupName), QKT_TEXT(id), QKT_TEXT(owner), QKT_TEXT(logo)};
    t.ints = {QKT_NUM(maxusers, 0), QKT_NUM(nowusers, 0)};
    t.bools = {QKT_NUM(approval, false), QKT_NUM(public_, false)};
    return t;
}

template <class Vo, class Rec = GroupNoticeRecord>
Table<Vo, Rec> groupNoticeTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(content),      QKT_TEXT(district),  QKT_TEXT(id),   QKT_TEXT(noticeTime),
               QKT_TEXT(positionName), QKT_TEXT(accountId), QKT_TEXT(relId)};
    t.ints = {QKT_NUM(recruitNum, 0)};
    return t;
}

TEST(SocialConvert, ChatGroupsAndTheirNotices)
{
    // A fresh group allows 200 members; an answer without the number says 0.
    ChatGroupRecord fresh;
    EXPECT_EQ(fresh.maxusers, 200);
    ChatGroupRecord withMembers;
    withMembers.members.resize(2);
    const auto groups = expectToRecord(groupTable<ChatService::ns3__ChatGroupVo>(),
                                       ChatService::convertChatGroupVoToRecord, "group", withMembers);
    EXPECT_EQ(groups.full.members.size(), 2u) << "the member list is the call's";
    EXPECT_EQ(groups.absent.maxusers, 0);

    GroupNoticeRecord kept;
    kept.userInfoVo.name = "sender";
    const auto notices = expectToRecord(groupNoticeTable<ChatService::ns3__GroupNoticeVo>(),
                                        ChatService::convertGroupNoticeVoToRecord, "gn", kept);
    EXPECT_EQ(notices.full.userInfoVo.name, "sender");
}

template <class Vo, class Rec = ShareFriendResumeRecord>
Table<Vo, Rec> shareTable()
{
    Table<Vo, Rec> t;
    t.texts = {
        QKT_TEXT(content),          QKT_TEXT(msgId),         QKT_TEXT(readFlag),   QKT_TEXT(relId), QKT_TEXT(resIds),
        QKT_TEXT(shareAccountName), QKT_TEXT(shareNickName), QKT_TEXT(shareTime),  QKT_TEXT(title), QKT_TEXT(viewTime),
        QKT_TEXT(msgKind),          QKT_TEXT(positionName),  QKT_TEXT(companyName)};
    t.ints = {QKT_NUM(resNum, 0), QKT_NUM(relTotal, 0)};
    return t;
}

TEST(SocialConvert, ShareMessagesKeepTheSharersPicturePath)
{
    using Message = ShareResumeService::ns14__ShareFriendResumeRecordVo;
    ShareFriendResumeRecord kept;
    kept.photo = "/local/head/m1";
    Answer a;
    Message* withPicture = a.make<Message>();
    unsigned char bytes[] = {1, 2, 3};
    withPicture->photo = a.make<ShareResumeService::xsd__base64Binary>();
    withPicture->photo->__ptr = bytes;
    withPicture->photo->__size = 3;
    const auto out = expectToRecord(shareTable<Message>(), ShareResumeService::convertShareFriendResumeRecordVoToRecord,
                                    "share", kept);
    ShareFriendResumeRecord converted = kept;
    ShareResumeService::convertShareFriendResumeRecordVoToRecord(converted, withPicture);
    for (const ShareFriendResumeRecord* r : {&out.full, &out.absent, &std::as_const(converted)})
        EXPECT_EQ(r->photo, "/local/head/m1");
}

template <class Vo, class Rec = ApplicantLogRecord>
Table<Vo, Rec> logTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(arId),       QKT_TEXT(candidateFlag), QKT_TEXT(description), QKT_TEXT(applicantStatus),
               QKT_TEXT(createTime), QKT_TEXT(operator_)};
    return t;
}

template <class Vo, class Rec = ResumeStatusRecord>
Table<Vo, Rec> statusTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(relId),         QKT_TEXT(hrId),   QKT_TEXT(positionName), QKT_TEXT(recruitStatus),
               QKT_TEXT(applicantTime), QKT_TEXT(hrName), QKT_TEXT(description)};
    return t;
}

template <class Vo, class Rec = AbilityModelRecord>
Table<Vo, Rec> modelTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(modelId), QKT_TEXT(modelName), QKT_TEXT(companyId), QKT_TEXT(positionId), QKT_TEXT(detail)};
    return t;
}

TEST(RecruitmentConvert, LogsStatesAndModels)
{
    // The position of a history entry is filled by the talent pool's call.
    using Log = TalentpoolService::ns11__ApplicantLogVo;
    ApplicantLogRecord kept;
    kept.position = "kept";
    Log withPosition;
    withPosition.position = const_cast<char*>("other");
    const auto logs = expectToRecord(logTable<Log>(), TalentpoolService::convertApplicantLogVoToRecord, "log", kept);
    ApplicantLogRecord converted = kept;
    TalentpoolService::convertApplicantLogVoToRecord(converted, &withPosition);
    for (const ApplicantLogRecord* r : {&logs.full, &logs.absent, &std::as_const(converted)})
        EXPECT_EQ(r->position, "kept");
    expectToRecord(logTable<SampleService::ns20__ApplicantLogVo>(),
                   convertApplicantLogVoToRecord<SampleService::ns20__ApplicantLogVo>, "log");

    expectToRecord(logTable<ApplicantResumeService::ns13__ApplicantLogVo>(),
                   ApplicantResumeService::convertApplicantLogVoToRecord, "log");
    expectToRecord(statusTable<ApplicantResumeService::ns13__ResumeStatusVo>(),
                   ApplicantResumeService::convertResumeStatusVoToRecord, "status");
    expectToRecord(modelTable<VdManagerService::ns3__AbilityModelVo>(), VdManagerService::convertAbilityModelVoToRecord,
                   "model");
}

} // namespace
