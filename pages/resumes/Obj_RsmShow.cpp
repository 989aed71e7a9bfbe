#include "pages/resumes/Obj_RsmShow.h"

#include "app/framework/AppContext.h"
#include "app/framework/DesktopOpen.h"
#include "app/framework/FileActions.h"
#include "app/framework/FormatStr.h"
#include "app/framework/HtmlWidgetModel.h"
#include "app/framework/PageText.h"
#include "app/widgets/MsgBox.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/QtText.h"
#include "convert/RecordText.h"
#include "data/SharedHelpers.h"
#include "data/center/DataCenterOpt.h"
#include "data/localdb/CodeItem.h"
#include "pages/account/Obj_BuyRsmCfg.h"
#include "pages/account/Obj_NormalNotify.h"
#include "pages/common/Obj_Normal.h"
#include "pages/common/Offline.h"
#include "pages/sharing/Obj_ShareDialogs.h"
#include "pages/common/Obj_OutOfView_dlg.h"
#include "pages/positions/Obj_InterviewNotify.h"
#include "pages/positions/Obj_PosSel.h"
#include "pages/positions/Obj_RecruitStatus.h"
#include "pages/positions/Obj_Retransmission.h"
#include "pages/resumes/ResumeActions.h"
#include "pages/common/ResumeRows.h"
#include "pages/social/SocialText.h"

#include <QUrl>
#include <QVariant>

using qk::toQString;

namespace {

DataCenterOpt& center()
{
    return *DataCenterOpt::instance();
}

// Code names of a ";" list; the raw text when it has no name at all.
QString names(CodeKind kind, const std::string& codes)
{
    return center().getCodeNames(kind, toQString(codes));
}
QString namesOrRaw(CodeKind kind, const std::string& codes)
{
    const QString n = names(kind, codes);
    return n.isEmpty() ? toQString(codes) : n;
}

// Each part of a ";" list by its code's name, else as it stands; every
// part ends in ";" as the expectation lists do.
QString namedParts(CodeKind kind, const std::string& text)
{
    QString out;
    for (const QString& part : toQString(text).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString trimmed = part.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString n = center().getCodeName(kind, trimmed);
        out += (n.isEmpty() ? trimmed : n) + QLatin1Char(';');
    }
    return out;
}

// A level kept by its code or by its name (as a row's summary may keep it):
// the code's name, else the word itself; a bare unknown code shows nothing.
QString nameOrWord(CodeKind kind, const std::string& value)
{
    const QString n = names(kind, value);
    if (!n.isEmpty())
        return n;
    const QString word = toQString(value).trimmed();
    bool number = false;
    word.toLongLong(&number);
    return number ? QString() : word;
}

QString pair(int kind, const std::string& value)
{
    QString out;
    joinPair(out, QString::number(kind), toQString(value));
    return out;
}

// Carriage returns as line breaks of the page, line feeds dropped.
QString cleaned(const std::string& text)
{
    QString out = toQString(text);
    out.replace(QLatin1Char('\r'), QStringLiteral("<br/>"));
    out.remove(QLatin1Char('\n'));
    return out;
}

QString period(const std::string& from, const std::string& to)
{
    // Without a start the period is unknown: nothing rather than a bare "至今".
    if (from.empty())
        return QString();
    QString out;
    toDateRangeText(out, toQString(from), toQString(to));
    return out;
}

bool isMedia(const AppendixRecord& a)
{
    return a.appendixType == "5" || a.appendixType == "8";
}

// A file of the file server as the page may show it: fetched into the
// application folder over FTP; "" when it cannot be had.
QString localPicture(const std::string& relative)
{
    return fetchServerFileUrl(toFileServerPath(toQString(relative)));
}

const char* const kStepCalls[][3] = {
    {"-1", "showApplicantResumeDiv", "应聘"}, {"0", "showCandidateDiv", "候选人"},
    {"10", "showFristInterviewDiv", "初试"},  {"11", "showSecondInterviewDiv", "复试"},
    {"91", "showInjobDiv", "入职"},           {"90", "showOutInterviewDiv", "淘汰"},
};


// An evaluation is signed as its author is named everywhere else: the real
// name on file for the account that signed it; the user's own, unsigned,
// by the user's name.
std::string evaluationAuthor(const CommentResumeRecord& c)
{
    const std::string named = qk::colleagueNameOf(std::string(), std::string(), std::string(), c.author);
    if (!named.empty())
        return named;
    const LoginUserRecord* user = center().loginUserRecord();
    if (user && !c.hrId.empty() && c.hrId == user->user.userInfoVo.id)
        return qk::colleagueName(user->user.userInfoVo);
    return std::string();
}

} // namespace

