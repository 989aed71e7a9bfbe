#pragma once
// Calls of the comment service (endpoint setting "CommentService").

#include "calls/CallSupport.h"
#include "data/center/CommentCalls.h"

class CommentCall : public CommentCalls
{
public:
    explicit CommentCall(const qk::calls::CallContext& context) : m_context(context) {}

    bool saveCommentResume(const CommentResumeRecord& comment) override;
    bool deleteCommentResume(const CommentResumeRecord& comment) override;
    bool getCommentResume(const std::string& hrId, const std::string& resId, CommentResumeRecord& comment) override;
    // Kept without a caller: empty requests, the answer is not read.
    bool saveNetComment();
    bool getCommentArray();

private:
    const qk::calls::CallContext& m_context;
};
