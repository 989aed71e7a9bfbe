#include "calls/CommentCall.h"

#include "CommentServiceClient.h"
#include "convert/CommentServiceConvert.h"
#include "convert/ResumeRecords.h"

using namespace CommentService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "CommentService";
using Proxy = CommentServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

/// A comment request over a private copy of the caller's record.
struct CommentRequest
{
    explicit CommentRequest(const CommentResumeRecord& comment) : copy(comment)
    {
        convertRecordToCommentResumeVo(copy, &vo);
    }
    CommentResumeRecord copy;
    ns5__CommentResumeVo vo;
};

} // namespace

bool CommentCall::saveCommentResume(const CommentResumeRecord& comment)
{
    CommentRequest request(comment);
    _ns1__saveCommentResume req;
    req.commentResumeVo = &request.vo;
    return Call(m_context).flag(&Proxy::saveCommentResume, req);
}

bool CommentCall::deleteCommentResume(const CommentResumeRecord& comment)
{
    CommentRequest request(comment);
    _ns1__deleteCommentResume req;
    req.commentResumeVo = &request.vo;
    return Call(m_context).flag(&Proxy::deleteCommentResume, req);
}

bool CommentCall::getCommentResume(const std::string& hrId, const std::string& resId, CommentResumeRecord& comment)
{
    _ns1__getCommentResume req;
    req.hrId = soapText(hrId);
    req.resId = soapText(resId);
    bool found = false;
    Call(m_context).present(&Proxy::getCommentResume, req, [&](const ns5__CommentVo* vo) {
        // Only the first comment counts.
        if (vo->__sizecommentResumeVos > 0 && vo->commentResumeVos && vo->commentResumeVos[0]) {
            convertCommentResumeVoToRecord(comment, vo->commentResumeVos[0]);
            found = true;
        }
    });
    return found;
}

bool CommentCall::saveNetComment()
{
    _ns1__saveNetComment req;
    return Call(m_context).ok(&Proxy::saveNetComment, req);
}

bool CommentCall::getCommentArray()
{
    _ns1__getCommentArray req;
    return Call(m_context).ok(&Proxy::getCommentArray, req);
}
