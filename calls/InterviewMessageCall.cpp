#include "calls/InterviewMessageCall.h"

#include "InterviewMessageServiceClient.h"
#include "convert/InterviewMessageServiceConvert.h"
#include "convert/ResumeRecords.h"

using namespace InterviewMessageService;

namespace {

constexpr char kEndpointKey[] = "InterviewMessageService";
using Proxy = InterviewMessageServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

bool InterviewMessageCall::saveInterviewMessage(const InterviewMessageRecord& message)
{
    InterviewMessageRecord copy = message;
    ns2__InterviewMessageVo vo;
    convertRecordToInterviewMessageVo(copy, &vo);
    _ns1__saveInterviewMessage req;
    req.interviewMessageVo = &vo;
    return Call(m_context).flag(&Proxy::saveInterviewMessage, req);
}
