#pragma once
#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/center/DataCenterCalls.h"

#include <QMutex>
#include <QStringList>

#include <map>

// A scripted call layer: each function answers from the fields below and
// records that it was called.
struct FakeCalls : DataCenterCalls
{
    QStringList calls; // names of the functions called, in order
    QMutex lock;
    void note(const char* name)
    {
        QMutexLocker l(&lock);
        calls << QString::fromLatin1(name);
    }
    int count(const char* name)
    {
        QMutexLocker l(&lock);
        return calls.count(QString::fromLatin1(name));
    }

    bool configUp = true;
    bool getHrClientSystemConfig() override
    {
        note("getHrClientSystemConfig");
        return configUp;
    }

    // Login: the account the server holds and the code it answers.
    UserRecord account;
    int loginCode = 0;
    QString loginMessage;
    QString loginName, loginPassword;
    bool accountLoginUser(const QString& userName, const QString& password, const QString&, const QString&,
                          const ClientInfoRecord&, UserRecord& user, QString& message, int& code) override
    {
        note("accountLoginUser");
        loginName = userName;
        loginPassword = password;
        if (loginCode == 2) {
            message = QString::fromUtf8("网络不稳定!");
            code = 2;
            return false;
        }
        user = account;
        code = loginCode;
        message = loginCode == 0   ? loginMessage
                  : loginCode == 4 ? QString::fromUtf8("账号未激活!")
                                   : QString::fromUtf8("账号或密码错误!");
        return loginCode == 0;
    }
    SoapExceptionRecord registerAnswer;
    bool registerReached = true;
    UserRecord registered;
    bool accountRegisterUser(const UserRecord& user, SoapExceptionRecord& answer) override
    {
        note("accountRegisterUser");
        registered = user;
        if (!registerReached)
            return false;
        answer = registerAnswer;
        return answer.errorNumber == "0";
    }
    QString activationId, activationEmail;
    // The mail's request went and no answer came.
    bool activationUnanswered = false;
    bool accountSendActivateEmail(const QString& accountId, const QString& email) override
    {
        note("accountSendActivateEmail");
        activationId = accountId;
        activationEmail = email;
        unanswered = activationUnanswered;
        return !activationUnanswered;
    }
    bool unanswered = false; // of the last call that says so
    bool lastCallUnanswered() const override { return unanswered; }
    bool accountFindUserByEmail(const QString&, const QString&, bool& found) override
    {
        note("accountFindUserByEmail");
        found = false;
        return true;
    }
    bool modifyOk = true;
    QString modifyOldPassword;
    bool accountModifyPassword(const UserRecord& user, const QString&) override
    {
        note("accountModifyPassword");
        modifyOldPassword = QString::fromStdString(user.password);
        return modifyOk;
    }

    QString takeOfficeId = "tor-1";
    bool userInfoGetNewestTakeOfficeRecord(const QString&, QString& out) override
    {
        note("getNewestTakeOfficeRecord");
        if (takeOfficeId.isEmpty())
            return false;
        out = takeOfficeId;
        return true;
    }
    QString groupAdminId = "admin-hr";
    QString userInfoFindUserGroupAdminId(const QString&) override
    {
        note("findUserGroupAdminId");
        return groupAdminId;
    }
    bool countersUp = true;
    double credits = 0;
    int notices = 0;
    bool userInfoGetUserCredits(const QString&, double& out) override
    {
        note("getUserCredits");
        if (countersUp)
            out = credits;
        return countersUp;
    }
    bool userInfoGetSystemNoticeCount(const QString&, int& out) override
    {
        note("getSystemNoticeCount");
        if (countersUp)
            out = notices;
        return countersUp;
    }
    SoapExceptionRecord saveUserAnswer;
    bool userInfoSaveUser(const UserRecord&, SoapExceptionRecord& answer) override
    {
        note("saveUser");
        answer = saveUserAnswer;
        return answer.errorNumber == "0";
    }
    CompanyRecord company;
    bool userInfoGetLastOfficeCompany(const QString&, CompanyRecord& out) override
    {
        note("getLastOfficeCompany");
        out = company;
        return true;
    }
    bool userInfoGetCompanyLabelVo(CompanyRecord&) override
    {
        note("getCompanyLabelVo");
        return true;
    }
    CompanyRecord savedCompany;
    std::string savedCompanyId = "company-on-server"; // the id the server answers
    bool userInfoSaveLastCompany(const QString&, CompanyRecord& c) override
    {
        note("saveLastCompany");
        savedCompany = c;
        c.id = savedCompanyId;
        return true;
    }
    QString userInfoGetQkCompanyId(const CompanyRecord&) override
    {
        note("getQkCompanyId");
        return "qk-company";
    }

    // Friends' shares: the parameter sent and the outcomes answered.
    bool exchangeUp = true;
    ExcangeResumeParameterRecord exchangeSent;
    QString exchangeParentHrId;
    QVector<ExchangeResumeRecord> exchangeAnswer;
    bool userInfoExchangeShareResumes(const QString& parentHrId, const ExcangeResumeParameterRecord& parameter,
                                      const QVector<CookieRecord>&, QVector<ExchangeResumeRecord>& results) override
    {
        note("exchangeShareResumes");
        exchangeParentHrId = parentHrId;
        exchangeSent = parameter;
        if (exchangeUp)
            results += exchangeAnswer;
        return exchangeUp;
    }

