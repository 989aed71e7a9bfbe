// Remote operations of the resume pages, the search page and the import
// pages: comments, searches and saved searchers, and the talent pool's
// server side that is not synchronised (automatic import, failed imports,
// applicant logs).

#include "data/center/DataCenterOpt.h"

#include "convert/AccountRecords.h"
#include "convert/ColleagueName.h"
#include "convert/LoginUserRecord.h"
#include "convert/OtherRecords.h"
#include "convert/QtText.h"
#include "convert/ResumeRecords.h"
#include "convert/SearchRecords.h"
#include "data/SharedHelpers.h"
#include "data/center/CommentCalls.h"
#include "data/center/DataCenterGroups.h"
#include "data/center/SearchResumeCalls.h"
#include "data/center/TalentpoolCalls.h"
#include "data/localdb/LocalDbOpt.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

using qk::toQString;
using qk::toStdString;

namespace {

// The last good count of new platform resumes, for the whole process.
std::atomic<int> g_newSystemResumeCount{0};

} // namespace

// --- comments -------------------------------------------------------------------

namespace {
// What makes two evaluations the same one (the id aside).
const std::string CommentResumeRecord::*const kEvaluationFields[] = {&CommentResumeRecord::resId,
                                                                     &CommentResumeRecord::content,
                                                                     &CommentResumeRecord::attitude,
                                                                     &CommentResumeRecord::languageAbility,
                                                                     &CommentResumeRecord::leadership,
                                                                     &CommentResumeRecord::problemSolvingAbility,
                                                                     &CommentResumeRecord::professionalKnowledge,
                                                                     &CommentResumeRecord::interest,
                                                                     &CommentResumeRecord::challenging,
                                                                     &CommentResumeRecord::responsibility,
                                                                     &CommentResumeRecord::commentTime};
} // namespace

// Saves an evaluation on the platform and, once that succeeded, in the local personal
// configuration. The caller's record is changed on the way: id, hrId and author are filled in and
// stay there even when the call fails, so passing the same record again repeats the same id.
int DataCenterOpt::saveCommentResume(CommentResumeRecord& comment)
{
    UserRecord user;
    CommentCalls* comments = callGroup(m_serviceCall, &DataCenterCalls::commentCalls);
    if (!userCopy(user, true))
        return -1;
    // The same new evaluation tried again after one that got no answer
    // keeps that one's id: the platform then knows it for the same write.
    const auto sameEvaluation = [&](const CommentResumeRecord& a) {
        // Compares the texts listed in kEvaluationFields and then the score. The id is left out
        // because the new record has none yet, hrId and author because they are only filled in
        // further down. commentTime does count, so the same words with another time are a new
        // evaluation.
        for (const auto& field : kEvaluationFields)
            if (a.*field != comment.*field)
                return false;
        return a.score == comment.score;
    };
    // A record that brings an id keeps it. For example, a new evaluation gets id A and no answer
    // comes; the same content sent again without an id gets A once more, while a changed score
    // gets a fresh uuid. The lock covers both the test and the reading of m_unansweredComment, and
    // ends before the call to the platform.
    if (comment.id.empty()) {
        QMutexLocker lock(&m_stateLock);
        comment.id = m_unansweredComment && sameEvaluation(*m_unansweredComment) ? m_unansweredComment->id
                                                                                 : toStdString(createUuidString());
    }
    comment.hrId = user.userInfoVo.id;
    // Signed as colleagues see the user named everywhere else.
    comment.author = qk::colleagueName(user.userInfoVo);
    const int result = unansweredOr(comments && comments->saveCommentResume(comment), m_serviceCall, -1);
    {
        // The lock is taken anew because it was not held during the call. Only a missing answer
        // leaves an evaluation to be remembered; success and plain failure both clear it, so at
        // most one is held, the latest. A copy is stored, so later changes to the caller's record
        // do not affect the comparison.
        QMutexLocker lock(&m_stateLock);
        m_unansweredComment = result == ResultUnanswered ? std::make_shared<const CommentResumeRecord>(comment)
                                                         : nullptr;
    }
    if (result == 0) {
        // Works on a copy so that the time filled in here does not reach the caller's record. A
        // time is needed because the kept list is sorted by commentTime, and an empty one would
        // sort before all others.
        CommentResumeRecord kept = comment;
        if (kept.commentTime.empty())
            kept.commentTime = toStdString(currentDateTimeString());
        keepEvaluation(kept);
    }
    return result;
}

