#pragma once
// Calls of the synchronisation service (endpoint setting "SyncService").

#include <QVector>

#include <functional>
#include <map>
#include <string>

#include "calls/CallSupport.h"

struct TalentCatalogRecord;
struct TalentCatalogPoolRecord;
struct ResumeRecord;

class SyncCall
{
public:
    explicit SyncCall(const qk::calls::CallContext& context) : m_context(context) {}

    /// The server's clock "yyyy-MM-dd hh:mm:ss"; gives up after one second
    /// without data, so it doubles as the connection probe.
    bool getServerCurrTime(std::string& time);
    /// The lists below are refused whole (false) when a record in them
    /// lacks its id (a relation also its resume id).
    bool queryCatalogs(const std::string& hrId, QVector<TalentCatalogRecord>& catalogs);
    bool updateCatalogs(const std::string& hrId, const QVector<TalentCatalogRecord>& catalogs);
    /// Relations by id; a later entry with the same id replaces an earlier one.
    bool queryResumeIds(const std::string& hrId, std::map<std::string, TalentCatalogPoolRecord>& relations);
    bool queryResumeIdsList(const std::string& hrId, QVector<TalentCatalogPoolRecord>& relations);
    /// The same relations, each handed to take() as it is read and then
    /// forgotten, so the answer is never held whole. False (reading stops)
    /// when a relation lacks its id or resume id, when more than
    /// relationLimit come, or when the call fails; what take() got until
    /// then stands. digest (when given) gets the answer's digest: the
    /// body's SHA-256, then the answer's entity tag when it has one.
    bool streamResumeIds(const std::string& hrId, const std::function<void(TalentCatalogPoolRecord&)>& take,
                         std::string* digest = nullptr);
    /// The digest of the answer that streamResumeIds would read, without
    /// reading it: two answers have the same digest only when their bodies
    /// are the same bytes. When `known` (a digest read before) has an
    /// entity tag, the request names it, and a platform that answers that
    /// the list still is that one (412) is not asked for it again: digest
    /// becomes `known`.
    bool resumeIdsDigest(const std::string& hrId, const std::string& known, std::string& digest);
    /// What an answer to streamResumeIdsSince was.
    enum class ListAnswer {
        Failed,    // the call failed (what take() got until then stands)
        Unchanged, // the list is still the one `known` names: nothing read
        Changes,   // take() got only the relations changed since `known`
        Whole,     // take() got the whole list
    };
    /// The relation list in one request, as a caller that holds the list
    /// `known` (a digest read before) asks for it: when `known` has an
    /// entity tag, the request names it and takes changes (A-IM), so a
    /// platform that keeps them answers that the list is unchanged, or
    /// sends what changed since; any other answer is the whole list.
    /// digest gets the answer's digest (`known` when unchanged); begins()
    /// learns whether a list of changes comes, before its first relation.
    ListAnswer streamResumeIdsSince(const std::string& hrId, const std::string& known,
                                    const std::function<void(TalentCatalogPoolRecord&)>& take, std::string* digest,
                                    const std::function<void(bool changes)>& begins = nullptr);
    /// Most relations a list may bring: what the platform sends for the
    /// largest pools. Tests lower it.
    static constexpr size_t kMaxRelations = 5000000;
    static size_t relationLimit;
    bool updateResumes(const std::string& hrId, const QVector<TalentCatalogPoolRecord>& relations);
    /// False without a call for an empty id list or an empty id; false when
    /// a resume of the answer has no id.
    bool queryResumeById(const std::string& hrId, const QVector<std::string>& resumeIds,
                         QVector<ResumeRecord>& resumes);
    /// Recruitment state, position and first comment of local resumes,
    /// matched by resume id; records without an answer stay as they are.
    bool queryHrResumeByTprIds(const std::string& hrId, QVector<ResumeRecord>& resumes);

private:
    const qk::calls::CallContext& m_context;
};