    QString serverTime = "2030-01-02 03:04:05";
    bool syncGetServerCurrTime(QString& out) override
    {
        note("getServerCurrTime");
        if (serverTime.isEmpty())
            return false;
        out = serverTime;
        return true;
    }
    bool catalogsUp = true;
    QVector<TalentCatalogRecord> serverCatalogs;
    bool syncQueryCatalogs(const QString&, QVector<TalentCatalogRecord>& out) override
    {
        note("queryCatalogs");
        if (catalogsUp)
            out = serverCatalogs;
        return catalogsUp;
    }
    QVector<TalentCatalogRecord> sentCatalogs;
    bool catalogsTaken = true;
    bool syncUpdateCatalogs(const QVector<TalentCatalogRecord>& c) override
    {
        note("updateCatalogs");
        sentCatalogs = c;
        return catalogsTaken;
    }
    bool relationsUp = true;
    std::map<std::string, TalentCatalogPoolRecord> serverRelations;
    bool syncQueryResumeIds(const QString&, std::map<std::string, TalentCatalogPoolRecord>& out) override
    {
        note("queryResumeIds");
        if (relationsUp)
            out = serverRelations;
        return relationsUp;
    }
    // With digests, the relation list has a digest as the real call gives
    // one of the answer's bytes: equal lists, equal digests.
    bool digests = false;
    QByteArray relationsDigest() const
    {
        QByteArray all;
        for (const auto& entry : serverRelations) {
            const TalentCatalogPoolRecord& r = entry.second;
            for (const std::string* text : {&r.id, &r.resId, &r.tcId, &r.tpId, &r.irId, &r.lastModifyTime,
                                            &r.lastModifyBy, &r.lastModifyByName, &r.createTime})
                all += QByteArray::fromStdString(*text) + '\0';
            all += r.opFlag;
        }
        return all;
    }
    bool syncStreamResumeIds(const QString& owner, const std::function<void(TalentCatalogPoolRecord&)>& take,
                             QByteArray* digest) override
    {
        if (!DataCenterCalls::syncStreamResumeIds(owner, take, digest))
            return false;
        if (digest && digests)
            *digest = relationsDigest();
        return true;
    }
    bool syncResumeIdsDigest(const QString&, const QByteArray&, QByteArray& digest) override
    {
        note("resumeIdsDigest");
        if (!digests || !relationsUp)
            return false;
        digest = relationsDigest();
        return true;
    }
    QVector<TalentCatalogPoolRecord> sentRelations;
    bool relationsTaken = true;
    bool syncUpdateResumes(const QString&, const QVector<TalentCatalogPoolRecord>& r) override
    {
        note("updateResumes");
        sentRelations = r;
        return relationsTaken;
    }
    // Resumes answered per requested id (an answer may carry several).
    std::map<std::string, QVector<ResumeRecord>> serverResumes;
    QStringList failingResumeIds;
    QStringList requestedResumeIds;
    bool syncQueryResumeById(const QString&, const QStringList& ids, QVector<ResumeRecord>& out) override
    {
        note("queryResumeById");
        // Requests arrive from several threads at once.
        QMutexLocker l(&lock);
        requestedResumeIds += ids;
        for (const QString& id : ids) {
            if (failingResumeIds.contains(id))
                return false;
            auto it = serverResumes.find(id.toStdString());
            if (it != serverResumes.end())
                out += it->second;
        }
        return true;
    }
    // Completes found pool resumes: the recruitment state of each.
    QString recruitmentStatus;
    bool syncQueryHrResumeByTprIds(const QString&, QVector<ResumeRecord>& resumes) override
    {
        note("queryHrResumeByTprIds");
        for (ResumeRecord& r : resumes)
            r.recruitmentStatus = recruitmentStatus.toStdString();
        return true;
    }

    int headerClears = 0;
    void clearUserNameHeader() override { ++headerClears; }

    // The call groups a test fakes; null ones count as failed calls.
    TalentpoolCalls* talentpool = nullptr;
    CommentCalls* comment = nullptr;
    SearchResumeCalls* searchResume = nullptr;
    TalentpoolCalls* talentpoolCalls() override { return talentpool; }
    CommentCalls* commentCalls() override { return comment; }
    SearchResumeCalls* searchResumeCalls() override { return searchResume; }
    PushPositionsCalls* pushPositions = nullptr;
    PushPositionsCalls* pushPositionsCalls() override { return pushPositions; }
    PositionCalls* position = nullptr;
    ApplicantResumeCalls* applicant = nullptr;
    InterviewMessageCalls* interviewMessage = nullptr;
    PrintCalls* print = nullptr;
    PositionCalls* positionCalls() override { return position; }
    ApplicantResumeCalls* applicantResumeCalls() override { return applicant; }
    InterviewMessageCalls* interviewMessageCalls() override { return interviewMessage; }
    PrintCalls* printCalls() override { return print; }
    UserInfoCalls* userInfo = nullptr;
    ShareResumeCalls* shareResume = nullptr;
    WebBindResumeCalls* webBindResume = nullptr;
    WebLoginCalls* webLogin = nullptr;
    ChatCalls* chat = nullptr;
    UserInfoCalls* userInfoCalls() override { return userInfo; }
    ShareResumeCalls* shareResumeCalls() override { return shareResume; }
    WebBindResumeCalls* webBindResumeCalls() override { return webBindResume; }
    WebLoginCalls* webLoginCalls() override { return webLogin; }
    ChatCalls* chatCalls() override { return chat; }
    RewardCalls* reward = nullptr;
    PackageConsumeDetailCalls* package = nullptr;
    RewardCalls* rewardCalls() override { return reward; }
    PackageConsumeDetailCalls* packageConsumeDetailCalls() override { return package; }
};
