#pragma once
#include <string>

struct CommentResumeRecord;

// What the data center needs of the comment service's calls. The records
// go out as they are given (their page-safe texts sent plain).
class CommentCalls
{
public:
    virtual ~CommentCalls() = default;

    // The answer's boolean.
    virtual bool saveCommentResume(const CommentResumeRecord& comment) = 0;
    virtual bool deleteCommentResume(const CommentResumeRecord& comment) = 0;
    // The user's first comment on the resume; false (record unchanged) when
    // there is none or the call fails.
    virtual bool getCommentResume(const std::string& hrId, const std::string& resId, CommentResumeRecord& comment) = 0;
};
