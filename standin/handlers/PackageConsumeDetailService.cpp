// Stand-in package consumption service (sql/91_package.sql): the three
// checks answer whether the HR user holds a live package of that kind with
// something left; taking the resumes of a received group-member message
// consumes one unit of the receiver's "vip_resume" package per resume, once.

#include "PackageConsumeDetailServiceServer.h"
#include "standin/HandlerSupport.h"

// Answers package questions and hands over the resumes attached to a member message. The three
// yes/no operations go through answerCheck, which checks the caller and then asks usablePackage
// for a package with something left. getPackageConsumeToResume uses the same helper, but only
// while the message has no taken_time. It collects the resumes first, because their number is the
// price, then writes the consumption records and the taken_time in one transaction, and builds the
// answer last. The taken_time is what separates a first request, which is charged, from a repeated
// one.
QK_STANDIN_SERVICE(PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingService,
                   PackageConsumeDetailService::serviceDescription,
                   "/hr/services/PackageConsumeDetailService.PackageConsumeDetailServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(PackageConsumeDetailService::PackageConsumeDetailServiceSoap11BindingService,
                   PackageConsumeDetailService::serviceDescription, "/hr/services/PackageConsumeDetailService")

namespace PackageConsumeDetailService {
namespace {

using namespace qk::standin;
using Service = PackageConsumeDetailServiceSoap11BindingService;

/// The live package of that kind in force now with the most left, and what
/// is left (-1: no limit); an empty id when there is none with anything left.
QString usablePackage(const QString& hrId, const char* kind, qint64* left)
{
    // What is left is computed on each call from quantity minus the recorded amounts, so no stored
    // balance has to be kept in step. With a quantity of 10 and seven records of amount 1,
    // left_over is 3. A package without a quantity sorts first, then the largest remainder, and
    // between equals the one that ends soonest.
    QSqlQuery q(database());
    const QString at = now();
    if (!runQuery(
            q,
            QStringLiteral("SELECT p.id, CASE WHEN p.quantity IS NULL THEN -1 ELSE p.quantity - "
                           "(SELECT coalesce(sum(c.amount), 0) FROM pkg_consume_record c WHERE c.package_id = p.id) "
                           "END AS left_over FROM pkg_service_package p "
                           "WHERE p.hr_user_id = ? AND p.kind = ? AND p.del_flag = '0' "
                           "AND p.start_time <= ? AND p.end_time >= ? "
                           "ORDER BY (p.quantity IS NULL) DESC, left_over DESC, p.end_time LIMIT 1"),
            {hrId, QLatin1String(kind), at, at})
        || !q.next())
        return QString();
    *left = q.value(1).toLongLong();
    // The caller's variable is set even when the answer is empty because nothing is left; it stays
    // untouched when no package was found, which is why callers start it at 0.
    return *left == 0 ? QString() : q.value(0).toString();
}

int answerCheck(Service* soap, const char* hrIdText, const char* kind, bool** out)
{
    const QString hrId = toQString(hrIdText);
    // The right to ask is checked before any package is looked up, so a refused caller gets a
    // fault and not a "no" that would tell something about the other user.
    if (!mayActFor(soap, hrId))
        return soap->soap_senderfault("Not your data", nullptr);
    qint64 left = 0;
    *out = value(soap, !usablePackage(hrId, kind, &left).isEmpty());
    return SOAP_OK;
}

/// A resume of the message in the print form the service carries.
ns5__ResumeVo* resumeOf(struct soap* soap, const QSqlRecord& r)
{
    auto* vo = soap_new_ns5__ResumeVo(soap);
    auto* js = soap_new_ns5__JobSeekerVo(soap);
    fillResumeHeadline(soap, r, vo, js);
    vo->id = dupOrNull(soap, r.value(QStringLiteral("id")));
    vo->jsId = dupOrNull(soap, r.value(QStringLiteral("js_id")));
    vo->hopeIndustry = dupOrNull(soap, r.value(QStringLiteral("hope_industry")));
    vo->sourceFrom = dupOrNull(soap, r.value(QStringLiteral("source_from")));
    vo->createTime = dupOrNull(soap, r.value(QStringLiteral("create_time")));
    vo->lastModifyTime = dupOrNull(soap, r.value(QStringLiteral("last_modify_time")));
    // The job seeker's id shares its text with the resume's jsId; both point to one copy, so a
    // change through one shows in the other.
    js->id = vo->jsId;
    return vo;
}

} // namespace

int Service::isExportExcelService(_ns1__isExportExcelService* req, _ns1__isExportExcelServiceResponse& resp)
{
    return answerCheck(this, req ? req->hrId : nullptr, "excel", &resp.return_);
}

int Service::isVipResumeService(_ns1__isVipResumeService* req, _ns1__isVipResumeServiceResponse& resp)
{
    return answerCheck(this, req ? req->hrId : nullptr, "vip_resume", &resp.return_);
}

int Service::isEvaluation(_ns1__isEvaluation* req, _ns1__isEvaluationResponse& resp)
{
    return answerCheck(this, req ? req->hrId : nullptr, "evaluation", &resp.return_);
}

// Without a message id there is nothing to hand out: an answer without a
// message. A message is taken once; later requests show it again without
// consuming more.
int Service::getPackageConsumeToResume(_ns1__getPackageConsumeToResume* req,
                                       _ns1__getPackageConsumeToResumeResponse& resp)
{
    const QString messageId = toQString(req ? req->receiveMessageId : nullptr);
    if (messageId.isEmpty())
        return SOAP_OK;
    QSqlQuery m(database());
    if (!runQuery(m,
                  QStringLiteral("SELECT id, sender_account_id, receiver_hr_id, title, content, taken_time "
                                 "FROM pkg_member_message WHERE id = ? AND del_flag = '0'"),
                  {messageId})
        || !m.next())
        return soap_senderfault("No such message", nullptr);
    const QString receiver = m.value(2).toString();
    if (!mayActFor(this, receiver))
        return soap_senderfault("Not your message", nullptr);

    // The join drops resumes deleted since the message was sent. They are neither handed out nor
    // counted in the price: five attached and one deleted makes four units.
    QSqlQuery r(database());
    runQuery(r,
             QStringLiteral("SELECT resume.*, mr.is_talent FROM pkg_member_message_resume mr JOIN resume ON "
                            "resume.id = mr.resume_id AND resume.del_flag = '0' WHERE mr.message_id = ? "
                            "ORDER BY mr.sort_no"),
             {messageId});
    std::vector<ns5__ResumeVo*> resumes;
    // Runs parallel to resumes: both get one entry per row, so entry i of isTalent in the answer
    // belongs to entry i of resumeVo.
    std::vector<char*> talent;
    while (r.next()) {
        resumes.push_back(resumeOf(this, r.record()));
        talent.push_back(dup(this, r.value(QStringLiteral("is_talent")).toString()));
    }

    // Column 5 is taken_time; when it is set the whole charge is skipped, and a receiver whose
    // package has run out since can still open the message.
    if (m.value(5).isNull()) {
        qint64 left = 0;
        const QString package = usablePackage(receiver, "vip_resume", &left);
        // The price must fit into a single package, as remainders of several are not added up.
        // With 3 left, four resumes are refused and three pass. The test for left >= 0 lets an
        // unlimited package (-1) through, which would otherwise count as less than any price.
        if (package.isEmpty() || (left >= 0 && left < qint64(resumes.size())))
            return soap_senderfault("Not enough left in the VIP resume package", nullptr);
        const bool charged = inTransaction([&] {
            const QString at = now();
            for (const ns5__ResumeVo* vo : resumes)
                changed(QStringLiteral("INSERT INTO pkg_consume_record (id, package_id, hr_user_id, resume_id, "
                                       "message_id, amount, consume_time) VALUES (?, ?, ?, ?, ?, 1, ?)"),
                        {newId(), package, receiver, toQString(vo->id), messageId, at});
            changed(QStringLiteral("UPDATE pkg_member_message SET taken_time = ? WHERE id = ?"), {at, messageId});
            return true;
        });
        if (!charged)
            return soap_receiverfault("The package could not be charged", nullptr);
    }

    auto* msg = soap_new_ns4__GroupMemberMessageVo(this);
    msg->id = dupOrNull(this, m.value(0));
    msg->accountId = dupOrNull(this, m.value(1));
    msg->title = dupOrNull(this, m.value(3));
    msg->content = dupOrNull(this, m.value(4));
    msg->__sizeresumeVo = fillArray(this, resumes, &msg->resumeVo);
    msg->__sizeisTalent = fillArray(this, talent, &msg->isTalent);
    resp.return_ = msg;
    return SOAP_OK;
}

} // namespace PackageConsumeDetailService
