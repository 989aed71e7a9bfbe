/*
 * Fetches one contact's record and turns it into the nested text the page draws. setAccountId has
 * to come before pageLoaded or loadData, because the fetch starts from the id held in
 * friendRecord. The fetched record then replaces friendRecord, from which profileText builds the
 * page text and checkResume later takes the resume id.
 */
#include "pages/social/Obj_FriendInfo.h"

#include "convert/ColleagueName.h"

#include "pages/resumes/DetailDialogs.h"
#include "app/framework/FormatStr.h"
#include "app/framework/PageText.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/social/SocialText.h"

using qk::toQString;

const Obj_FriendInfo::Contract Obj_FriendInfo::contract;

Obj_FriendInfo::Obj_FriendInfo() : Obj_Base(contract, nullptr) {}

void Obj_FriendInfo::setAccountId(const QString& accountId)
{
    // Only the id changes here; friendInfo still belongs to the earlier contact until loadData
    // resets it.
    friendRecord.accountId = accountId.toUtf8().toStdString();
}

void Obj_FriendInfo::pageLoaded()
{
    loadData(0);
}

namespace {

} // namespace

// Builds two levels of text: an outer profile with the fields common to both kinds of contact, and
// a part whose fields depend on the kind. The part is formatted first and then placed in the
// profile under "jobseeker" or "userinfo".
QString Obj_FriendInfo::profileText(const FriendRecord& contact)
{
    DataCenterOpt* dc = DataCenterOpt::instance();
    const FriendInfoRecord& info = contact.friendInfo;
    // The filled job seeker id alone decides the kind. The heading, accountType, the fields of the
    // part and the part's key all follow from it, so they cannot disagree with one another.
    const bool jobSeeker = !info.jobSeekerVo.id.empty();
    FormatStr_ListLine profile;
    profile.addField(QStringLiteral("id"), contact.accountId, true);
    // The heading is the person's name on file, never the nickname.
    profile.addField(QStringLiteral("nickname"),
                     jobSeeker && !info.jobSeekerVo.name.empty() ? info.jobSeekerVo.name : qk::colleagueName(info),
                     true);
    profile.addField(QStringLiteral("accountType"), jobSeeker ? "3" : "2", true);

    FormatStr_ListLine part;
    if (jobSeeker) {
        const JobSeekerRecord& js = info.jobSeekerVo;
        const EducationalExperienceRecord& edu = info.educationalExperienceVo;
        part.addField(QStringLiteral("name"), js.name, true);
        // Any value other than "1", an empty one included, shows as 女.
        part.addField(QStringLiteral("gender"), js.gender == "1" ? QStringLiteral("男") : QStringLiteral("女"), true);
        part.addField(QStringLiteral("age"), yearsUntilNow(toQString(js.birthday)), true);
        part.addField(QStringLiteral("birthplace"),
                      dc->getCodeName(CodeDistrict, toQString(js.householdRegistrationIn)), true);
        part.addField(QStringLiteral("workyear"), dc->getCodeNames(CodeWorkYears, toQString(info.worklong)), true);
        part.addField(QStringLiteral("education"), dc->getCodeName(CodeEducation, toQString(edu.education)), true);
        part.addField(QStringLiteral("school"), dc->getCodeName(CodeSchool, toQString(edu.schoolName)), true);
        part.addField(QStringLiteral("major"), dc->getCodeName(CodeMajor, toQString(edu.professional)), true);
        part.addField(QStringLiteral("resident"), dc->getCodeName(CodeDistrict, toQString(js.nowAddress)), true);
        part.addField(QStringLiteral("company"), info.comName, true);
    } else {
        part.addField(QStringLiteral("name"), info.userInfoVo.name, true);
        part.addField(QStringLiteral("logo"), social::companyLogo(info.companyLogo), true);
        part.addField(QStringLiteral("companyName"), info.comName, true);
        part.addField(QStringLiteral("nature"), dc->getCodeNames(CodeCompanyNature, toQString(info.nature)), true);
        part.addField(QStringLiteral("scale"), dc->getCodeNames(CodeCompanyScale, toQString(info.scale)), true);
        part.addField(QStringLiteral("industry"), dc->getCodeName(CodeIndustry, toQString(info.industry)), true);
        part.addField(QStringLiteral("address"), dc->getCodeName(CodeDistrict, toQString(info.companyAddress)), true);
    }
    part.format();
    // A job seeker's picture lies on the file server, a recruiter's locally.
    profile.addField(QStringLiteral("photo"), social::profilePortrait(info), true);
    profile.addField(QStringLiteral("isFriend"), info.isFriend ? "1" : "0", true);
    // part.text is the finished result of part.format(), so it is added with false where the
    // single values above use true. Adding it before that call would miss the formatted text.
    profile.addField(jobSeeker ? QStringLiteral("jobseeker") : QStringLiteral("userinfo"), part.text, false);
    profile.format();
    return profile.text;
}

void Obj_FriendInfo::loadData(int)
{
    // A fresh record for every fetch: a failed one must not show the
    // previous contact under the new id.
    friendRecord.friendInfo = FriendInfoRecord();
    startLoad(
        friendRecord,
        [](FriendRecord& r) {
            const QString id = qk::toQString(r.accountId);
            // The card on file is the second source in two cases: the call failed, or it succeeded
            // but left accountId empty. The call must stay on the left of the ||, because it fills
            // the record that the right side tests.
            if (DataCenterOpt::instance()->findFriendInfoById(id, r.friendInfo) != 0 || r.friendInfo.accountId.empty())
                social::seekerCardOnFile(id, r.friendInfo);
        },
        [this](FriendRecord& r) {
            friendRecord = r;
            // The page is called whatever the two sources gave. With a record still empty,
            // jobSeekerVo.id is empty too, so the page gets the recruiter form with accountType
            // "2" under the requested id.
            callPage(contract.setUserInfo, {profileText(friendRecord)});
        });
}

void Obj_FriendInfo::checkResume(QString)
{
    ResumeRecord resume;
    // Only the id is filled in; the other fields of the resume keep their defaults. The id comes
    // from the last record loadData stored, so the slot depends on a finished load.
    resume.id = friendRecord.friendInfo.resId;
    showResumeDetail(resume);
}

void Obj_FriendInfo::addFriend(QString)
{
    // The profile only shows the contact; adding is the search dialog's.
}