namespace {

// The fields of an evaluation as kept (record texts, as they came).
const std::pair<const char*, std::string CommentResumeRecord::*> kEvaluationTexts[] = {
    {"id", &CommentResumeRecord::id},
    {"hrId", &CommentResumeRecord::hrId},
    {"resId", &CommentResumeRecord::resId},
    {"author", &CommentResumeRecord::author},
    {"commentTime", &CommentResumeRecord::commentTime},
    {"content", &CommentResumeRecord::content},
    {"attitude", &CommentResumeRecord::attitude},
    {"languageAbility", &CommentResumeRecord::languageAbility},
    {"leadership", &CommentResumeRecord::leadership},
    {"problemSolvingAbility", &CommentResumeRecord::problemSolvingAbility},
    {"professionalKnowledge", &CommentResumeRecord::professionalKnowledge},
    {"interest", &CommentResumeRecord::interest},
    {"challenging", &CommentResumeRecord::challenging},
    {"responsibility", &CommentResumeRecord::responsibility},
};

// Turns evaluations into the compact JSON array stored in the personal configuration;
// evaluationsOf reads it back. The vector is taken by value, so sorting leaves the caller's order
// alone.
QString evaluationsText(std::vector<CommentResumeRecord> comments)
{
    // Times are compared as text, which gives oldest first for a form such as "2024-03-07" before
    // "2024-03-10". The stable sort keeps evaluations with equal times in their given order, so
    // writing the same list again gives the same text.
    std::stable_sort(comments.begin(), comments.end(), [](const CommentResumeRecord& a, const CommentResumeRecord& b) {
        return a.commentTime < b.commentTime;
    });
    QJsonArray list;
    for (const CommentResumeRecord& c : comments) {
        QJsonObject o;
        for (const auto& [name, field] : kEvaluationTexts)
            o.insert(QLatin1String(name), toQString(c.*field));
        // Stored apart from the table because the score is a number and kEvaluationTexts holds
        // only string members. A new text field needs just an entry in that table, which serves
        // writing and reading alike.
        o.insert(QStringLiteral("score"), c.score);
        list.append(o);
    }
    return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
}

} // namespace

// One configuration entry per resume: the id 42 gives "evaluations/42". Reading and writing both
// take the key from here, so a changed prefix would leave entries stored earlier unfound.
QString DataCenterOpt::evaluationsKey(const QString& resumeId)
{
    return QStringLiteral("evaluations/") + resumeId;
}

// Reverse of evaluationsText. Empty or unparsable text yields an empty array and so no
// evaluations, which is how a resume without a stored entry is handled. A missing text field
// becomes an empty string and a missing score 0, so entries lacking a field can still be read.
std::vector<CommentResumeRecord> DataCenterOpt::evaluationsOf(const QString& text)
{
    std::vector<CommentResumeRecord> out;
    for (const QJsonValue& v : QJsonDocument::fromJson(text.toUtf8()).array()) {
        const QJsonObject o = v.toObject();
        CommentResumeRecord c;
        for (const auto& [name, field] : kEvaluationTexts)
            c.*field = toStdString(o.value(QLatin1String(name)).toString());
        c.score = o.value(QStringLiteral("score")).toInt();
        out.push_back(c);
    }
    return out;
}