const Obj_RsmShow::Contract Obj_RsmShow::contract;

Obj_RsmShow::Obj_RsmShow() : Obj_Base(contract, nullptr) {}

void Obj_RsmShow::pageLoaded()
{
    m_pageReady = true;
    // The resume as the platform has it, whether its contact is visible
    // (decided on the record as handed over), the positions it applied to
    // and the balance shown in the header.
    struct DetailRun
    {
        ResumeRecord resume;
        QString positionId;
        bool bought = false;
        QVector<CookieRecord> cookies;
        QVector<ResumeStatusRecord> positions; // out
        double credits = 0;                    // out
    };
    DetailRun run;
    run.resume = resume;
    run.positionId = toQString(position.id);
    run.bought = bought || !position.id.empty();
    run.cookies = ResumeActions::siteCookies(resume.webFrom);
    startLoad(
        std::move(run),
        [](DetailRun& r) {
            DataCenterOpt& dc = center();
            const QString id = toQString(r.resume.id);
            if (!r.bought) {
                r.bought = dc.findTalentPoolResume(id);
                if (!r.bought)
                    r.bought = ResumeActions::isOutsideResume(r.resume) && ResumeActions::contactVisible(r.resume);
            }
            dc.saveResumeReadFlag(id);
            ResumeRecord fetched;
            if (dc.getResumeDetail(id, r.positionId, toQString(r.resume.webFrom), toQString(r.resume.suffix), r.cookies,
                                   fetched)
                == ResultOk)
                r.resume = fetched;
            else if (dc.getLoginMode() != LoginModeOnline)
                r.resume.commentResumeVos = dc.keptEvaluations(id); // as last read online
            if (r.bought)
                dc.findResumeStatus(id, r.positions);
            r.credits = dc.getUserCredits();
        },
        [this](DetailRun& r) {
            resume = std::move(r.resume);
            bought = r.bought;
            recruitPositions = std::move(r.positions);
            credits = r.credits;
            buttonFlags |= 0x1 | 0x2 | 0x4 | 0x10;
            if (!bought)
                buttonFlags |= 0x8;
            callPage(contract.isShowBought, {bought ? QStringLiteral("1") : QStringLiteral("0")});
            if (!resume.accountId.empty())
                buttonFlags |= 0x20;
            m_fetched = true;
            if (!resume.id.empty())
                loadData(0);
        });
}

void Obj_RsmShow::pageShown()
{
    // A modal window is shown while its page is still loading: the page is
    // filled once it has loaded and the resume has come (pageLoaded's load),
    // and again each time it is shown after that.
    if (!m_pageReady || !m_fetched || loading())
        return;
    if (!resume.id.empty())
        loadData(0);
}

void Obj_RsmShow::showStatusBlock()
{
    if (!position.id.empty() && !statusCode.isEmpty()) {
        for (const auto& step : kStepCalls) {
            if (statusCode == QLatin1String(step[0])) {
                callPageNamed(QLatin1String(step[1]), {QString::fromUtf8(step[2])});
                break;
            }
        }
        return;
    }
    auto bit = [this](unsigned b) { return (buttonFlags & b) ? QStringLiteral("1") : QStringLiteral("0"); };
    callPage(contract.setFirstBlock, {QString::number(credits, 'f', 2), bit(0x1), bit(0x2), bit(0x4), bit(0x10),
                                      bit(0x8), bought ? QStringLiteral("0") : QStringLiteral("1"), bit(0x20)});
}

void Obj_RsmShow::showRecruitPositions()
{
    callPage(contract.clearRecruitPosition);
    for (int i = 0; i < recruitPositions.size(); ++i) {
        const ResumeStatusRecord& r = recruitPositions.at(i);
        callPage(contract.setRecruitPosition,
                 {toQString(r.positionName), names(CodeRecruitStatus, r.recruitStatus), toQString(r.applicantTime),
                  toQString(r.hrName), toQString(r.description), QString::number(i)});
    }
}

