#pragma once
#include <QVector>

#include <string>

struct SearcherQueryParam;
struct UpdatableResumeRecord;

// What the data center needs of the updatable-resume service's calls: pool
// resumes for which a newer version of the same person's resume exists.
class UpdatableResumeCalls
{
public:
    virtual ~UpdatableResumeCalls() = default;

    // 0 when there is none and when the call fails.
    virtual int getUpdatableResumeCount(const std::string& hrId) = 0;
    // One page of pairs, appended; the page takes the answer's numbers (no
    // page number when there is nothing).
    virtual bool getUpdatableResume(const std::string& hrId, SearcherQueryParam& page,
                                    QVector<UpdatableResumeRecord>& pairs) = 0;
    // Applies the pairs (the answer's boolean); hrId is not sent.
    virtual bool updateResume(const std::string& hrId, const QVector<UpdatableResumeRecord>& pairs) = 0;
};
