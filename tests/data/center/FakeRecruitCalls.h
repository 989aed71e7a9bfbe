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
#include "data/center/PositionCalls.h"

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
    QVector<PositionRecord> templates;   // answered by getPositionTemplates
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