void Obj_RsmShow::refreshRecruitPositions()
{
    struct PositionsRun
    {
        QString resumeId;
        QVector<ResumeStatusRecord> positions; // out
    };
    startLoad(
        PositionsRun{toQString(resume.id), {}},
        [](PositionsRun& r) { center().findResumeStatus(r.resumeId, r.positions); },
        [this](PositionsRun& r) {
            recruitPositions = std::move(r.positions);
            showRecruitPositions();
        });
}

void Obj_RsmShow::appendEvaluation(const CommentResumeRecord& c)
{
    callPage(contract.setEvaluation, {toQString(c.content), toQString(evaluationAuthor(c)),
                                      toQString(c.commentTime).left(10), toQString(c.id)});
}

void Obj_RsmShow::loadData(int)
{
    const JobSeekerRecord& js = resume.jobSeekerVo;
    showStatusBlock();
    if (bought)
        showRecruitPositions();
    if (js.mobilePhone.empty() && ResumeActions::isOutsideResume(resume))
        callPage(contract.setBtnStyle, {QStringLiteral("0"), QStringLiteral("0")});

    const QString hidden = QStringLiteral("购买可见");
    callPage(contract.setBasicInfo1,
             {QStringLiteral("2"), toQString(resume.resumeNo), toQString(js.name), toGenderText(toQString(js.gender)),
              toQString(js.birthday), QString::number(js.high, 'f', 0) + QStringLiteral("cm"),
              namesOrRaw(CodeDistrict, js.nowAddress), namesOrRaw(CodeDistrict, js.householdRegistrationIn),
              nameOrWord(CodeEducation, resume.educationalExperienceVo.education),
              names(CodeWorkYears, resume.workLong)});
    QString email = toQString(js.email);
    email.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    QString photo;
    if (!resume.photoPath.empty())
        photo = localPicture(resume.photoPath);
    if (photo.isEmpty())
        photo = QStringLiteral("../downloads/default/hr_head.png");
    callPage(contract.setBasicInfo2, {names(CodeMarriage, js.married), names(CodePolitics, js.politicalIdentity),
                                      bought ? toQString(js.certNo) : hidden,
                                      bought ? toQString(js.mobilePhone) : hidden, bought ? email : hidden,
                                      toQString(js.address), toQString(js.homepage), photo, toQString(resume.webFrom)});

    // Expectations.
    QString locations, industries, professions;
    for (const ExpectLocationsRecord& e : resume.expectLocations) {
        if (e.expectLocations.empty())
            continue;
        const QString n = center().getCodeName(CodeDistrict, toQString(e.expectLocations));
        locations += (n.isEmpty() ? toQString(e.expectLocations) : n) + QLatin1Char(';');
    }
    for (const ExpectIndustryRecord& e : resume.expectIndustrys) {
        if (e.expectIndustry.empty())
            continue;
        industries += e.industryKind == -1 ? toQString(e.expectIndustry)
                                           : center().getCodeName(CodeIndustry, pair(e.industryKind, e.expectIndustry));
        if (!industries.isEmpty())
            industries += QLatin1Char(';');
    }
    for (const ExpectProfessionalRecord& e : resume.expectProfessionals) {
        if (e.expectProfessional.empty())
            continue;
        professions += e.professionalKind == -1
                           ? toQString(e.expectProfessional)
                           : center().getCodeName(CodePosition, pair(e.professionalKind, e.expectProfessional));
        if (!professions.isEmpty())
            professions += QLatin1Char(';');
    }
    // A resume kept without its expectation lists still carries them as the
    // summary texts its row and its printout show.
    if (locations.isEmpty())
        locations = namedParts(CodeDistrict, resume.workLocations);
    if (industries.isEmpty())
        industries = namedParts(CodeIndustry, resume.hopeIndustry);
    if (professions.isEmpty())
        professions = namedParts(CodePosition, resume.hopeProfessional);
    callPage(contract.expectIntent,
             {namesOrRaw(CodeWorkKind, resume.workKind), locations, industries, professions,
              names(CodeSalary, resume.salaryExpectations), names(CodeArrivalTime, resume.dutyTime)});
    callPage(contract.setSelfEvlation, {cleaned(resume.selfEvaluation)});

    int n = 0;
    for (const WorkExperienceRecord& w : resume.workExperiences) {
        QString company = w.industryKind == -1
                              ? toQString(w.ofIndustry)
                              : names(CodeIndustry, qk::toStdString(pair(w.industryKind, w.ofIndustry)));
        const QString scale = names(CodeCompanyScale, w.scale);
        if (!scale.isEmpty())
            company += QLatin1Char('|') + scale;
        const QString nature = names(CodeCompanyNature, w.companyNature);
        if (!nature.isEmpty())
            company += QLatin1Char('|') + nature;
        QString positionText = center().getCodeName(CodePosition, pair(w.positionKind, w.position));
        if (positionText.isEmpty())
            positionText = toQString(w.position);
        QString salary = QStringLiteral("保密");
        if (w.isSecrecy != "1") {
            const QString s = QString::number(w.monthlySalary, 'g', 6);
            if (s != QLatin1String("0"))
                salary = s;
        }
        callPage(contract.setWorklongExperience,
                 {QString::number(++n), period(w.startDate, w.endDate), toQString(w.companyName), company, positionText,
                  salary, toQString(w.workDesc)});
    }
    n = 0;
    for (const ProjectExperienceRecord& p : resume.projectExperiences)
        callPage(contract.setProjectExperience,
                 {QString::number(++n), period(p.startDate, p.endDate), toQString(p.projectName),
                  toQString(p.softSetting), toQString(p.hardwareSetting), toQString(p.developTool),
                  cleaned(p.projectDesc), cleaned(p.projectResponsibilities)});
    n = 0;
    for (const EducationalExperienceRecord& e : resume.educationalExperiences)
        callPage(contract.setEducationExperience,
                 {QString::number(++n), period(e.startDate, e.endDate), namesOrRaw(CodeSchool, e.schoolName),
                  namesOrRaw(CodeMajor, e.professional), nameOrWord(CodeEducation, e.education),
                  toQString(e.professionalDesc)});
    n = 0;
    for (const TrainExperienceRecord& t : resume.trainExperiences) {
        ++n;
        if (t.isShow == "0")
            continue;
        callPage(contract.setTrainingExperience,
                 {QString::number(n), period(t.startDate, t.endDate), toQString(t.trainingOrganization),
                  toQString(t.trainingCourse), toQString(t.getCert), toQString(t.detailDesc)});
    }
    for (const LanguageSkillRecord& l : resume.languageSkills)
        callPage(contract.setLanguageAbility,
                 {names(CodeLanguage, l.languageKind), names(CodeLanguageLevel, l.proficiency)});
    for (const SkillRecord& s : resume.skills) {
        QString category, skill;
        if (s.skillKind == -1 || s.skillKind == 0) {
            category = skill = toQString(s.skillName);
        } else if (center().findCode(QString::number(s.skillKind), toQString(s.skillName), category, skill)
                   != ResultOk) {
            category.clear();
            skill.clear();
        }
        callPage(contract.setItTechnology,
                 {category, skill, QStringLiteral("%1个月").arg(s.usedMonth), names(CodeLanguageLevel, s.proficiency)});
    }
    for (const CertificateRecord& c : resume.certificates) {
        QString key;
        joinPair(key, toQString(c.certKind), toQString(c.certName));
        QString name = center().getCodeNames(CodeKeyName, key);
        if (name == key)
            name = toQString(c.certName);
        QString picture;
        if (!c.localPath.empty())
            picture = toLocalFileUrl(center().getTransferSourcePath(toQString(c.localPath)));
        if (picture.isEmpty())
            picture = QStringLiteral("../downloads/default/cert.png");
        callPage(contract.setLicsence, {name, toQString(c.getDate).left(10), toQString(c.certDesc), picture});
    }
    for (const ResumeHistoryRecord& h : resume.historyRecords)
        callPage(contract.setHistoryRecord,
                 {toQString(h.text4), toQString(h.text5), toQString(h.text7), toQString(h.text8)});

    if (bought) {
        callPage(contract.showEvaluation);
        for (const CommentResumeRecord& c : resume.commentResumeVos)
            appendEvaluation(c);
    }
    if (resume.isShareResume == "1")
        showComments();

    if (!resume.appendixVos.empty()) {
        int counter = 0;
        for (const AppendixRecord& a : resume.appendixVos) {
            if (!isMedia(a))
                continue;
            const QString label = (a.appendixType == "5" ? QStringLiteral("视频 %1 (%2)")
                                                         : QStringLiteral("音频 %1 (%2)"))
                                      .arg(toQString(a.owner), toQString(a.author));
            callPage(contract.setMedia, {QString::number(++counter), label, toQString(a.author)});
        }
        callPage(contract.setMediaEnd);
    }
    for (const AppendixRecord& a : resume.resumeImages) {
        if (a.appendixType == "10")
            callPage(contract.setPictureResume, {toQString(a.owner), localPicture(a.url)});
    }
}