// Puts one evaluation into the stored text, matched by id, and tells whether the text changed.
// With A and B kept, an unchanged B gives false and leaves the text alone; B with a new score
// replaces the old B and gives true; C is added as a third entry.
bool DataCenterOpt::mergeEvaluation(QString& text, const CommentResumeRecord& comment)
{
    std::vector<CommentResumeRecord> comments = evaluationsOf(text);
    const auto same = std::find_if(comments.begin(), comments.end(),
                                   [&](const CommentResumeRecord& c) { return c.id == comment.id; });
    if (same != comments.end()) {
        // Comparing the serialised forms covers exactly the fields that are stored, so a
        // difference in any other member does not cause a write.
        if (evaluationsText({*same}) == evaluationsText({comment}))
            return false; // kept as it is
        *same = comment;
    } else {
        comments.push_back(comment);
    }
    text = evaluationsText(comments);
    return true;
}

// Replaces the whole list of a resume; adding a single evaluation is the work of keepEvaluation.
// An empty list is stored as "[]". An empty resume id is skipped, since its key would be the bare
// prefix and belong to no resume.
void DataCenterOpt::keepEvaluations(const QString& resumeId, const std::vector<CommentResumeRecord>& comments)
{
    if (!resumeId.isEmpty())
        setPersonalConfig(evaluationsKey(resumeId), evaluationsText(comments));
}

void DataCenterOpt::keepEvaluation(const CommentResumeRecord& comment)
{
    const QString resumeId = toQString(comment.resId);
    // Both ids are required: the resume id forms the key, and mergeEvaluation matches by the
    // evaluation's id, so two records without one would overwrite each other.
    if (resumeId.isEmpty() || comment.id.empty())
        return;
    QString text = getPersonalConfig(evaluationsKey(resumeId));
    // The configuration is written only when the merge changed something, so saving an identical
    // evaluation costs no write.
    if (mergeEvaluation(text, comment))
        setPersonalConfig(evaluationsKey(resumeId), text);
}

std::vector<CommentResumeRecord> DataCenterOpt::keptEvaluations(const QString& resumeId)
{
    return resumeId.isEmpty() ? std::vector<CommentResumeRecord>()
                              : evaluationsOf(getPersonalConfig(evaluationsKey(resumeId)));
}

// Deletes on the platform first and locally only after a result of 0. After a failure or a missing
// answer the kept copy stays, so the local list does not lose an evaluation that may still exist.
// hrId and author in the caller's record are overwritten with those of the logged-in user.
int DataCenterOpt::deleteCommentResume(CommentResumeRecord& comment)
{
    UserRecord user;
    CommentCalls* comments = callGroup(m_serviceCall, &DataCenterCalls::commentCalls);
    if (!userCopy(user, true))
        return -1;
    comment.hrId = user.userInfoVo.id;
    comment.author = qk::colleagueName(user.userInfoVo);
    const int result = unansweredOr(comments && comments->deleteCommentResume(comment), m_serviceCall, -1);
    if (result == 0) {
        std::vector<CommentResumeRecord> kept = keptEvaluations(toQString(comment.resId));
        // Removes by id alone, so the remaining fields of the caller's record need not match the
        // kept ones. Without a match the list is written back with the same evaluations.
        kept.erase(
            std::remove_if(kept.begin(), kept.end(), [&](const CommentResumeRecord& c) { return c.id == comment.id; }),
            kept.end());
        keepEvaluations(toQString(comment.resId), kept);
    }
    return result;
}

int DataCenterOpt::getCommentResume(const QString& resumeId, CommentResumeRecord& out)
{
    return remoteOperation(&DataCenterCalls::commentCalls, -1, -1, [&](CommentCalls& comment, const UserRecord& user) {
        return comment.getCommentResume(user.userInfoVo.id, toStdString(resumeId), out);
    });
}

// --- searches and saved searchers --------------------------------------------------

int DataCenterOpt::searchHunterResume(SearcherConditionRecord& condition, SearcherQueryParam& page,
                                      QVector<ResumeRecord>& out)
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!userCopy(user, true))
        return -1;
    // The search runs under the logged-in user whatever hrId the caller had set, and the caller's
    // condition keeps this value afterwards.
    condition.hrId = user.userInfoVo.id;
    return callStatus(search && search->searchHunterResume(condition, page, out), -1);
}

