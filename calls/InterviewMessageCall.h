#pragma once
// Calls of the interview message service (endpoint setting
// "InterviewMessageService").

#include "calls/CallSupport.h"
#include "data/center/InterviewMessageCalls.h"

class InterviewMessageCall : public InterviewMessageCalls
{
public:
    explicit InterviewMessageCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool saveInterviewMessage(const InterviewMessageRecord& message) override;

private:
    const qk::calls::CallContext& m_context;
};