void Obj_RsmShow::showComments()
{
    commentTotal = int(resume.netCommentVos.size());
    commentTotalPages = (commentTotal + commentPageSize - 1) / commentPageSize;
    const int start = (commentPageNo - 1) * commentPageSize;
    const int end = qMin(commentPageNo * commentPageSize, commentTotal);
    FormatStr_List list;
    for (int i = start; i >= 0 && i < end; ++i) {
        const NetCommentRecord& c = resume.netCommentVos.at(size_t(i));
        FormatStr_ListLine row;
        row.addField(QStringLiteral("author"), c.author, true);
        row.addField(QStringLiteral("content"), c.content, true);
        row.addField(QStringLiteral("isTruth"), c.isTruth, true);
        row.addField(QStringLiteral("comment"), c.comment, true);
        row.addField(QStringLiteral("photo"), QStringLiteral("images/other/icon_img_002.png"), true);
        row.addField(QStringLiteral("commentTime"), c.commentTime, true);
        row.format();
        list.rows << row.text;
    }
    list.total = commentTotal;
    list.pageSize = commentPageSize;
    list.pageNo = commentPageNo;
    list.totalPages = commentTotalPages;
    list.format();
    callPage(contract.setCommentRecordData, {list.text});
}

void Obj_RsmShow::goToPage(QString p1)
{
    commentPageNo = p1.toInt();
    showComments();
}

