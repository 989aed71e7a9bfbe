// Stand-in work-bench service: whom a recruiter's talent pool is shared
// with (sql/51_workbench.sql). The users are the accounts and the group
// members the stand-in knows.

#include <QRegularExpression>
#include <QStringList>

#include "WorkBenchServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(WorkBenchService::WorkBenchServiceSoap11BindingService, WorkBenchService::serviceDescription,
                   "/services/WorkBenchService.WorkBenchServiceHttpSoap11Endpoint/")

namespace WorkBenchService {
namespace {

using namespace qk::standin;

/// A user's display name: the account's real name, else the name the
/// group knows; invalid for an unknown user.
QVariant nameOfUser(const QString& hrId)
{
    const QVariant name = scalar(
        QStringLiteral("SELECT real_name FROM account WHERE hr_user_id = ? AND del_flag = '0'"), {hrId});
    if (name.isValid())
        return name;
    return scalar(QStringLiteral("SELECT member_name FROM group_member WHERE member_id = ? AND del_flag = '0'"),
                  {hrId});
}

} // namespace

int WorkBenchServiceSoap11BindingService::findShareTalentPool(_ns1__findShareTalentPool* req,
                                                              _ns1__findShareTalentPoolResponse& resp)
{
    const QString owner = toQString(req ? req->hrId : nullptr);
    if (owner.isEmpty() || !mayActFor(this, owner))
        return SOAP_OK;
    std::vector<ns2__UserInfoVo*> users;
    QSqlQuery q(database());
    if (runQuery(
            q, QStringLiteral("SELECT user_id FROM talent_pool_share WHERE owner_id = ? ORDER BY create_time, user_id"),
            {owner}))
        while (q.next()) {
            const QString id = q.value(0).toString();
            auto* u = soap_new_ns2__UserInfoVo(this);
            u->id = dup(this, id);
            u->name = dupOrNull(this, nameOfUser(id));
            const QString company = companyOfHr(id);
            if (!company.isEmpty())
                u->companyName = dupOrNull(this,
                                           scalar(QStringLiteral("SELECT name FROM company WHERE id = ?"), {company}));
            users.push_back(u);
        }
    resp.__sizereturn_ = fillArray(this, users, &resp.return_);
    return SOAP_OK;
}

// Replaces the list of users that may see the owner's pool; every id must
// be a user the stand-in knows (an empty list withdraws every share).
int WorkBenchServiceSoap11BindingService::shareTalentPool(_ns1__shareTalentPool* req,
                                                          _ns1__shareTalentPoolResponse& resp)
{
    resp.return_ = value(this, false);
    const QString owner = toQString(req ? req->hrId : nullptr);
    if (owner.isEmpty() || !mayActFor(this, owner))
        return SOAP_OK;
    QStringList ids;
    for (QString id : toQString(req->canAccessIds).split(QRegularExpression(QStringLiteral("[;,]")))) {
        id = id.trimmed();
        if (id.isEmpty() || ids.contains(id) || id == owner)
            continue;
        if (!nameOfUser(id).isValid())
            return SOAP_OK;
        ids << id;
    }
    *resp.return_ = inTransaction([&] {
        changed(QStringLiteral("DELETE FROM talent_pool_share WHERE owner_id = ?"), {owner});
        for (const QString& id : ids)
            changed(QStringLiteral("INSERT INTO talent_pool_share (owner_id, user_id, create_time) VALUES (?, ?, ?)"),
                    {owner, id, now()});
        return true;
    });
    return SOAP_OK;
}

} // namespace WorkBenchService
