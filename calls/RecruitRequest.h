#pragma once
// Request and answer pieces that the position, applicant and push
// services share: a position or a searcher sent from a private copy of the
// caller's record, a position answer read with its welfare labels, and the
// paged list exchange. Each service generates its own classes with the
// same element names, so these are templates over them.

#include "calls/CallSupport.h"
#include "convert/CompanyConvert.h"
#include "convert/PositionConvert.h"
#include "convert/ResumeFiles.h"
#include "convert/SearcherConvert.h"
#include "convert/SocialConvert.h"
#include "convert/UserConvert.h"
#include "data/center/CallFileStore.h"

namespace qk::calls {

/// A position value object pointing into a private copy of the caller's
/// record, which lives as long as this object. No welfare labels.
template <class PositionVo>
struct PositionRequest
{
    explicit PositionRequest(const PositionRecord& position) : copy(position) { convertRecordToPositionVo(copy, &vo); }
    PositionRequest(const PositionRequest&) = delete;
    PositionRequest& operator=(const PositionRequest&) = delete;

    PositionRecord copy;
    PositionVo vo;
};

/// The same with the copy's welfare labels, in list order.
template <class PositionVo, class LabelVo>
struct PositionWithWelfareRequest : PositionRequest<PositionVo>
{
    explicit PositionWithWelfareRequest(const PositionRecord& position) : PositionRequest<PositionVo>(position)
    {
        for (LabelRecord& label : this->copy.positionWelfares)
            convertRecordToLabelVo(label, labels.add());
        this->vo.__sizepositionWelfares = labels.size();
        this->vo.positionWelfares = labels.data();
    }

    RequestList<LabelVo> labels;
};

/// A searcher value object and its condition, linked, pointing into a
/// private copy of the caller's searcher.
template <class SearcherVo, class ConditionVo>
struct SearcherRequest
{
    explicit SearcherRequest(const SearcherRecord& searcher) : copy(searcher)
    {
        convertRecordToSearcherVo(copy, &vo);
        convertRecordToSearcherConditionVo(copy.searcherConditionVo, &condition);
        vo.searcherConditionVo = &condition;
    }
    SearcherRequest(const SearcherRequest&) = delete;
    SearcherRequest& operator=(const SearcherRequest&) = delete;

    SearcherRecord copy;
    SearcherVo vo;
    ConditionVo condition;
};

/// A search condition alone, from a private copy.
template <class ConditionVo>
struct ConditionRequest
{
    explicit ConditionRequest(const SearcherConditionRecord& condition) : copy(condition)
    {
        convertRecordToSearcherConditionVo(copy, &vo);
    }
    ConditionRequest(const ConditionRequest&) = delete;
    ConditionRequest& operator=(const ConditionRequest&) = delete;

    SearcherConditionRecord copy;
    ConditionVo vo;
};

/// A position of an answer: its texts and numbers, then its welfare labels
/// (the list is rebuilt).
template <class PositionVo>
void positionToRecord(PositionRecord& record, const PositionVo* vo)
{
    convertPositionVoToRecord(record, vo);
    record.positionWelfares.clear();
    appendRecords(record.positionWelfares, vo->__sizepositionWelfares, vo->positionWelfares,
                  [](LabelRecord& label, const auto* l) { convertLabelVoToRecord(label, l); });
}

/// A friend of an answer with his user information; his head picture is
/// stored under his user id, when that is a plain file name, and the
/// record takes the path the store recorded for it.
template <class FriendVo>
void friendToRecord(FriendInfoRecord& record, const FriendVo* vo, CallFileStore* files)
{
    convertFriendInfoVoToRecord(record, vo);
    if (!vo->userInfoVo)
        return;
    convertUserInfoVoToRecord(record.userInfoVo, vo->userInfoVo);
    const auto* photo = vo->userInfoVo->photo;
    const QString name = fromRecordTextToQString(record.userInfoVo.id);
    if (!photo || !photo->__ptr || photo->__size <= 0 || !files || !isPlainFileName(name))
        return;
    files->saveFile(reinterpret_cast<const char*>(photo->__ptr), photo->__size, name, SavedHeadPicture);
    record.userInfoVo.photo = toRecordText(files->getFilePath(name));
}

/// The paged list exchange after the request's page was pointed at a copy:
/// an ok call with a page sets the caller's paging from it and appends the
/// page's entries (appendEntries(const Page*)); ok means the page was
/// there. Last, an empty list has no page number and no pages.
template <class Proxy, const char* Key, const qk::soap::ServiceDescription& (*Describe)(), class Request,
          class Response, class AppendEntries>
bool pagedList(Call<Proxy, Key, Describe>&& call, Operation<Proxy, Request, Response> op, Request& request,
               SearcherQueryParam& page, AppendEntries appendEntries)
{
    const bool ok = call.present(op, request, [&](const auto* answer) {
        copyPageBack(*answer, page);
        appendEntries(answer);
    });
    applyEmptyPageRule(page);
    return ok;
}

/// Call ok: the present entries of the answer's `return` array, converted
/// as list() does, replace out; a failed call leaves out as it was.
template <class Proxy, const char* Key, const qk::soap::ServiceDescription& (*Describe)(), class Request,
          class Response, class List, class Convert>
bool replacingList(Call<Proxy, Key, Describe>&& call, Operation<Proxy, Request, Response> op, Request& request,
                   List& out, Convert convert)
{
    List answered;
    if (!call.list(op, request, answered, convert))
        return false;
    out = std::move(answered);
    return true;
}

/// A text that the caller's page wrote, as plain UTF-8 for a request: a
/// private copy decoded from page-safe form, alive as long as this object.
struct SentText
{
    explicit SentText(const std::string& text) : copy(text) { field = toRequestText(copy); }
    SentText(const SentText&) = delete;
    SentText& operator=(const SentText&) = delete;

    std::string copy;
    char* field = nullptr;
};

} // namespace qk::calls