void Obj_RsmShow::ThreadRunEnd()
{
    callPage(contract.setTopComment);
}

// --- actions --------------------------------------------------------------------

void Obj_RsmShow::playMedia(QString p1)
{
    const int wanted = p1.toInt();
    int counter = 0;
    for (const AppendixRecord& a : resume.appendixVos) {
        if (!isMedia(a) || ++counter != wanted)
            continue;
        // The player gets a local copy fetched over FTP, never an address.
        const QString remote = mapServerPathToLocal(toFileServerPath(toQString(a.url_)));
        if (remote.isEmpty())
            return;
        struct MediaRun
        {
            QString remote;
            int kind = 1;
            QString local;   // out
            int result = -1; // out
        };
        startAction(
            MediaRun{remote, a.appendixType == "5" ? 1 : 2, {}, -1},
            [](MediaRun& r) { r.result = center().downloadFile(r.remote, r.local, TransferServerFile, nullptr); },
            [](MediaRun& r, const QString&) {
                if (r.result == ResultOk)
                    ::playMedia(r.kind, r.local);
            });
        return;
    }
}

namespace {
// One file of the file server fetched into the download folder.
struct FetchRun
{
    QString remote;
    QString local;   // out
    int result = -1; // out
};
} // namespace

void Obj_RsmShow::sendEmail()
{
    desktop::openMail(plainText(toQString(resume.jobSeekerVo.email)), QString(), QString());
}

void Obj_RsmShow::shareRsm()
{
    if (refusedOffline(QStringLiteral("分享简历")))
        return;
    PageDialog<Obj_ShareRsm> dialog;
    auto* share = dialog.page();
    if (!share)
        return;
    share->setInputs({toQString(resume.id)});
    dialog.execPage();
}

void Obj_RsmShow::viewResource()
{
    if (resume.filePath.empty()) {
        MsgBox::showTip(QStringLiteral("无源文件!"));
        return;
    }
    // The file's name is the server's word: only a document that landed in
    // the download folder is opened.
    startAction(
        FetchRun{fromRecordTextToQString(resume.filePath), {}, -1},
        [](FetchRun& r) { r.result = center().downloadFile(r.remote, r.local, TransferResumeFile, nullptr); },
        [](FetchRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("源文件下载失败!"));
                return;
            }
            desktop::openDocument(r.local);
        });
}

