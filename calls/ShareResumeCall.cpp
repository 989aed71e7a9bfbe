#include "calls/ShareResumeCall.h"

#include "ShareResumeServiceClient.h"
#include "convert/Records.h"
#include "convert/ShareResumeServiceConvert.h"

using namespace ShareResumeService;
using qk::soapText;
using qk::calls::appendRecords;
using qk::calls::PageRequest;

namespace {

constexpr char kEndpointKey[] = "ShareResumeService";
using Proxy = ShareResumeServiceSoap11BindingProxy;
using Call = qk::calls::Call<Proxy, kEndpointKey, serviceDescription>;

/// A counter of an answer: unchanged when the answer has none.
template <class Response>
auto counter(int& count)
{
    return [&count](const Response& r) {
        if (r.return_)
            count = *r.return_;
    };
}

/// A friend with the positions he shares: the answer's friend into the
/// record, the positions (emptied first) with the resumes shared for each.
/// The friend's picture is named after the friend's account id.
void readFriendPositions(const qk::calls::CallContext& context, const ns14__FriendsPositionVo* vo,
                         ShareRecordPageState& out)
{
    out.positionAndResumesVos.clear();
    if (!vo)
        return;
    out.accountId = toRecordText(vo->accountId);
    out.comId = toRecordText(vo->comId);
    out.comName = toRecordText(vo->comName);
    out.nikeName = toRecordText(vo->nikeName);
    out.shareCount = toRecordInt(vo->shareCount);
    out.relCount = toRecordInt(vo->relCount);
    out.relTotal = toRecordInt(vo->relTotal);
    qk::calls::storeAnswerFile(context, vo->photo, out.accountId, SavedHeadPicture, out.photo);
    appendRecords(out.positionAndResumesVos, vo->__sizepositionAndResumesVos, vo->positionAndResumesVos,
                  [](RecommendFriendsAndPositionRecord& item, const ns14__PositionAndResumesVo* entry) {
                      if (entry->positionVo)
                          convertPositionVoToRecord(item.positionVo, entry->positionVo);
                      appendRecords(item.resumeVos, entry->__sizeresumeVos, entry->resumeVos,
                                    convertHrResumeVoToRecord);
                  });
}

} // namespace

// --- sending shares and counters -------------------------------------------------

bool ShareResumeCall::shareAccountResumes(const std::string& resIds, const std::string& accountIds,
                                          const std::string& hrId, const std::string& relId)
{
    _ns1__shareAccountResumes req;
    req.resIds = soapText(resIds);
    req.accountIds = soapText(accountIds);
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    return Call(m_context).flag(&Proxy::shareAccountResumes, req);
}

bool ShareResumeCall::shareResumesToFriend(const std::string& hrId, const std::string& friendAccountId,
                                           const std::string& positionResumeIds)
{
    _ns1__shareResumesToFriend req;
    req.hrId = soapText(hrId);
    req.friendAccountId = soapText(friendAccountId);
    req.positionResumeIds = soapText(positionResumeIds);
    return Call(m_context).flag(&Proxy::shareResumesToFriend, req);
}

int ShareResumeCall::shareResumes(const std::string& hrId, const std::string& resIds)
{
    int shared = 0;
    _ns1__shareResumes req;
    req.hrId = soapText(hrId);
    req.resIds = soapText(resIds);
    Call(m_context).present(&Proxy::shareResumes, req, [&](const int* n) { shared = *n; });
    return shared;
}

bool ShareResumeCall::getHasSharedResumes(const std::string& hrId, QVector<std::string>& resumeIds)
{
    _ns1__getHasSharedResumes req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getHasSharedResumes, req, [&](const _ns1__getHasSharedResumesResponse& r) {
        if (!r.return_)
            return;
        for (const char* id : qk::calls::entries(r.return_->__sizeresId, r.return_->resId))
            resumeIds.append(id);
    });
}

bool ShareResumeCall::getShareResumeRecordCount(const std::string& hrId, int& count)
{
    _ns1__getShareResumeRecordCount req;
    req.hrId = soapText(hrId);
    return Call(m_context).read(&Proxy::getShareResumeRecordCount, req,
                                counter<_ns1__getShareResumeRecordCountResponse>(count));
}

bool ShareResumeCall::getShareFriendResumeRecordCount(const std::string& accountId, int& count)
{
    _ns1__getShareFriendResumeRecordCount req;
    req.accountId = soapText(accountId);
    return Call(m_context).read(&Proxy::getShareFriendResumeRecordCount, req,
                                counter<_ns1__getShareFriendResumeRecordCountResponse>(count));
}

bool ShareResumeCall::getCanShareResumeCount(const std::string& accountId, const std::string& date, int& count)
{
    _ns1__getCanShareResumeCount req;
    req.accountId = soapText(accountId);
    req.date = soapText(date);
    return Call(m_context).read(&Proxy::getCanShareResumeCount, req,
                                counter<_ns1__getCanShareResumeCountResponse>(count));
}

