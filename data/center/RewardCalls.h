#pragma once
// The reward service's calls as the data center uses them: the way the
// user's rebates are paid.

#include <string>

class RewardCalls
{
public:
    virtual ~RewardCalls() = default;

    // The answer flag.
    virtual bool updateRebateWay(const std::string& hrId, const std::string& rebateWay) = 0;
    // The answer's text as received; "1" when the call fails or the answer
    // has none.
    virtual std::string getRebateWay(const std::string& hrId) = 0;
    // The same, told apart from a failed call (false: way untouched).
    virtual bool readRebateWay(const std::string& hrId, std::string& way)
    {
        way = getRebateWay(hrId);
        return true;
    }
};