void Obj_RsmShow::deleteResume()
{
    if (MsgBox::askYesNo(QStringLiteral("确定删除此份简历吗?")) != 1)
        return;
    struct DeleteRun
    {
        bool applicant = false;
        QString positionId, resumeId;
        int result = -1; // out
    };
    startAction(
        DeleteRun{statusCode == QLatin1String("-1"), toQString(position.id), toQString(resume.id), -1},
        [](DeleteRun& r) {
            r.result = r.applicant ? center().deleteApplicantResume(r.positionId, r.resumeId)
                                   : center().deletePositionCandidate(r.positionId, r.resumeId);
        },
        [this](DeleteRun& r, const QString& error) {
            if (r.result != ResultOk) {
                MsgBox::showTip(error.isEmpty() ? QStringLiteral("删除失败!") : error);
                return;
            }
            MsgBox::showSuccess(QStringLiteral("删除成功!"));
            resultFlag = 1;
            close();
        });
}

void Obj_RsmShow::showRecruitStatus(QString p1)
{
    const int i = p1.toInt();
    if (i < 0 || i >= recruitPositions.size())
        return;
    PageDialog<Obj_RecruitStatus> dialog;
    auto* status = dialog.page();
    if (!status)
        return;
    const QString relId = qk::toQString(recruitPositions.at(i).relId);
    ResumeRecord shown = resume;
    shown.recruitmentStatus = recruitPositions.at(i).recruitStatus;
    status->setInputs({shown, relId, !relId.isEmpty()});
    dialog.execPage();
    // A stage set in the dialog shows here too: in the list of positions,
    // and in the header when it is this window's position.
    if (status->candidate().recruitmentStatus == shown.recruitmentStatus)
        return;
    if (!relId.isEmpty() && relId == toQString(position.id))
        stepTaken(toQString(status->candidate().recruitmentStatus));
    else
        refreshRecruitPositions();
}

void Obj_RsmShow::sendNotice()
{
    if (refusedOffline(QStringLiteral("发送通知")))
        return;
    PageDialog<Obj_NormalNotify> dialog;
    auto* notice = dialog.page();
    if (!notice)
        return;
    notice->setInputs({{resume}});
    dialog.execPage();
}

void Obj_RsmShow::sendToPosition(bool interview)
{
    if (refusedOffline(interview ? QStringLiteral("发送面试通知") : QStringLiteral("转发简历")))
        return;
    PositionRecord target;
    if (!position.id.empty()) {
        target = position;
    } else {
        PageDialog<Obj_PosSel> picker;
        auto* choice = picker.page();
        if (!choice)
            return;
        Obj_PosSel::Inputs mode;
        mode.selectMode = 2;
        choice->setInputs(mode);
        picker.execPage();
        const PositionRecord chosen = choice->results().position;
        if (!chosen.id.empty())
            target = chosen;
    }
    if (target.id.empty())
        return;
    if (interview) {
        PageDialog<Obj_InterviewNotify> dialog;
        auto* notice = dialog.page();
        if (!notice)
            return;
        notice->setInputs({target, {resume}, !position.id.empty()});
        dialog.execPage();
        refreshRecruitPositions();
        return;
    }
    PageDialog<Obj_Retransmission> dialog;
    auto* forward = dialog.page();
    if (!forward)
        return;
    // Opened from a position's applicant: sent as that position's applicant.
    forward->setInputs({{resume}, target, !position.id.empty()});
    dialog.execPage();
}

void Obj_RsmShow::forwardResume()
{
    sendToPosition(false);
}

void Obj_RsmShow::interviewNotice()
{
    sendToPosition(true);
}

void Obj_RsmShow::chatWithSeeker()
{
    // The chat shows the person as the resume does, also where the chat
    // service has no card of the account.
    FriendInfoRecord card;
    card.accountId = resume.accountId;
    card.jobSeekerVo = resume.jobSeekerVo;
    card.jobSeekerVo.id = resume.accountId;
    card.educationalExperienceVo = highestEducation(resume);
    card.worklong = resume.workLong;
    card.resId = resume.id;
    social::keepSeekerCard(card);
    emit socialAction(7, QStringList{toQString(resume.accountId)});
}

