#pragma once
// Scripted call groups of the recruitment services: each function notes
// its name and the texts it was given ("name(a,b)") and answers `ok`;
// lists are filled from the canned fields below only when ok.

#include <QMutex>
#include <QStringList>

#include "convert/OtherRecords.h"
#include "convert/PositionRecords.h"
#include "convert/SearchRecords.h"
#include "convert/SocialRecords.h"
#include "convert/AccountRecords.h"
#include "data/center/ApplicantResumeCalls.h"
#include "data/center/InterviewMessageCalls.h"
#include "data/center/PositionCalls.h"
#include "data/center/PrintCalls.h"

struct CallRecorder
{
    QStringList log;
    QMutex lock;
    bool ok = true;

    // Notes the call with its texts and answers `ok`.
    template <class... Texts>
    bool note(const char* name, const Texts&... texts)
    {
        QStringList args;
        (args << ... << QString::fromStdString(texts));
        QMutexLocker l(&lock);
        log << QString::fromLatin1(name) + QLatin1Char('(') + args.join(QLatin1Char(',')) + QLatin1Char(')');
        return ok;
    }
    int count(const char* name)
    {
        QMutexLocker l(&lock);
        int n = 0;
        for (const QString& entry : log)
            n += entry.startsWith(QString::fromLatin1(name) + QLatin1Char('('));
        return n;
    }
};

struct FakePositionCalls : PositionCalls, CallRecorder
{
    PositionRecord sentPosition;
    QVector<CookieRecord> sentCookies;
    SearcherRecord sentSearcher;
    SearcherQueryParam sentPage;
    QVector<PositionRecord> templates; // answered by getPositionTemplates
    std::string catalogAnswer = "默认目录";

    bool releasePosition(const std::string& c, const std::string& ids) override { return note("release", c, ids); }
    bool pausePosition(const std::string& c, const std::string& ids) override { return note("pause", c, ids); }
    bool endPosition(const std::string& c, const std::string& ids) override { return note("end", c, ids); }
    bool restorePosition(const std::string& c, const std::string& ids) override { return note("restore", c, ids); }
    bool refreshPosition(const std::string& c, const std::string& ids, const QVector<CookieRecord>& cookies,
                         const std::string& mac) override
    {
        sentCookies = cookies;
        return note("refresh", c, ids, mac);
    }
    bool deletePosition(const std::string& c, const std::string& ids) override { return note("delete", c, ids); }
    bool reReleasePosition(const std::string& ids, const PositionRecord& p, bool flag) override
    {
        sentPosition = p;
        return note("reRelease", ids, p.hrId, std::string(flag ? "true" : "false"));
    }
    bool savePosition(PositionRecord& p, const std::string& type, const QVector<CookieRecord>& cookies,
                      QVector<PosAndMsgRecord>& results) override
    {
        sentPosition = p;
        sentCookies = cookies;
        results.clear();
        if (ok) {
            p.id = "p-new";
            results.append(PosAndMsgRecord());
        }
        return note("save", p.hrId, p.positionStatus, type);
    }
    bool findPosition(const std::string& id, PositionRecord& p) override
    {
        if (ok)
            p.positionName = "found";
        return note("find", id);
    }
    bool addPopularity(const std::string& id) override { return note("addPopularity", id); }
    bool getPositionTemplates(const SearcherRecord& s, SearcherQueryParam& page, QVector<PositionRecord>& out) override
    {
        sentSearcher = s;
        sentPage = page;
        if (ok)
            out += templates;
        return note("templates", s.hrId);
    }
    bool saveOrUpdatePositionTemplate(const PositionRecord& t) override { return note("saveTemplate", t.hrId); }
    bool deletePositionTemplate(const std::string& c, const std::string& id) override
    {
        return note("deleteTemplate", c, id);
    }
    bool getInterviewInformTemplatesByHrId(const std::string& owner, const std::string& type,
                                           QVector<InterviewInformTemplateRecord>&) override
    {
        return note("noticeTemplates", owner, type);
    }
    bool saveOrUpdateInterviewInformTemplate(const InterviewInformTemplateRecord& t) override
    {
        return note("saveNoticeTemplate", t.hrId);
    }
    bool deleteInterviewInformTemplate(const std::string& id) override { return note("deleteNoticeTemplate", id); }
    bool getContactPersons(const std::string& hrId, SearcherQueryParam&, QVector<ContactPersonRecord>&) override
    {
        return note("contacts", hrId);
    }
    bool saveOrUpdate(const ContactPersonRecord& c) override { return note("saveContact", c.hrId); }
    bool delContactPerson(const std::string& id) override { return note("deleteContact", id); }
    bool getPositionWelfare(const std::string& p, const std::string& c, QVector<LabelRecord>&) override
    {
        return note("welfare", p, c);
    }
    bool saveAutoImportPositionResumeCatalog(const std::string& user, const std::string& catalog,
                                             const QVector<PositionRecord>&) override
    {
        return note("saveAutoImport", user, catalog);
    }
    bool getAutoImportPositionResumeCatalogVo(const std::string& user, std::string& catalog,
                                              QVector<PositionRecord>&) override
    {
        if (ok)
            catalog = catalogAnswer;
        return note("autoImport", user);
    }
    bool findTopicVoByPosId(const std::string& id, QVector<TopicRecord>&) override { return note("topics", id); }
};

