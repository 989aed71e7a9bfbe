#pragma once
// The interview message service's call as the data center uses it: the
// outcome of an interview (held, with its time, or not, with the reason).

struct InterviewMessageRecord;

class InterviewMessageCalls
{
public:
    virtual ~InterviewMessageCalls() = default;

    // The answer flag; the record's page-safe texts go out plain.
    virtual bool saveInterviewMessage(const InterviewMessageRecord& message) = 0;
};