bool ShareResumeCall::shareSendResume()
{
    _ns1__shareSendResume req;
    return Call(m_context).ok(&Proxy::shareSendResume, req);
}

bool ShareResumeCall::getGroupMemberMessage()
{
    _ns1__getGroupMemberMessage req;
    return Call(m_context).ok(&Proxy::getGroupMemberMessage, req);
}

// --- share records, shared resumes and friends' positions --------------------------

bool ShareResumeCall::getShareRecordVos(const std::string& hrId, const std::string& startTime,
                                        const std::string& endTime, const std::string& keyword,
                                        SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& records)
{
    PageRequest<ns15__PageVo> pageVo(page);
    const qk::calls::RequestText keyWord(keyword);
    _ns1__getShareRecordVos req;
    req.pageVo = &pageVo.vo;
    req.hrId = soapText(hrId);
    req.keyWord = keyWord.get();
    req.startTime = soapText(startTime);
    req.endTime = soapText(endTime);
    // A good answer replaces the list; the senders' pictures are not stored.
    const bool ok = Call(m_context).read(&Proxy::getShareRecordVos, req, [&](const _ns1__getShareRecordVosResponse& r) {
        records.clear();
        if (!r.return_)
            return;
        qk::calls::copyPageBack(*r.return_, page);
        appendRecords(records, r.return_->__sizeshareFriendResumeRecordVos, r.return_->shareFriendResumeRecordVos,
                      ShareResumeService::convertShareFriendResumeRecordVoToRecord);
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool ShareResumeCall::getShareResumeRecordVos(const std::string& startTime, const std::string& endTime,
                                              const std::string& sendAccountName, const std::string& accountId,
                                              SearcherQueryParam& page, QVector<ShareFriendResumeRecord>& records)
{
    PageRequest<ns15__PageVo> pageVo(page);
    const qk::calls::RequestText sender(sendAccountName);
    _ns1__getShareResumeRecordVos req;
    req.pageVo = &pageVo.vo;
    req.accountId = soapText(accountId);
    req.startTime = soapText(startTime);
    req.endTime = soapText(endTime);
    req.sendAccountName = sender.get();
    // Appended; each sender's picture is stored under the message id.
    const bool ok = Call(m_context).present(&Proxy::getShareResumeRecordVos, req, [&](const ns15__PageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        appendRecords(records, answer->__sizeshareFriendResumeRecordVos, answer->shareFriendResumeRecordVos,
                      [this](ShareFriendResumeRecord& record, const ns14__ShareFriendResumeRecordVo* vo) {
                          convertShareFriendResumeRecordVoToRecord(record, vo);
                          qk::calls::storeAnswerFile(m_context, vo->photo, record.msgId, SavedHeadPicture,
                                                     record.photo);
                      });
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool ShareResumeCall::getShareAccResume(const std::string& msgId, SearcherQueryParam& page,
                                        QVector<ResumeRecord>& resumes)
{
    PageRequest<ns14__HrPageVo> pageVo(page);
    _ns1__getShareAccResume req;
    req.page = &pageVo.vo;
    req.msgId = soapText(msgId);
    const bool ok = Call(m_context).present(&Proxy::getShareAccResume, req, [&](const ns14__HrPageVo* answer) {
        qk::calls::copyPageBack(*answer, page);
        appendRecords(resumes, answer->__sizeresumeVos, answer->resumeVos, convertHrResumeVoToRecord);
    });
    qk::calls::applyEmptyPageRule(page);
    return ok;
}

bool ShareResumeCall::getPositionAndResumesBy(const std::string& hrId, const std::string& relId,
                                              ShareRecordPageState& friendPositions)
{
    _ns1__getPositionAndResumesBy req;
    req.hrId = soapText(hrId);
    req.relId = soapText(relId);
    return Call(m_context).read(&Proxy::getPositionAndResumesBy, req,
                                [&](const _ns1__getPositionAndResumesByResponse& r) {
                                    readFriendPositions(m_context, r.return_, friendPositions);
                                });
}

bool ShareResumeCall::getFriendsPositionVoBy(const std::string& hrId, const std::string& friendId,
                                             ShareRecordPageState& friendPositions)
{
    _ns1__getFriendsPositionVoBy req;
    req.hrId = soapText(hrId);
    req.friendId = soapText(friendId);
    return Call(m_context).read(&Proxy::getFriendsPositionVoBy, req,
                                [&](const _ns1__getFriendsPositionVoByResponse& r) {
                                    readFriendPositions(m_context, r.return_, friendPositions);
                                });
}

bool ShareResumeCall::getPositionAndResumeVoBy(const std::string& msgId, ShareRecordPageState& friendPositions)
{
    _ns1__getPositionAndResumeVoBy req;
    req.msgId = soapText(msgId);
    return Call(m_context).read(&Proxy::getPositionAndResumeVoBy, req,
                                [&](const _ns1__getPositionAndResumeVoByResponse& r) {
                                    readFriendPositions(m_context, r.return_, friendPositions);
                                });
}
