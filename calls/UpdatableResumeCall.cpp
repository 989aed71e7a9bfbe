#include "calls/UpdatableResumeCall.h"

#include "UpdatableResumeServiceClient.h"
#include "convert/Records.h"
#include "convert/UpdatableResumeConvert.h"

using namespace UpdatableResumeService;
using qk::soapText;

namespace {

constexpr char kEndpointKey[] = "UpdatableResumeService";
using Proxy = UpdatableResumeServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

} // namespace

int UpdatableResumeCall::getUpdatableResumeCount(const std::string& hrId)
{
    int count = 0;
    _ns1__getUpdatableResumeCount req;
    req.hrId = soapText(hrId);
    Call(m_context).present(&Proxy::getUpdatableResumeCount, req, [&](const int* value) { count = *value; });
    return count;
}

bool UpdatableResumeCall::getUpdatableResume(const std::string& hrId, SearcherQueryParam& page,
                                             QVector<UpdatableResumeRecord>& pairs)
{
    qk::calls::PageRequest<ns10__HrPageVo> pageRequest(page);
    _ns1__getUpdatableResume req;
    req.hrId = soapText(hrId);
    req.pageVo = &pageRequest.vo;
    const bool ok = Call(m_context).present(&Proxy::getUpdatableResume, req, [&](const ns10__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        pairs.reserve(pairs.size() + qk::presentEntries(answer->__sizeupdatableResumeVos, answer->updatableResumeVos));
        for (const ns12__UpdatableResumeVo* vo :
             qk::calls::entries(answer->__sizeupdatableResumeVos, answer->updatableResumeVos)) {
            // A pair needs both resumes and the relation it refreshes.
            if (!vo->canUpdateResumeVo || !vo->needUpdateResumeVo || !vo->tprId)
                continue;
            UpdatableResumeRecord pair;
            convertHrResumeVoToRecord(pair.needUpdateResumeVo, vo->needUpdateResumeVo);
            convertHrResumeVoToRecord(pair.canUpdateResumeVo, vo->canUpdateResumeVo);
            pair.tprId = vo->tprId;
            if (vo->id)
                pair.id = vo->id;
            pairs.append(std::move(pair));
        }
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool UpdatableResumeCall::updateResume(const std::string& /*hrId, not sent*/,
                                       const QVector<UpdatableResumeRecord>& pairs)
{
    qk::calls::RequestList<ns12__UpdatableResumeVo> list;
    for (const UpdatableResumeRecord& pair : pairs) {
        ns12__UpdatableResumeVo* vo = list.add();
        vo->id = soapText(pair.id);
        vo->resId = soapText(pair.needUpdateResumeVo.id);
        vo->targetResId = soapText(pair.canUpdateResumeVo.id);
        vo->tprId = soapText(pair.tprId);
    }
    _ns1__updateResume req;
    req.__sizeupdatableResumeVos = list.size();
    req.updatableResumeVos = list.data();
    return Call(m_context).flag(&Proxy::updateResume, req);
}
