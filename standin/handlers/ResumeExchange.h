#pragma once
// Resumes of the platform's pool that an HR user exchanged (bought with
// resource points): their contact details become visible to that user.
// The exchange of the user information service also files the resumes in
// a talent-pool catalogue or makes them candidates of a position. Table
// resume_exchange (sql/94_resume_pages.sql).

#include <QString>
#include <QStringList>

#include "standin/HandlerSupport.h"
#include "standin/handlers/RecruitSupport.h"

namespace qk::standin::exchange {

/// Resource points one exchanged resume costs.
constexpr int kPointsPerResume = 1;
/// The platform's answer when the points run out (the client knows it).
inline QString noPointsText()
{
    return QStringLiteral("资源点不足!请及时充值...");
}

/// The points that exchanging these resumes costs the user (resumes it
/// sees already cost nothing).
inline int pointsNeeded(const QString& hrId, const QStringList& resumeIds)
{
    int points = 0;
    for (const QString& id : resumeIds) {
        if (mayUseResume(hrId, id) && !seesResumeContacts(hrId, id))
            points += kPointsPerResume;
    }
    return points;
}

inline int pointsOf(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT credits FROM account WHERE hr_user_id = ? AND del_flag = '0'"), {hrId})
        .toInt();
}

/// Records the exchange and takes its points (nothing for a resume the
/// user already sees); the charge is a line of the user's transactions.
inline bool recordExchange(const QString& hrId, const QString& resumeId)
{
    if (seesResumeContacts(hrId, resumeId))
        return true;
    const QString name = scalar(QStringLiteral("SELECT name FROM resume WHERE id = ?"), {resumeId}).toString();
    return changed(QStringLiteral("INSERT INTO resume_exchange (hr_id, resume_id, exchange_time) VALUES (?, ?, ?)"),
                   {hrId, resumeId, now()})
               == 1
           && changed(QStringLiteral("UPDATE account SET credits = credits - ? WHERE hr_user_id = ? AND credits >= ?"),
                      {kPointsPerResume, hrId, kPointsPerResume})
                  == 1
           && changed(QStringLiteral("INSERT INTO transaction_detail (id, hr_user_id, change_credits, remark, "
                                     "trade_time, trade_way) VALUES (?, ?, ?, ?, ?, '3')"),
                      {newId(), hrId, -kPointsPerResume,
                       name.isEmpty() ? QStringLiteral("交换简历") : QStringLiteral("交换简历：%1").arg(name), now()})
                  == 1;
}

/// Files the resume in the user's talent-pool catalogue (as the other
/// services that fill the pool do; the synchronisation turns the row into
/// a pool relation).
inline bool keepInPool(const QString& hrId, const QString& catalogId, const QString& resumeId)
{
    return changed(
               QStringLiteral("INSERT INTO catalog_resume (catalog_id, resume_id, owner_id, create_time) "
                              "VALUES (?, ?, ?, ?) ON CONFLICT (catalog_id, resume_id) DO UPDATE SET del_flag = '0'"),
               {catalogId, resumeId, hrId, now()})
           == 1;
}

} // namespace qk::standin::exchange