void Obj_RsmShow::onlineChat()
{
    if (resume.accountId.empty())
        return;
    if (bought) {
        chatWithSeeker();
        return;
    }
    if (center().getPersonalConfig(QStringLiteral("isShowBuyDlg")) == QLatin1String("0")) {
        saveToPool(false, true);
        return;
    }
    PageDialog<Obj_BuyRsmCfg> dialog;
    auto* page = dialog.page();
    if (!page)
        return;
    dialog.execPage();
    // The buy confirmation's answers: whether to go on, and whether to ask
    // again next time.
    const bool confirmed = page->results().answered;
    const QString showBuyDialog = page->results().showAgain;
    center().setPersonalConfig(QStringLiteral("isShowBuyDlg"), showBuyDialog);
    // The dialog named the price: it is not asked again.
    if (confirmed)
        saveToPool(true, true);
}

void Obj_RsmShow::saveToPool(bool priceConfirmed, bool chatAfter)
{
    ResumeActions::PoolSave run;
    if (!ResumeActions::askPoolSave(QVector<ResumeRecord>{resume}, true, priceConfirmed, run))
        return;
    startAction(std::move(run), &ResumeActions::runPoolSave,
                [this, chatAfter](ResumeActions::PoolSave& r, const QString& error) {
                    if (ResumeActions::reportPoolSave(r, error, this, true) && chatAfter)
                        chatWithSeeker();
                });
}

void Obj_RsmShow::printResume()
{
    struct PrintRun
    {
        ResumeRecord resume;
        QVector<QString> files; // out
        int result = -1;        // out
    };
    startAction(
        PrintRun{resume, {}, -1},
        [](PrintRun& r) { r.result = center().getPrintDocument(QVector<ResumeRecord>{r.resume}, r.files); },
        [](PrintRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("网络不稳定,请稍后重试!"));
                return;
            }
            if (!r.files.isEmpty())
                printFile(r.files.first());
        });
}

void Obj_RsmShow::saveEvaluation(QString p1, QString p2, QString p3, QString p4, QString p5, QString p6, QString p7,
                                 QString p8, QString p9)
{
    if (refusedOffline(QStringLiteral("保存评价")))
        return;
    if (p1.isEmpty()) {
        MsgBox::showTip(QStringLiteral("请输入评价内容!"));
        return;
    }
    CommentResumeRecord c = resume.commentResumeVo;
    c.resId = resume.id;
    c.content = toRecordText(p1);
    c.attitude = toRecordText(p2);
    c.languageAbility = toRecordText(p3);
    c.leadership = toRecordText(p4);
    c.problemSolvingAbility = toRecordText(p5);
    c.professionalKnowledge = toRecordText(p6);
    c.interest = toRecordText(p7);
    c.challenging = toRecordText(p8);
    c.responsibility = toRecordText(p9);
    struct EvaluationRun
    {
        CommentResumeRecord comment; // in, and out as saved (id, author)
        int result = -1;             // out
    };
    startAction(
        EvaluationRun{c, -1}, [](EvaluationRun& r) { r.result = center().saveCommentResume(r.comment); },
        [this](EvaluationRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(QStringLiteral("保存失败!"));
                return;
            }
            CommentResumeRecord& saved = r.comment;
            saved.commentTime = qk::toStdString(currentDateTimeString());
            resume.commentResumeVo = saved;
            // The list holds record text, as a fetched resume would.
            resume.commentResumeVos.push_back(saved);
            appendEvaluation(saved);
            MsgBox::showSuccess(QStringLiteral("保存成功!"));
        });
}

