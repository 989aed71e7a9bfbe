#pragma once
// What the stand-in's sharing, favourites and chat handlers share beyond
// standin/HandlerSupport.h and standin/QueryText.h: id lists in one text,
// friendships, an HR user's social profile (picture, title), and resume,
// position and person answers filled from rows for whichever service's
// classes the caller makes.

#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>

#include "standin/HandlerSupport.h"
#include "standin/QueryText.h"

namespace qk::standin::social {

/// The ids of a list text ("a;b;" or "a,b"), trimmed, empty items left out.
inline QStringList idList(const QString& text)
{
    QStringList ids;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString id = part.trimmed();
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

/// Whether the two accounts (account.id) are live friends.
inline bool areFriends(const QString& accountId, const QString& friendAccountId)
{
    return !accountId.isEmpty()
           && exists(QStringLiteral("SELECT 1 FROM friend WHERE account_id = ? AND friend_account_id = ? "
                                    "AND del_flag = '0'"),
                     {accountId, friendAccountId});
}

/// Whether a live account has that account id.
inline bool isLiveAccount(const QString& accountId)
{
    return !accountId.isEmpty()
           && exists(QStringLiteral("SELECT 1 FROM account WHERE id = ? AND del_flag = '0'"), {accountId});
}

/// The head picture of an HR user (account.hr_user_id), empty when none.
inline QVariant photoOfHr(const QString& hrId)
{
    return scalar(QStringLiteral("SELECT photo FROM hr_social_profile WHERE hr_user_id = ?"), {hrId});
}

/// An HR resume answer from a row that starts with resumeRowColumns();
/// the parts are the service's own classes, made by the caller.
template <class Vo, class JobSeeker, class Education, class Work>
Vo* fillHrResume(struct soap* soap, Vo* vo, JobSeeker* js, Education* edu, Work* work, const QSqlQuery& q)
{
    fillResumeRow(soap, vo, js, q);
    edu->education = vo->maxEdu;
    edu->schoolName = dupOrNull(soap, q.value(9));
    work->companyName = dupOrNull(soap, q.value(11));
    vo->educationalExperienceVo = edu;
    vo->workExperienceVo = work;
    return vo;
}

/// Columns of position p for fillPosition, in its order.
inline const char* positionRowColumns()
{
    return "p.id, p.company_id, p.hr_id, p.name, p.kind, p.work_location, p.salary, p.head_count, p.education, "
           "p.work_long, p.description, p.state, p.release_time, p.end_time, p.create_time";
}
constexpr int kPositionRowColumnCount = 15;

/// A position answer from a row that starts at column `at` with
/// positionRowColumns().
template <class Position>
Position* fillPosition(struct soap* soap, Position* p, const QSqlQuery& q, int at = 0)
{
    p->id = p->posId = dupOrNull(soap, q.value(at + 0));
    p->hrId = dupOrNull(soap, q.value(at + 2));
    p->positionName = dupOrNull(soap, q.value(at + 3));
    splitCategory(soap, q.value(at + 4), p->positionKind, p->position);
    p->workLocations = dupOrNull(soap, q.value(at + 5));
    p->salaryRange = dupOrNull(soap, q.value(at + 6));
    p->recruitNum = intOrNull(soap, q.value(at + 7));
    p->requiredEducation = dupOrNull(soap, q.value(at + 8));
    p->workExperience = dupOrNull(soap, q.value(at + 9));
    p->positionDesc = dupOrNull(soap, q.value(at + 10));
    p->positionStatus = dupOrNull(soap, q.value(at + 11));
    p->releaseDate = p->startDate = dupOrNull(soap, q.value(at + 12));
    p->endDate = dupOrNull(soap, q.value(at + 13));
    p->createTime = dupOrNull(soap, q.value(at + 14));
    return p;
}

/// Columns of account a, company c and hr_social_profile s for
/// fillUserInfo, in its order.
inline const char* personRowColumns()
{
    return "a.id, a.account_name, a.hr_user_id, a.real_name, a.nick_name, a.gender, a.email, a.mobile_phone, "
           "a.credits, c.id, c.name, c.industry, s.photo, s.title, s.now_address";
}
/// The tables of personRowColumns() after FROM ...
inline QString personRowTables()
{
    return QStringLiteral("account a LEFT JOIN company c ON c.id = a.company_id "
                          "LEFT JOIN hr_social_profile s ON s.hr_user_id = a.hr_user_id");
}
/// ... or joined to other tables on the account id an expression gives.
inline QString personRowJoins(const QString& accountIdExpression)
{
    return QStringLiteral("JOIN account a ON a.id = %1 LEFT JOIN company c ON c.id = a.company_id "
                          "LEFT JOIN hr_social_profile s ON s.hr_user_id = a.hr_user_id")
        .arg(accountIdExpression);
}
constexpr int kPersonRowColumnCount = 15;

/// The user information of the person of a row that starts at column `at`
/// with personRowColumns(); makeBinary is the service's
/// soap_new_xsd__base64Binary.
template <class UserInfo, class Binary>
UserInfo* fillUserInfo(struct soap* soap, UserInfo* u, const QSqlQuery& q, Binary* (*makeBinary)(struct soap*, int),
                       int at = 0)
{
    u->accountId = dupOrNull(soap, q.value(at + 0));
    u->accountName = dupOrNull(soap, q.value(at + 1));
    u->id = dupOrNull(soap, q.value(at + 2));
    u->name = dupOrNull(soap, q.value(at + 3));
    u->nickname = dupOrNull(soap, q.value(at + 4));
    u->gender = dupOrNull(soap, q.value(at + 5));
    u->email = dupOrNull(soap, q.value(at + 6));
    u->mobilePhone = dupOrNull(soap, q.value(at + 7));
    u->credits = doubleOrNull(soap, q.value(at + 8));
    u->companyId = dupOrNull(soap, q.value(at + 9));
    u->companyName = dupOrNull(soap, q.value(at + 10));
    u->photo = bytesOrNull(soap, q.value(at + 12), makeBinary);
    u->nowAddress = dupOrNull(soap, q.value(at + 14));
    u->userType = soap_strdup(soap, "1");
    return u;
}

} // namespace qk::standin::social