int DataCenterOpt::searchSystemResume(SearcherConditionRecord& condition, SearcherQueryParam& page,
                                      QVector<ResumeRecord>& out)
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!userCopy(user, true))
        return -1;
    condition.hrId = user.userInfoVo.id;
    // Unlike the hunter search, this one also sends the client: the macAdd field receives
    // physicalIp from the local database's client record. m_localDb must therefore be set before
    // this operation is used.
    condition.macAdd = m_localDb->clientRecord().physicalIp;
    return callStatus(search && search->searchSystemResume(condition, page, out), -1);
}

int DataCenterOpt::countNewSystemResume()
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    // Offline gives 0 and leaves the kept count as it is. With 7 kept, a failed call still gives
    // 7, being offline gives 0, and a later good call that counts 9 gives and keeps 9.
    if (!userCopy(user, true))
        return 0;
    SearcherConditionRecord condition;
    condition.hrId = user.userInfoVo.id;
    // The call writes into a local variable, so whatever a failed call leaves in it never reaches
    // the shared count.
    int count = g_newSystemResumeCount;
    if (search && search->countNewSystemResume(condition, count))
        g_newSystemResumeCount = count;
    return g_newSystemResumeCount;
}

int DataCenterOpt::getAllSearcher(SearcherRecord& filter, SearcherQueryParam& page, QVector<SearcherRecord>& out)
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!userCopy(user, true))
        return -1;
    filter.hrId = user.userInfoVo.id;
    return callStatus(search && search->getAllSearcher(filter, page, out), -1);
}

// Gives the user's saved searchers from memory when they are marked as cached, and otherwise
// fetches and keeps them. saveOrUpdateSearcher and deleteSearcher clear the mark, which makes the
// next call here fetch again.
int DataCenterOpt::getCachedSearchers(QVector<SearcherRecord>& out)
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!userCopy(user, true))
        return -1;
    {
        QMutexLocker lock(&m_stateLock);
        // The login is tested again under the lock, because the user can log out between userCopy
        // and this point.
        if (!m_loginUser)
            return -1;
        if (m_loginUser->searchersCached) {
            out = QVector<SearcherRecord>(m_loginUser->searchers.begin(), m_loginUser->searchers.end());
            return 0;
        }
        // The list may still hold searchers from before the mark was cleared; they are dropped
        // here, so a failed fetch does not leave outdated entries behind.
        m_loginUser->searchers.clear();
    }
    SearcherRecord filter;
    filter.hrId = user.userInfoVo.id;
    SearcherQueryParam page;
    page.pageNo = 1;
    page.pageSize = -1;
    // The caller gets exactly what is kept, as from the cache.
    QVector<SearcherRecord> fetched;
    // The state lock has been released by now, so other threads are not blocked while the platform
    // answers. Fetching into a separate vector leaves out untouched when the call fails.
    if (!search || !search->getAllSearcher(filter, page, fetched))
        return -1;
    out = fetched;
    QMutexLocker lock(&m_stateLock);
    // The user may have logged out during the call. The fetched list is then still returned with
    // 0, but there is no login record to keep it in.
    if (m_loginUser) {
        m_loginUser->searchers.assign(fetched.begin(), fetched.end());
        m_loginUser->searchersCached = true;
    }
    return 0;
}

int DataCenterOpt::saveOrUpdateSearcher(SearcherRecord& searcher)
{
    UserRecord user;
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!userCopy(user, true))
        return -1;
    searcher.hrId = user.userInfoVo.id;
    // Passing false lets unansweredOr decide between a missing answer and the plain failure -1.
    // The lines below are reached only after a successful save.
    if (!search || !search->saveOrUpdateSearcher(searcher))
        return unansweredOr(false, m_serviceCall, -1);
    QMutexLocker lock(&m_stateLock);
    // Clearing the mark is enough: getCachedSearchers empties the old list itself before it
    // fetches the new one.
    if (m_loginUser)
        m_loginUser->searchersCached = false;
    return 0;
}