struct FakeApplicantCalls : ApplicantResumeCalls, CallRecorder
{
    int counterAnswer = 7;                   // every counter, when ok
    QVector<ExchangeResumeRecord> deletions; // answered by both deletions
    std::string backAnswer = "0";            // answered by updateBackRecruitStatus
    std::string letterAnswer = "<p>letter</p>";
    SearcherRecord sentSearcher;
    SearcherConditionRecord sentCondition;
    NoticeRecord sentNotice;

    bool searchPositionResumes(const std::string& p, const SearcherConditionRecord& c, SearcherQueryParam&,
                               QVector<ResumeRecord>&, bool search) override
    {
        sentCondition = c;
        return note("applicants", p, c.hrId, std::string(search ? "search" : "list"));
    }
    bool searchCandidateResumes(const std::string& p, const std::string& s, const SearcherConditionRecord& c,
                                SearcherQueryParam&, QVector<ResumeRecord>&, bool) override
    {
        sentCondition = c;
        return note("candidates", p, s, c.hrId);
    }
    bool getPositionResume(const std::string& tor, const std::string& rel, const std::string& res,
                           ResumeRecord&) override
    {
        return note("positionResume", tor, rel, res);
    }
    bool getPositionCandicateFile(const std::string& p, const std::string& s, const SearcherConditionRecord&,
                                  const SearcherQueryParam&, const std::string& file) override
    {
        return note("candidateFile", p, s, file);
    }
    bool getPendingInterviewResumeVos(const std::string& hr, const std::string& d,
                                      QVector<InterviewResumeRecord>&) override
    {
        return note("pendingInterviews", hr, d);
    }
    bool getInterviewResumeVos(const std::string& hr, const std::string& d, QVector<InterviewResumeRecord>&) override
    {
        return note("interviews", hr, d);
    }
    bool importPositinResume(const std::string& rel, const std::string& path, ImportJobRecord&) override
    {
        return note("import", rel, path);
    }
    bool setToARPositionCandidate(const std::string& hr, const std::string& rel, const std::string& res) override
    {
        return note("candidate", hr, rel, res);
    }
    bool deletePositionCandidate(const std::string& rel, const std::string& ids,
                                 QVector<ExchangeResumeRecord>& out) override
    {
        if (ok)
            out += deletions;
        return note("deleteCandidate", rel, ids);
    }
    bool deleteApplicantResume(const std::string& rel, const std::string& ids,
                               QVector<ExchangeResumeRecord>& out) override
    {
        if (ok)
            out += deletions;
        return note("deleteApplicant", rel, ids);
    }
    bool transmitResumes(const std::string& rel, const std::string& ids, const std::string& emails) override
    {
        return note("transmit", rel, ids, emails);
    }
    bool transmitTheResumes(const std::string& hr, const std::string& rel, const std::string& res,
                            const std::string& emails) override
    {
        return note("transmitThe", hr, rel, res, emails);
    }
    bool setRecruitStatus(const std::string& hr, const std::string& rel, const std::string& res,
                          const std::string& reason, const std::string& s) override
    {
        return note("status", hr, rel, res, reason, s);
    }
    bool updateBackRecruitStatus(const std::string& rel, const std::string& res, std::string& answer) override
    {
        if (ok)
            answer = backAnswer;
        return note("back", rel, res);
    }
    bool findResumeStatus(const std::string& hr, const std::string& res, QVector<ResumeStatusRecord>&) override
    {
        return note("findStatus", hr, res);
    }
    bool getApplicantLog(const std::string& rel, const std::string& res, QVector<ApplicantLogRecord>&) override
    {
        return note("log", rel, res);
    }
    bool setInterviewNum(const std::string& hr, int n) override
    {
        return note("setInterviewNum", hr, std::to_string(n));
    }
    int counter(const char* name, const std::string& hr, int absent) { return note(name, hr) ? counterAnswer : absent; }
    int getInterviewNum(const std::string& hr) override { return counter("interviewNum", hr, 1); }
    int getReleasePositionCount(const std::string& hr) override { return counter("released", hr, 0); }
    int getPausePositionCount(const std::string& hr) override { return counter("paused", hr, 0); }
    int getExpiredPositionCount(const std::string& hr) override { return counter("expired", hr, 0); }
    int getNewApplicantResumesCount(const std::string& hr) override { return counter("newApplicants", hr, 0); }
    bool getPositionStaticsCount(const std::string& hr, PositionRecord& out) override
    {
        if (ok)
            out.interviewNums = 4;
        return note("statistics", hr);
    }
    bool getPositionListInfos(const SearcherRecord& s, SearcherQueryParam&, const std::string& state,
                              QVector<PositionRecord>&) override
    {
        sentSearcher = s;
        return note("positions", s.hrId, state);
    }
    bool getRecruitStatistic(const SearcherRecord& s, SearcherQueryParam&, QVector<PositionRecord>&) override
    {
        return note("recruitStatistic", s.hrId);
    }
    bool getRecruitStatisticFile(const SearcherRecord& s, const std::string& file) override
    {
        return note("statisticFile", s.hrId, file);
    }
    bool searchFriendPositions(const std::string& hr, const std::string& key, const std::string& from,
                               const std::string& to, QVector<FriendPositionRecord>&) override
    {
        return note("friendPositions", hr, key, from, to);
    }
    bool sendInterviewInform(const std::string& hr, const std::string& rel, const std::string& res,
                             const NoticeRecord& n) override
    {
        sentNotice = n;
        return note("interviewInform", hr, rel, res);
    }
    bool sendTheInterviewInform(const std::string& hr, const std::string& rel, const std::string& res,
                                const NoticeRecord&) override
    {
        return note("theInterviewInform", hr, rel, res);
    }
    bool sendInJobInform(const std::string& hr, const std::string& rel, const std::string& res,
                         const NoticeRecord&) override
    {
        return note("inJobInform", hr, rel, res);
    }
    bool interviewLetter(const std::string& hr, const std::string& rel, const NoticeRecord&,
                         std::string& letter) override
    {
        if (ok)
            letter = letterAnswer;
        return note("interviewLetter", hr, rel);
    }
    bool injobLetter(const std::string& hr, const std::string& rel, const NoticeRecord&, std::string& letter) override
    {
        if (ok)
            letter = letterAnswer;
        return note("injobLetter", hr, rel);
    }
    bool sendNotice(const std::string& hr, const std::string& res, const std::string& type, const std::string& title,
                    const std::string& content) override
    {
        return note("notice", hr, res, type, title, content);
    }
};

struct FakeInterviewMessageCalls : InterviewMessageCalls, CallRecorder
{
    bool saveInterviewMessage(const InterviewMessageRecord& m) override { return note("interviewMessage", m.id); }
};

struct FakePrintCalls : PrintCalls, CallRecorder
{
    bool getPrintDocument(const std::string& ids, QVector<QString>& paths, bool* answered, bool* = nullptr) override
    {
        if (ok)
            paths.append(QStringLiteral("/app/downloads/temp/doc.PDF"));
        if (answered)
            *answered = ok || answersWithoutDocument;
        return note("print", ids);
    }
    bool answersWithoutDocument = false;
};
