#pragma once
// The data center's way to a call group: null without a registered call
// layer or while the group is missing, which counts as a failed call.

#include "convert/AccountRecords.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "data/center/DataCenterCalls.h"
#include "data/center/DataCenterOpt.h"

#include <QStringList>
#include <QThread>
#include <QVector>

#include <chrono>
#include <functional>

#include <map>
#include <string>

template <class Group>
Group* callGroup(DataCenterCalls* calls, Group* (DataCenterCalls::*accessor)())
{
    return calls ? (calls->*accessor)() : nullptr;
}

// A status from a call's outcome: 0, or the method's value for a failed call.
inline int callStatus(bool ok, int failed)
{
    return ok ? 0 : failed;
}

// A failed write whose request went and got no answer is unknown
// (ResultUnanswered): it may still land. Any other failure is `failed`.
inline int unansweredOr(bool ok, const DataCenterCalls* calls, int failed)
{
    if (ok)
        return ResultOk;
    return calls && calls->lastCallUnanswered() ? ResultUnanswered : failed;
}

// The words for a write whose answer did not come: it may be done; the same
// again is done once.
inline QString unansweredWriteError()
{
    return QStringLiteral("平台没有应答，不知道是否已完成；请稍后查看，再做一次不会重复。");
}

// What reading the platform back after a write whose answer did not come
// found.
enum class ReadBack {
    Done,     // the platform shows the write done
    NotThere, // the platform shows the state from before the write
    NoAnswer  // the read got no answer either
};

// How long a write's own request is given to end on the platform before a
// read that found it not done is made once more: a platform that was
// stalled takes both requests when it goes on, and the read may end before
// the write it checks.
constexpr int kReadAgainMs = 3000;

// Settles a write whose answer did not come by reading the platform back:
// ResultOk once the read shows it done, else ResultUnanswered (unknown).
// A read that finds the state from before proves nothing while the write's
// request may still land: it is read again after the write had time to
// end, and a write that is still not there stays unknown, never failed.
// A write found done lets its key go (writer: the calls it went by, on this
// thread; null when it went on another), so that made again later it is
// done again; one not there keeps it, as its request may still land.
inline int settleUnansweredWrite(DataCenterCalls* writer, const std::function<ReadBack()>& read,
                                 int againAfterMs = kReadAgainMs)
{
    ReadBack found = read();
    if (found == ReadBack::NotThere) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(againAfterMs);
        while (std::chrono::steady_clock::now() < until && !QThread::currentThread()->isInterruptionRequested())
            QThread::msleep(50);
        found = read();
    }
    if (found != ReadBack::Done)
        return ResultUnanswered;
    if (writer)
        writer->forgetLastUnansweredWrite();
    return ResultOk;
}

template <class Group, class Call>
int DataCenterOpt::remoteOperation(Group* (DataCenterCalls::*accessor)(), int notAvailable, int failed, Call call) const
{
    UserRecord user;
    Group* group = callGroup(m_serviceCall, accessor);
    if (!userCopy(user, true))
        return notAvailable;
    return callStatus(group && call(*group, user), failed);
}

template <class Group, class Call>
int DataCenterOpt::remoteWrite(Group* (DataCenterCalls::*accessor)(), int notAvailable, int failed, Call call) const
{
    UserRecord user;
    Group* group = callGroup(m_serviceCall, accessor);
    if (!userCopy(user, true))
        return notAvailable;
    return unansweredOr(group && call(*group, user), m_serviceCall, failed);
}

// The identifiers of the logged-in user at the moment of one operation
// (DataCenterOpt::remoteUser), copied so that no lock is held across a call.
struct RemoteUser
{
    bool online = false;      // a user is logged in and the mode is online
    std::string hrId;         // the HR user id
    std::string takeOfficeId; // the newest take-office record (positions and company data)
    std::string dataOwnerId;  // under whom the account's data is kept
    std::string companyId;    // the user's company record
    UserRecord user;          // the whole user record
};

// Record ids as one request text, joined with ";" in list order, and as the
// local list that the pool updates match.
template <class Record>
std::string joinedIds(const QVector<Record>& records, std::string Record::*field, QStringList* local = nullptr)
{
    std::string joined;
    for (const Record& r : records) {
        if (!joined.empty() || &r != &records.front())
            joined += ';';
        joined += r.*field;
        if (local)
            local->append(QString::fromStdString(r.*field));
    }
    return joined;
}

// The per-resume outcomes of a batch operation as the pages show them: one
// item per answer in order, named after the resume sent under its id, the
// cause as the message ("失败" for a failure without one). Returns how many
// succeeded.
inline int appendOutcomes(const QVector<ExchangeResumeRecord>& answers,
                          const std::map<std::string, std::string>& namesById, QVector<OptResultItem>& out)
{
    int succeeded = 0;
    for (const ExchangeResumeRecord& answer : answers) {
        OptResultItem item;
        item.success = answer.status == "成功";
        const auto name = namesById.find(answer.resId);
        if (name != namesById.end())
            item.name = qk::toQString(name->second);
        item.message = qk::toQString(!item.success && answer.failureCause.empty() ? std::string("失败")
                                                                                  : answer.failureCause);
        succeeded += item.success ? 1 : 0;
        out.append(item);
    }
    return succeeded;
}

// The job seekers' names of the resumes sent, by resume id.
inline std::map<std::string, std::string> namesById(const QVector<ResumeRecord>& resumes)
{
    std::map<std::string, std::string> names;
    for (const ResumeRecord& r : resumes)
        names[r.id] = r.jobSeekerVo.name;
    return names;
}
