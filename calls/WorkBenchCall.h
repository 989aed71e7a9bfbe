#pragma once
// Calls of the work-bench service (endpoint setting "WorkBenchService"):
// two operations the client keeps without calling them.

#include "calls/CallSupport.h"

class WorkBenchCall
{
public:
    explicit WorkBenchCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool findShareTalentPool();
    bool shareTalentPool();

private:
    const qk::calls::CallContext& m_context;
};
