#pragma once
// Calls of the updatable-resume service (endpoint setting
// "UpdatableResumeService").

#include "calls/CallSupport.h"
#include "data/center/UpdatableResumeCalls.h"

class UpdatableResumeCall : public UpdatableResumeCalls
{
public:
    explicit UpdatableResumeCall(const qk::calls::CallContext& context) : m_context(context) {}

    int getUpdatableResumeCount(const std::string& hrId) override;
    bool getUpdatableResume(const std::string& hrId, SearcherQueryParam& page,
                            QVector<UpdatableResumeRecord>& pairs) override;
    bool updateResume(const std::string& hrId, const QVector<UpdatableResumeRecord>& pairs) override;

private:
    const qk::calls::CallContext& m_context;
};