int DataCenterOpt::deleteSearcher(const QString& searcherId)
{
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!isOnlineUser())
        return -1;
    const int result = unansweredOr(search && search->deleteSearcher(toStdString(searcherId)), m_serviceCall, -1);
    // A plain failure means nothing was deleted, so the cached list still holds and no new fetch
    // is forced.
    if (result == -1)
        return -1;
    // Told unknown, the list is read from the platform again too.
    QMutexLocker lock(&m_stateLock);
    if (m_loginUser)
        m_loginUser->searchersCached = false;
    return result;
}

// Passes its arguments to the group's disabledOperation and still requires an online user: offline
// gives -1, and 1 is the value handed on for a failed call.
int DataCenterOpt::searchResumeStub(const QString& text, int number)
{
    SearchResumeCalls* search = callGroup(m_serviceCall, &DataCenterCalls::searchResumeCalls);
    if (!isOnlineUser())
        return -1;
    return callStatus(search && search->disabledOperation(toStdString(text), number), 1);
}

// --- the talent pool's server side ------------------------------------------------

int DataCenterOpt::saveImportFailureRecord(const QVector<ImportFailureRecord>& records)
{
    // The records go out without any user id from here, so a login check is enough.
    // getImportFailureRecordToHr needs the id and therefore copies the user record.
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!isOnlineUser())
        return -1;
    return callStatus(talentpool && talentpool->saveImportFailureRecord(records), -1);
}

int DataCenterOpt::getImportFailureRecordToHr(const QString& resumeName, const QString& startTime,
                                              const QString& endTime, const QString& status,
                                              QVector<ImportFailureRecord>& out)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true))
        return -1;
    return callStatus(talentpool
                          && talentpool->getImportFailureRecordToHr(user.userInfoVo.id, toStdString(resumeName),
                                                                    toStdString(startTime), toStdString(endTime),
                                                                    toStdString(status), out),
                      -1);
}

int DataCenterOpt::findApplicantLogByTprId(const QString& tprId, QVector<ApplicantLogRecord>& out)
{
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!isOnlineUser())
        return -1;
    return callStatus(talentpool && talentpool->findApplicantLogByTprId(toStdString(tprId), out), -1);
}

int DataCenterOpt::saveAutoImportResumeCatalogVo(bool autoImport, const QString& defaultCatalog,
                                                 const QVector<TalentCatalogRecord>& catalogs)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true))
        return -1;
    // A write, so a missing answer is told apart from a failure. The failed value is 1 and being
    // offline gives -1, which leaves callers three different outcomes besides success.
    return unansweredOr(talentpool
                            && talentpool->saveAutoImportResumeCatalogVo(user.userInfoVo.id, autoImport,
                                                                         toStdString(defaultCatalog), catalogs),
                        m_serviceCall, 1);
}

int DataCenterOpt::getAutoImportResumeCatalogVo(bool& autoImport, QString& defaultCatalog,
                                                QVector<TalentCatalogRecord>& out)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true))
        return -1;
    // The call works on a std::string that starts with the caller's value and is copied back only
    // on success, so defaultCatalog survives a failed call. autoImport and out are handed to the
    // call directly and do not have this protection.
    std::string text = toStdString(defaultCatalog);
    if (!talentpool || !talentpool->getAutoImportResumeCatalogVo(user.userInfoVo.id, autoImport, text, out))
        return 1;
    defaultCatalog = toQString(text);
    return 0;
}

int DataCenterOpt::deleteAutoImportResumeCatalog(const QString& catalogId)
{
    UserRecord user;
    TalentpoolCalls* talentpool = callGroup(m_serviceCall, &DataCenterCalls::talentpoolCalls);
    if (!userCopy(user, true))
        return -1;
    // Sends the user's id along with the catalog id. As with the other automatic import
    // operations, offline is -1 and a failed call is 1.
    return callStatus(
        talentpool && talentpool->deleteAutoImportResumeCatalog(user.userInfoVo.id, toStdString(catalogId)), 1);
}
