#pragma once
// Calls of the assessment-model service (endpoint setting "VdManager").

#include "calls/CallSupport.h"
#include "data/center/VdManagerCalls.h"

class VdManagerCall : public VdManagerCalls
{
public:
    explicit VdManagerCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool getModelListByCompanyId(const std::string& companyId, QVector<AbilityModelRecord>& models) override;

private:
    const qk::calls::CallContext& m_context;
};
