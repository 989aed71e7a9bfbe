#pragma once
// Calls of the reward service (endpoint setting "RewardService").

#include "calls/CallSupport.h"
#include "data/center/RewardCalls.h"

class RewardCall : public RewardCalls
{
public:
    explicit RewardCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool updateRebateWay(const std::string& hrId, const std::string& rebateWay) override;
    std::string getRebateWay(const std::string& hrId) override;
    bool readRebateWay(const std::string& hrId, std::string& way) override;

private:
    const qk::calls::CallContext& m_context;
};