namespace {

// Why the platform refused a step, from the stage it has on file now
// (`known`: the stage could be read; `current`: "" when the resume is no
// longer at the position).
QString stepRefusal(const QString& wanted, bool known, const QString& current)
{
    if (!known)
        return QStringLiteral("设置失败：网络不稳定，请稍后重试。");
    if (current.isEmpty())
        return QStringLiteral("设置失败：该简历已不在这个职位的应聘者中。");
    QString now = current, asked = wanted;
    for (const auto& step : kStepCalls) {
        if (current == QLatin1String(step[0]))
            now = QString::fromUtf8(step[2]);
        if (wanted == QLatin1String(step[0]))
            asked = QString::fromUtf8(step[2]);
    }
    if (current == QLatin1String("91") || current == QLatin1String("90"))
        return QStringLiteral("设置失败：该简历在这个职位已是“%1”，不能再设为“%2”；如需更改，请先回退。")
            .arg(now, asked);
    return QStringLiteral("设置失败：该简历在这个职位现在是“%1”，平台没有接受“%2”，请稍后重试。").arg(now, asked);
}

} // namespace

void Obj_RsmShow::setStep(const QString& code, const QString& reason)
{
    struct StepRun
    {
        QString positionId, resumeId, reason, code;
        int result = -1;    // out
        bool known = false; // out, after a refusal: the stage on file now
        QString current;
    };
    startAction(
        StepRun{toQString(position.id), toQString(resume.id), reason, code, -1, false, QString()},
        [](StepRun& r) {
            r.result = center().setRecruitStatus(r.positionId, r.resumeId, r.reason, r.code);
            if (r.result == ResultOk)
                return;
            QVector<ResumeStatusRecord> stages;
            r.known = center().findResumeStatus(r.resumeId, stages) == ResultOk;
            for (const ResumeStatusRecord& s : qAsConst(stages))
                if (toQString(s.relId) == r.positionId)
                    r.current = toQString(s.recruitStatus);
        },
        [this](StepRun& r, const QString&) {
            if (r.result != ResultOk) {
                MsgBox::showTip(stepRefusal(r.code, r.known, r.current));
                // The window shows the stage as it is, and the steps it allows.
                if (r.known && !r.current.isEmpty() && r.current != statusCode)
                    stepTaken(r.current);
                return;
            }
            stepTaken(r.code);
            MsgBox::showSuccess(QStringLiteral("设置成功!"));
        });
}

void Obj_RsmShow::stepTaken(const QString& code)
{
    // Every part of the window that shows the stage shows the new one, and
    // the opener's list is reloaded when the window closes.
    statusCode = code;
    resultFlag = 1;
    showStatusBlock();
    refreshRecruitPositions();
}

void Obj_RsmShow::fristInterview()
{
    setStep(QStringLiteral("10"), QString());
}

void Obj_RsmShow::secondInterview()
{
    setStep(QStringLiteral("11"), QString());
}

void Obj_RsmShow::injob()
{
    setStep(QStringLiteral("91"), QString());
}

void Obj_RsmShow::outInterview()
{
    PageDialog<Obj_OutOfView_dlg> dialog;
    QString reason;
    if (auto* out = dialog.page()) {
        dialog.execPage();
        reason = out->results().reason;
    }
    if (reason.isEmpty())
        return;
    setStep(QStringLiteral("90"), reason);
}

void Obj_RsmShow::backRecruit()
{
    struct BackRun
    {
        QString positionId, resumeId;
        QStringList codes; // out
        int result = -1;   // out
    };
    startAction(
        BackRun{toQString(position.id), toQString(resume.id), {}, -1},
        [](BackRun& r) { r.result = center().updateBackRecruitStatus(r.positionId, r.resumeId, r.codes); },
        [this](BackRun& r, const QString&) {
            if (r.result != ResultOk || r.codes.size() != 1) {
                MsgBox::showTip(QStringLiteral("回退失败!"));
                return;
            }
            stepTaken(r.codes.first());
            MsgBox::showSuccess(QStringLiteral("回退成功!"));
        });
}

// --- the shared resume actions -----------------------------------------------

void Obj_RsmShow::setCandicate()
{
    ResumeActions::setCandicate(QVector<ResumeRecord>{resume}, true);
}

void Obj_RsmShow::saveTalentlog()
{
    saveToPool(false, false);
}

void Obj_RsmShow::saveFavorites()
{
    ResumeActions::FavouriteSave run;
    if (!ResumeActions::askFavouriteSave(QVector<ResumeRecord>{resume}, run))
        return;
    startAction(std::move(run), &ResumeActions::runFavouriteSave,
                [this](ResumeActions::FavouriteSave& r, const QString& error) {
                    ResumeActions::reportFavouriteSave(r, error, this);
                });
}
