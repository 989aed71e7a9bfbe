// The applicant resume binding on the wire (SOAP 1.2): requests of every
// operation family compared element by element with hand-written XML,
// hand-written answers read into the right fields (pages of applications,
// result lists with nil entries, stages, histories, interview lists,
// letters, files, counters), failing peers, the namespace table and the
// stock gSOAP behaviours kept.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ApplicantResumeServiceClient.h"
#include "RecruitWire.h"

using namespace ApplicantResumeService;
using namespace qk::test::recruit;
using qk::test::SoapTestPeer;
using qk::test::str;
using qk::test::t;

namespace {

using Proxy = ApplicantResumeServiceSoap11BindingProxy;
// Shared by the fixture, the request table and the failure test, so all of them address the same
// endpoint. As in the position tests the name says Soap11 while the messages are SOAP 1.2.
const char* const kPath = "/hr/services/ApplicantResumeService.ApplicantResumeServiceHttpSoap11Endpoint/";

// Joins a proxy to the peer for one exchange. What is read from an answer lives in the memory of
// the proxy's context, so the checks on a response belong in the same block as the Applicant that
// fetched it.
struct Applicant : qk::test::PeerBinding<Proxy>
{
    explicit Applicant(SoapTestPeer& peer) : PeerBinding(peer, serviceDescription(), kPath) {}
};

// Sets what the peer will answer to the next call. The prefixes are those of RecruitWire.h with s
// bound to the recruitment service; a body written for the talentpool service would need the other
// constant.
void answer(SoapTestPeer& peer, const std::string& body)
{
    qk::test::replySoap12(peer, body, handNamespaces(kRecruitmentSvc));
}

// Builds the larger value objects once, each together with the XML expected for it, and then
// combines them in the table. A change to a shared object must be made in its XML text as well, or
// every row that uses the pair will fail.
TEST(ApplicantWire, RequestsOfEveryOperationFamily)
{
    // These variables give the optional members something to point at. Several rows share them,
    // and the rows are run before the test ends, so the addresses stay valid. No call may change
    // them, as a later row would then send another value.
    int one = 1, fifteen = 15, minusOne = -1, two = 2, three = 3;
    LONG64 none = 0;
    bool no = false, yes = true;
    // The paging that the list calls send: exactly the four numbers.
    ns12__HrPageVo page;
    page.pageNo = &one;
    page.pageSize = &fifteen;
    // Both totals point at the same zero, and the expected XML still has two full elements.
    // Sharing a variable between members is therefore fine for sending: the value is written out
    // once per member.
    page.totalCount = &none;
    page.totalPages = &none;
    // Starts with pageNo and has no element around it, because the rows place this text under
    // different names: s:page in the searches, s:pageVo in the statistics.
    const std::string pageXml = "<r:pageNo>1</r:pageNo><r:pageSize>15</r:pageSize><r:totalCount>0</r:totalCount>"
                                "<r:totalPages>0</r:totalPages>";
    ns12__SearcherConditionVo condition;
    condition.hrId = t("c1");
    // The plus signs pass unchanged, while the ampersand and the angle brackets become entities in
    // the expected text below. The condition is used both directly and inside the searcher, so the
    // escaping is checked at two depths.
    condition.keyWord = t("C++ & <Qt>");
    const std::string conditionXml = "<r:hrId>c1</r:hrId><r:keyWord>C++ &amp; &lt;Qt&gt;</r:keyWord>";
    // A notice as the interview dialog fills it: every text set, empty where
    // the page has nothing, and one entry per thing to bring.
    ns9__CarryDocumentVo idCard, photos;
    // The member is spelled doucments in the generated type, and the element on the wire has the
    // same spelling. Correcting it in one place would break the match between the two.
    idCard.doucments = t("1");
    // One empty literal is shared by four members. An empty text differs from null: it gives an
    // empty element such as pe:healthProof, while null would give none.
    idCard.healthProof = idCard.id = idCard.notId = idCard.photo = t("");
    // A count of -1 is sent as it stands. It comes together with an empty photo text, whereas the
    // second entry has a text and the count 2, so both forms of an entry appear in the same
    // notice.
    idCard.photoNum = &minusOne;
    photos.doucments = photos.healthProof = photos.id = photos.notId = t("");
    photos.photo = t("一寸");
    photos.photoNum = &two;
    // The null stands in the middle of the list. With the count 3 the writer meets an entry, a
    // null and another entry, and the expected XML has two carryDocumentVo elements in the same
    // order.
    ns9__CarryDocumentVo* docs[] = {&idCard, nullptr, &photos};
    ns5__NoticeVo notice;
    notice.address = t("海淀区示例路1号");
    notice.__sizecarryDocumentVo = 3;
    notice.carryDocumentVo = docs;
    notice.contact = t("王敏");
    // These five texts are set to empty and so show up as empty elements, spread over the notice:
    // emailId after contact, id after hasPositionProfile, shortMsgId after sendType. Leaving one
    // of them null would remove its element and fail every row that sends the notice.
    notice.emailId = notice.id = notice.noticeKind = notice.pcId = notice.shortMsgId = t("");
    notice.hasCompanyProfile = t("1");
    notice.hasPositionProfile = t("0");
    notice.mobilephone = t("13800000001");
    notice.officeTime = t("2024-04-01 10:00");
    notice.sendType = t("3");
    notice.station = t("地铁4号线");
    notice.telephone = t("010-12345678");
    notice.templateId = t("i1");
    // The notice is in the position.vo package and its documents in position.entity, hence po
    // outside and pe inside. This text includes the surrounding s:noticeVo element, unlike pageXml
    // and conditionXml, because all the requests that carry the notice use the same name for it.
    const std::string noticeXml =
        "<s:noticeVo xsi:type=\"po:NoticeVo\"><po:address>海淀区示例路1号</po:address>"
        "<po:carryDocumentVo xsi:type=\"pe:CarryDocumentVo\"><pe:doucments>1</pe:doucments><pe:healthProof/><pe:id/><pe:notId/><pe:photo/>"
        "<pe:photoNum>-1</pe:photoNum></po:carryDocumentVo>"
        "<po:carryDocumentVo xsi:type=\"pe:CarryDocumentVo\"><pe:doucments/><pe:healthProof/><pe:id/><pe:notId/><pe:photo>一寸</pe:photo>"
        "<pe:photoNum>2</pe:photoNum></po:carryDocumentVo>"
        "<po:contact>王敏</po:contact><po:emailId/><po:hasCompanyProfile>1</po:hasCompanyProfile>"
        "<po:hasPositionProfile>0</po:hasPositionProfile><po:id/><po:mobilephone>13800000001</po:mobilephone>"
        "<po:noticeKind/><po:officeTime>2024-04-01 10:00</po:officeTime><po:pcId/><po:sendType>3</po:sendType>"
        "<po:shortMsgId/><po:station>地铁4号线</po:station><po:telephone>010-12345678</po:telephone>"
        "<po:templateId>i1</po:templateId></s:noticeVo>";
    // Holds the condition by address, so the condition is written again inside the searcher with
    // its own xsi:type. The id c1 consequently appears at both levels, once for the searcher and
    // once for the condition.
    ns12__SearcherVo searcher;
    searcher.hrId = t("c1");
    searcher.searcherConditionVo = &condition;
    const std::string searcherXml = "<r:hrId>c1</r:hrId><r:searcherConditionVo xsi:type=\"r:SearcherConditionVo\">"
                                    + conditionXml + "</r:searcherConditionVo>";

    // The type of the proxy is given explicitly, because the table is written in place as a braced
    // list and the compiler cannot work it out from that. In the position tests the table is a
    // typed variable, which makes this unnecessary.
    qk::test::expectRequests<Proxy>(
        serviceDescription(), kPath, handNamespaces(kRecruitmentSvc), "s",
        {
            // Candidate searches and resume reads.
            {"searchCandidateResumes",
             [&](Proxy& p) {
                 // Four flags follow the page, and one of them is true. With isSearch different
                 // from its neighbours, a flag written under the wrong name would show up in the
                 // comparison.
                 _ns1__searchCandidateResumes req;
                 req.posId = t("p1");
                 req.condition = &condition;
                 req.page = &page;
                 req.isSearch = &yes;
                 // The three flags share one false variable. They are sent as the word false,
                 // since a pointer that is set means the element is present; leaving them null
                 // would leave them out.
                 req.isSetWeight = req.withWeights = req.isCache = &no;
                 req.recruitStatus = t("10");
                 _ns1__searchCandidateResumesResponse resp;
                 return p.searchCandidateResumes(&req, resp);
             },
             "<s:searchCandidateResumes><s:posId>p1</s:posId><s:condition xsi:type=\"r:SearcherConditionVo\">"
                 + conditionXml + "</s:condition><s:page xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:page><s:isSearch>true</s:isSearch><s:isSetWeight>false</s:isSetWeight>"
                   "<s:withWeights>false</s:withWeights><s:isCache>false</s:isCache>"
                   "<s:recruitStatus>10</s:recruitStatus></s:searchCandidateResumes>"},
            {"searchPositionResumes",
             [&](Proxy& p) {
                 // Nearly the same request as searchCandidateResumes, but it has no recruitStatus,
                 // and here all four flags are false. The message therefore ends with isCache.
                 _ns1__searchPositionResumes req;
                 req.posId = t("p1");
                 req.condition = &condition;
                 req.page = &page;
                 req.isSearch = req.isSetWeight = req.withWeights = req.isCache = &no;
                 _ns1__searchPositionResumesResponse resp;
                 return p.searchPositionResumes(&req, resp);
             },
             "<s:searchPositionResumes><s:posId>p1</s:posId><s:condition xsi:type=\"r:SearcherConditionVo\">"
                 + conditionXml + "</s:condition><s:page xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:page><s:isSearch>false</s:isSearch><s:isSetWeight>false</s:isSetWeight>"
                   "<s:withWeights>false</s:withWeights><s:isCache>false</s:isCache></s:searchPositionResumes>"},
            // What the call layer sends for the variant that nothing calls.
            {"searchCandidateResumesWith",
             [](Proxy& p) {
                 // No member is set, so the message is the bare element. The generated constructor
                 // has to leave the members null for this to hold.
                 _ns1__searchCandidateResumesWith req;
                 _ns1__searchCandidateResumesWithResponse resp;
                 return p.searchCandidateResumesWith(&req, resp);
             },
             "<s:searchCandidateResumesWith/>"},
            {"getPositionCandicateFile",
             [&](Proxy& p) {
                 _ns1__getPositionCandicateFile req;
                 req.posId = t("p1");
                 req.condition = &condition;
                 req.page = &page;
                 // The status is set to an empty text and so is sent as an empty element. The
                 // search above sends 10 in the same field; leaving the member null would be a
                 // third case, with no element at all.
                 req.recruitStatus = t("");
                 _ns1__getPositionCandicateFileResponse resp;
                 return p.getPositionCandicateFile(&req, resp);
             },
             "<s:getPositionCandicateFile><s:posId>p1</s:posId><s:condition xsi:type=\"r:SearcherConditionVo\">"
                 + conditionXml + "</s:condition><s:page xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:page><s:recruitStatus/></s:getPositionCandicateFile>"},
            {"getPositionResume",
             texts(&Proxy::getPositionResume,
                   {&_ns1__getPositionResume::relId, &_ns1__getPositionResume::resId, &_ns1__getPositionResume::torId},
                   {"p1", "r1", "c1"}),
             "<s:getPositionResume><s:relId>p1</s:relId><s:resId>r1</s:resId><s:torId>c1</s:torId></s:getPositionResume>"},
            {"searchFriendPositions",
             texts(&Proxy::searchFriendPositions,
                   {&_ns1__searchFriendPositions::hrId, &_ns1__searchFriendPositions::keyWord,
                    &_ns1__searchFriendPositions::startDate, &_ns1__searchFriendPositions::endDate},
                   {"h1", "开发", "2024-03-01", ""}),
             "<s:searchFriendPositions><s:hrId>h1</s:hrId><s:keyWord>开发</s:keyWord><s:startDate>2024-03-01</s:startDate>"
             "<s:endDate/></s:searchFriendPositions>"},
            {"importPositinResume",
             texts(&Proxy::importPositinResume,
                   {&_ns1__importPositinResume::relId, &_ns1__importPositinResume::filePath},
                   {"p1", "/import/2024-4-1(9-5-7-12)/"}),
             "<s:importPositinResume><s:relId>p1</s:relId><s:filePath>/import/2024-4-1(9-5-7-12)/</s:filePath>"
             "</s:importPositinResume>"},
            // A filter outside the page's five gives an empty state.
            {"getPositionListInfos",
             [&](Proxy& p) {
                 // The state stands between the searcher and the page in the message. Both value
                 // objects are passed by address and are the shared ones, so this row costs just
                 // one text of its own.
                 _ns1__getPositionListInfos req;
                 req.searcher = &searcher;
                 req.positionStatus = t("");
                 req.page = &page;
                 _ns1__getPositionListInfosResponse resp;
                 return p.getPositionListInfos(&req, resp);
             },
             "<s:getPositionListInfos><s:searcher xsi:type=\"r:SearcherVo\">" + searcherXml
                 + "</s:searcher><s:positionStatus/><s:page xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:page></s:getPositionListInfos>"},
            // Moving, forwarding and deleting.
            {"setToARPositionCandidate",
             texts(&Proxy::setToARPositionCandidate,
                   {&_ns1__setToARPositionCandidate::hrId, &_ns1__setToARPositionCandidate::relId,
                    &_ns1__setToARPositionCandidate::resId},
                   {"h1", "p1", "r1;r2;r3"}),
             "<s:setToARPositionCandidate><s:hrId>h1</s:hrId><s:relId>p1</s:relId><s:resId>r1;r2;r3</s:resId>"
             "</s:setToARPositionCandidate>"},
            {"setToPositionCandidate",
             texts(&Proxy::setToPositionCandidate,
                   {&_ns1__setToPositionCandidate::relId, &_ns1__setToPositionCandidate::resIds}, {"p1", "r1"}),
             "<s:setToPositionCandidate><s:relId>p1</s:relId><s:resIds>r1</s:resIds></s:setToPositionCandidate>"},
            {"setToPushPositionCandidate",
             [](Proxy& p) {
                 _ns1__setToPushPositionCandidate req;
                 _ns1__setToPushPositionCandidateResponse resp;
                 return p.setToPushPositionCandidate(&req, resp);
             },
             "<s:setToPushPositionCandidate/>"},
            {"transmitResumes",
             texts(&Proxy::transmitResumes,
                   {&_ns1__transmitResumes::relId, &_ns1__transmitResumes::resIds, &_ns1__transmitResumes::emails},
                   {"p1", "r1;r2", "a@x.example;b@y.example"}),
             "<s:transmitResumes><s:relId>p1</s:relId><s:resIds>r1;r2</s:resIds>"
             "<s:emails>a@x.example;b@y.example</s:emails></s:transmitResumes>"},
            // The recruiter's id goes last, and the list is named in the singular.
            {"transmitTheResumes",
             texts(&Proxy::transmitTheResumes,
                   {&_ns1__transmitTheResumes::relId, &_ns1__transmitTheResumes::resId,
                    &_ns1__transmitTheResumes::emails, &_ns1__transmitTheResumes::hrId},
                   {"p1", "r1", "a@x.example", "h1"}),
             "<s:transmitTheResumes><s:relId>p1</s:relId><s:resId>r1</s:resId><s:emails>a@x.example</s:emails>"
             "<s:hrId>h1</s:hrId></s:transmitTheResumes>"},
            {"deleteApplicantResume",
             texts(&Proxy::deleteApplicantResume,
                   {&_ns1__deleteApplicantResume::relId, &_ns1__deleteApplicantResume::resId}, {"p1", "r1;r2"}),
             "<s:deleteApplicantResume><s:relId>p1</s:relId><s:resId>r1;r2</s:resId></s:deleteApplicantResume>"},
            {"deletePositionCandidate",
             texts(&Proxy::deletePositionCandidate,
                   {&_ns1__deletePositionCandidate::relId, &_ns1__deletePositionCandidate::resId}, {"p1", "r1"}),
             "<s:deletePositionCandidate><s:relId>p1</s:relId><s:resId>r1</s:resId></s:deletePositionCandidate>"},
            {"saveToTalentPool",
             texts(&Proxy::saveToTalentPool,
                   {&_ns1__saveToTalentPool::hrId, &_ns1__saveToTalentPool::resId, &_ns1__saveToTalentPool::catalogId,
                    &_ns1__saveToTalentPool::cliId},
                   {"h1", "r1", "k1", "cli"}),
             "<s:saveToTalentPool><s:hrId>h1</s:hrId><s:resId>r1</s:resId><s:catalogId>k1</s:catalogId>"
             "<s:cliId>cli</s:cliId></s:saveToTalentPool>"},
            // Stages, history and statistics. The reason goes out empty, not
            // left out.
            {"setRecruitStatus",
             texts(&Proxy::setRecruitStatus,
                   {&_ns1__setRecruitStatus::hrId, &_ns1__setRecruitStatus::relId, &_ns1__setRecruitStatus::resId,
                    &_ns1__setRecruitStatus::recruitStatus, &_ns1__setRecruitStatus::eliminatedReason},
                   {"h1", "p1", "r1", "10", ""}),
             "<s:setRecruitStatus><s:hrId>h1</s:hrId><s:relId>p1</s:relId><s:resId>r1</s:resId>"
             "<s:recruitStatus>10</s:recruitStatus><s:eliminatedReason/></s:setRecruitStatus>"},
            {"updateBackRecruitStatus",
             texts(&Proxy::updateBackRecruitStatus,
                   {&_ns1__updateBackRecruitStatus::relId, &_ns1__updateBackRecruitStatus::resId}, {"p1", "r1"}),
             "<s:updateBackRecruitStatus><s:relId>p1</s:relId><s:resId>r1</s:resId></s:updateBackRecruitStatus>"},
            // The resume before the user.
            {"findResumeStatus",
             texts(&Proxy::findResumeStatus, {&_ns1__findResumeStatus::hrId, &_ns1__findResumeStatus::resId},
                   {"h1", "r1"}),
             "<s:findResumeStatus><s:resId>r1</s:resId><s:hrId>h1</s:hrId></s:findResumeStatus>"},
            {"getApplicantLog",
             texts(&Proxy::getApplicantLog, {&_ns1__getApplicantLog::relId, &_ns1__getApplicantLog::resId},
                   {"p1", "r1"}),
             "<s:getApplicantLog><s:relId>p1</s:relId><s:resId>r1</s:resId></s:getApplicantLog>"},
            {"getRecruitStatistic",
             [&](Proxy& p) {
                 // The members are called searcherVo and pageVo here, while getPositionListInfos
                 // has searcher and page for the same types. The element names follow the member
                 // names, so the XML differs too, although the contents are the same shared texts.
                 _ns1__getRecruitStatistic req;
                 req.searcherVo = &searcher;
                 req.pageVo = &page;
                 _ns1__getRecruitStatisticResponse resp;
                 return p.getRecruitStatistic(&req, resp);
             },
             "<s:getRecruitStatistic><s:searcherVo xsi:type=\"r:SearcherVo\">" + searcherXml
                 + "</s:searcherVo><s:pageVo xsi:type=\"r:HrPageVo\">" + pageXml
                 + "</s:pageVo></s:getRecruitStatistic>"},
            {"getRecruitStatisticFile",
             [&](Proxy& p) {
                 // The page is not set, so the message ends after the searcher.
                 _ns1__getRecruitStatisticFile req;
                 req.searcherVo = &searcher;
                 _ns1__getRecruitStatisticFileResponse resp;
                 return p.getRecruitStatisticFile(&req, resp);
             },
             "<s:getRecruitStatisticFile><s:searcherVo xsi:type=\"r:SearcherVo\">" + searcherXml
                 + "</s:searcherVo></s:getRecruitStatisticFile>"},
            {"getPositionStaticsCount",
             texts(&Proxy::getPositionStaticsCount, {&_ns1__getPositionStaticsCount::hrId}, {"c1"}),
             "<s:getPositionStaticsCount><s:hrId>c1</s:hrId></s:getPositionStaticsCount>"},
            {"getReleasePositionCount",
             texts(&Proxy::getReleasePositionCount, {&_ns1__getReleasePositionCount::hrId}, {"c1"}),
             "<s:getReleasePositionCount><s:hrId>c1</s:hrId></s:getReleasePositionCount>"},
            {"getPausePositionCount",
             texts(&Proxy::getPausePositionCount, {&_ns1__getPausePositionCount::hrId}, {"c1"}),
             "<s:getPausePositionCount><s:hrId>c1</s:hrId></s:getPausePositionCount>"},
            {"getExpiredPositionCount",
             texts(&Proxy::getExpiredPositionCount, {&_ns1__getExpiredPositionCount::hrId}, {"c1"}),
             "<s:getExpiredPositionCount><s:hrId>c1</s:hrId></s:getExpiredPositionCount>"},
            {"getNewApplicantResumesCount",
             texts(&Proxy::getNewApplicantResumesCount, {&_ns1__getNewApplicantResumesCount::hrId}, {"c1"}),
             "<s:getNewApplicantResumesCount><s:hrId>c1</s:hrId></s:getNewApplicantResumesCount>"},
            // Interviews, letters and notices: the notice stands between the
            // position and the recipients.
            {"sendInterviewInform",
             [&](Proxy& p) {
                 // Recipients are one text joined by semicolons, r1;r2;r3, and not a repeated
                 // element. The position of the notice comes from the generated type; assigning
                 // resId earlier in this function would not move it.
                 _ns1__sendInterviewInform req;
                 req.hrId = t("h1");
                 req.relId = t("p1");
                 req.noticeVo = &notice;
                 req.resId = t("r1;r2;r3");
                 _ns1__sendInterviewInformResponse resp;
                 return p.sendInterviewInform(&req, resp);
             },
             "<s:sendInterviewInform><s:hrId>h1</s:hrId><s:relId>p1</s:relId>" + noticeXml
                 + "<s:resId>r1;r2;r3</s:resId></s:sendInterviewInform>"},
            {"sendTheInterviewInform",
             [&](Proxy& p) {
                 // Sets the three ids and no notice. The message goes from the position straight
                 // to the recipient, which shows that nothing is written for a value object that
                 // is null.
                 _ns1__sendTheInterviewInform req;
                 req.hrId = t("h1");
                 req.relId = t("p1");
                 req.resId = t("r1");
                 _ns1__sendTheInterviewInformResponse resp;
                 return p.sendTheInterviewInform(&req, resp);
             },
             "<s:sendTheInterviewInform><s:hrId>h1</s:hrId><s:relId>p1</s:relId><s:resId>r1</s:resId>"
             "</s:sendTheInterviewInform>"},
            {"sendInJobInform",
             [&](Proxy& p) {
                 // Has the same layout as sendInterviewInform under another operation name, with a
                 // single recipient. Reusing the notice also shows that sending it once has not
                 // altered it.
                 _ns1__sendInJobInform req;
                 req.hrId = t("h1");
                 req.relId = t("p1");
                 req.noticeVo = &notice;
                 req.resId = t("r1");
                 _ns1__sendInJobInformResponse resp;
                 return p.sendInJobInform(&req, resp);
             },
             "<s:sendInJobInform><s:hrId>h1</s:hrId><s:relId>p1</s:relId>" + noticeXml
                 + "<s:resId>r1</s:resId></s:sendInJobInform>"},
            {"interviewLetter",
             [&](Proxy& p) {
                 // Ends after the notice, as no recipient is set. The answer to this operation is
                 // a text, which is read in the test of flags and texts further down.
                 _ns1__interviewLetter req;
                 req.hrId = t("h1");
                 req.relId = t("p1");
                 req.noticeVo = &notice;
                 _ns1__interviewLetterResponse resp;
                 return p.interviewLetter(&req, resp);
             },
             "<s:interviewLetter><s:hrId>h1</s:hrId><s:relId>p1</s:relId>" + noticeXml + "</s:interviewLetter>"},
            {"injobLetter",
             [&](Proxy& p) {
                 // Neither a notice nor a recipient is set, so just the two ids are sent, although
                 // interviewLetter next to it passes the full notice.
                 _ns1__injobLetter req;
                 req.hrId = t("h1");
                 req.relId = t("p1");
                 _ns1__injobLetterResponse resp;
                 return p.injobLetter(&req, resp);
             },
             "<s:injobLetter><s:hrId>h1</s:hrId><s:relId>p1</s:relId></s:injobLetter>"},
            {"sendNotice",
             texts(&Proxy::sendNotice,
                   {&_ns1__sendNotice::hrId, &_ns1__sendNotice::resId, &_ns1__sendNotice::sendType,
                    &_ns1__sendNotice::title, &_ns1__sendNotice::content},
                   {"h1", "r1;r2", "1", "复试 \"安排\"", "请带'身份证'\r\n准时到场"}),
             "<s:sendNotice><s:hrId>h1</s:hrId><s:resId>r1;r2</s:resId><s:sendType>1</s:sendType>"
             "<s:title>复试 \"安排\"</s:title><s:content>请带'身份证'&#xD;\n准时到场</s:content></s:sendNotice>"},
            {"setOtherInterviewInform",
             [](Proxy& p) {
                 _ns1__setOtherInterviewInform req;
                 _ns1__setOtherInterviewInformResponse resp;
                 return p.setOtherInterviewInform(&req, resp);
             },
             "<s:setOtherInterviewInform/>"},
            {"setInterviewNum",
             [&](Proxy& p) {
                 // The number is a pointer to an int, and 3 is written in decimal.
                 // getInterviewNum, in the next row, sends just the id and gets its number back in
                 // the answer.
                 _ns1__setInterviewNum req;
                 req.hrId = t("h1");
                 req.interviewNum = &three;
                 _ns1__setInterviewNumResponse resp;
                 return p.setInterviewNum(&req, resp);
             },
             "<s:setInterviewNum><s:hrId>h1</s:hrId><s:interviewNum>3</s:interviewNum></s:setInterviewNum>"},
            {"getInterviewNum", texts(&Proxy::getInterviewNum, {&_ns1__getInterviewNum::hrId}, {"h1"}),
             "<s:getInterviewNum><s:hrId>h1</s:hrId></s:getInterviewNum>"},
            {"getInterviewResumeVos",
             texts(&Proxy::getInterviewResumeVos,
                   {&_ns1__getInterviewResumeVos::hrId, &_ns1__getInterviewResumeVos::date}, {"c1", "2024-04-01"}),
             "<s:getInterviewResumeVos><s:hrId>c1</s:hrId><s:date>2024-04-01</s:date></s:getInterviewResumeVos>"},
            {"getPendingInterviewResumeVos",
             texts(&Proxy::getPendingInterviewResumeVos,
                   {&_ns1__getPendingInterviewResumeVos::hrId, &_ns1__getPendingInterviewResumeVos::date},
                   {"c1", "2024-04-01"}),
             "<s:getPendingInterviewResumeVos><s:hrId>c1</s:hrId><s:date>2024-04-01</s:date>"
             "</s:getPendingInterviewResumeVos>"},
        });
}

// Reads three operations that return a page. The page object is the same type for resumes and
// positions, with a separate list and count for each, and what an answer leaves out remains null.
TEST(ApplicantWire, PagesOfApplicationsAndPositions)
{
    SoapTestPeer peer;
    // A page of applications in another order than the schema's, with an
    // unknown child of the message and one inside a value object.
    answer(peer, "<s:searchCandidateResumesResponse><s:future/><s:return>"
                 "<r:resumeVos><sy:recruitmentStatus>10</sy:recruitmentStatus><sy:id>r1</sy:id>"
                 "<sy:applicantResumeId>y&quot;1</sy:applicantResumeId><sy:later>x</sy:later>"
                 "<sy:jobSeekerVo><r:name>陈静</r:name></sy:jobSeekerVo></r:resumeVos>"
                 "<r:totalPages>3</r:totalPages><r:resumeVos><sy:id>r2</sy:id></r:resumeVos>"
                 "<r:pageNo>2</r:pageNo><r:totalCount>31</r:totalCount></s:return>"
                 "<s:return><r:pageNo>9</r:pageNo></s:return></s:searchCandidateResumesResponse>");
    {
        Applicant b(peer);
        _ns1__searchCandidateResumes req;
        _ns1__searchCandidateResumesResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.searchCandidateResumes(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ(2, *resp.return_->pageNo); // the first return counts
        // The answer gives the number, the total and the page count, but no page size. The missing
        // one is null, so a reader cannot assume that the four numbers come together.
        EXPECT_EQ(nullptr, resp.return_->pageSize);
        EXPECT_EQ(31, *resp.return_->totalCount);
        EXPECT_EQ(3, *resp.return_->totalPages);
        // The two resumes are separated by totalPages and are still collected into one list of 2.
        // The page from the second s:return, with the number 9, adds nothing to it.
        ASSERT_EQ(2, resp.return_->__sizeresumeVos);
        const ns6__HrResumeVo* first = resp.return_->resumeVos[0];
        // The entity &quot; is resolved while reading, so the id is y, a quotation mark and 1.
        EXPECT_EQ("y\"1", str(first->applicantResumeId));
        EXPECT_EQ("10", str(first->recruitmentStatus));
        // The namespaces change on the way down: the resume and its jobSeekerVo element are in sy,
        // but the name inside belongs to the type in r. A child is recognised by the namespace of
        // the type that declares it, not by that of its parent.
        EXPECT_EQ("陈静", str(first->jobSeekerVo->name));
        // The first unknown child of a value object is kept as literal XML.
        ASSERT_NE(nullptr, first->__item);
        EXPECT_NE(std::string::npos, std::string(first->__item).find("later"));
        EXPECT_EQ("r2", str(resp.return_->resumeVos[1]->id));
    }
    // Positions with their figures; the search form carries the folder name.
    answer(peer,
           "<s:getRecruitStatisticResponse><s:return><r:positionVos><rc:positionName>C++开发工程师</rc:positionName>"
           "<rc:planRecruitNums>2</rc:planRecruitNums><rc:applicantResumeNums>6</rc:applicantResumeNums>"
           "<rc:interviewNums>4</rc:interviewNums><rc:injobNums>1</rc:injobNums>"
           "<rc:completionRate>50</rc:completionRate><rc:recruitWeek>3</rc:recruitWeek>"
           "<rc:cjolFolderName>研发</rc:cjolFolderName><rc:releaseDate>2024-03-01</rc:releaseDate>"
           "</r:positionVos><r:totalCount>1</r:totalCount></s:return></s:getRecruitStatisticResponse>");
    {
        Applicant b(peer);
        _ns1__getRecruitStatistic req;
        _ns1__getRecruitStatisticResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRecruitStatistic(&req, resp)) << b.why();
        // Checks the page and its list in one condition. The order matters: the count is read just
        // when the page is there, and the assertion stops the test before the first position is
        // taken from an empty list.
        ASSERT_TRUE(resp.return_ && resp.return_->__sizepositionVos == 1);
        const ns13__PositionVo* p = resp.return_->positionVos[0];
        // The figures all differ from one another except for being small numbers, so a value read
        // into a neighbouring field would be noticed: 2 planned, 6 applications, 4 interviews, 1
        // in the job, 50 and 3. They are taken as sent; the client calculates none of them.
        EXPECT_EQ(2, *p->planRecruitNums);
        EXPECT_EQ(6, *p->applicantResumeNums);
        EXPECT_EQ(4, *p->interviewNums);
        EXPECT_EQ(1, *p->injobNums);
        EXPECT_EQ(50, *p->completionRate);
        EXPECT_EQ(3, *p->recruitWeek);
        EXPECT_EQ("研发", str(p->cjolFolderName));
        // This figure is not in the answer and so stays null, even though its neighbours have
        // values. Zero would wrongly say that the service had counted and found nothing.
        EXPECT_EQ(nullptr, p->releasePositionNums);
    }
    // Without return the page is null; a number that is no number fails.
    answer(peer, "<s:getPositionListInfosResponse/>");
    {
        Applicant b(peer);
        _ns1__getPositionListInfos req;
        _ns1__getPositionListInfosResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPositionListInfos(&req, resp)) << b.why();
        // The call succeeds all the same. Success therefore does not promise a page, and a caller
        // has to test the pointer after checking the status.
        EXPECT_EQ(nullptr, resp.return_);
    }
    answer(peer, "<s:getPositionListInfosResponse><s:return><r:pageNo>two</r:pageNo></s:return>"
                 "</s:getPositionListInfosResponse>");
    {
        Applicant b(peer);
        _ns1__getPositionListInfos req;
        _ns1__getPositionListInfosResponse resp;
        // One bad number inside the page fails the whole call with SOAP_TYPE; there is no page
        // with just this field missing. The response is not examined after that.
        EXPECT_EQ(SOAP_TYPE, b.proxy.getPositionListInfos(&req, resp));
    }
}

// Goes through the operations that return a list. The checks keep three cases apart: an entry that
// is nil and counts, a part that is missing inside an entry, and a list with no entries at all.
TEST(ApplicantWire, ResultListsWithNilEntries)
{
    SoapTestPeer peer;
    // Deletion results: a nil entry counts, an unknown element between is skipped.
    answer(peer, "<s:deleteApplicantResumeResponse>"
                 "<s:return><u:resId>r1</u:resId><u:status>成功</u:status></s:return><s:return xsi:nil=\"true\"/>"
                 "<s:note>x</s:note>"
                 "<s:return><u:failureCause>不是该职位的应聘简历</u:failureCause><u:resId>r3</u:resId>"
                 "<u:status>失败</u:status></s:return></s:deleteApplicantResumeResponse>");
    {
        Applicant b(peer);
        _ns1__deleteApplicantResume req;
        _ns1__deleteApplicantResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.deleteApplicantResume(&req, resp)) << b.why();
        // Three s:return elements, the nil one included, make the count 3; s:note does not count.
        // The results can thus be matched by index, but the entry at index 1 has no object behind
        // it.
        ASSERT_EQ(3, resp.__sizereturn_);
        EXPECT_EQ("成功", str(resp.return_[0]->status));
        EXPECT_EQ(nullptr, resp.return_[1]);
        EXPECT_EQ("不是该职位的应聘简历", str(resp.return_[2]->failureCause));
    }
    // Stages of a resume, with an empty and a missing status.
    answer(peer, "<s:findResumeStatusResponse>"
                 "<s:return><rc:relId>p1</rc:relId><rc:recruitStatus>11</rc:recruitStatus>"
                 "<rc:positionName>C++</rc:positionName><rc:hrName>王敏</rc:hrName></s:return>"
                 "<s:return><rc:recruitStatus/></s:return><s:return><rc:relId>p3</rc:relId></s:return>"
                 "</s:findResumeStatusResponse>");
    {
        Applicant b(peer);
        _ns1__findResumeStatus req;
        _ns1__findResumeStatusResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.findResumeStatus(&req, resp)) << b.why();
        ASSERT_EQ(3, resp.__sizereturn_);
        EXPECT_EQ("11", str(resp.return_[0]->recruitStatus));
        EXPECT_EQ("王敏", str(resp.return_[0]->hrName));
        // An element that is there but empty gives an empty text, while the third entry, without
        // the element, keeps a null pointer. Callers that treat both as having no status need to
        // handle both forms.
        EXPECT_EQ("", str(resp.return_[1]->recruitStatus));
        EXPECT_EQ(nullptr, resp.return_[2]->recruitStatus);
    }
    // A history entry: its "operator" field.
    answer(peer, "<s:getApplicantLogResponse><s:return><rc:operator>王敏</rc:operator>"
                 "<rc:applicantStatus>90</rc:applicantStatus><rc:description>淘汰：&lt;太远&gt;</rc:description>"
                 "</s:return></s:getApplicantLogResponse>");
    {
        Applicant b(peer);
        _ns1__getApplicantLog req;
        _ns1__getApplicantLogResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getApplicantLog(&req, resp)) << b.why();
        ASSERT_EQ(1, resp.__sizereturn_);
        // operator is a reserved word in C++, so the generated member has an underscore at the
        // end, like return_. On the wire the element is still called operator.
        EXPECT_EQ("王敏", str(resp.return_[0]->operator_));
        // The brackets were sent as entities and come back as plain characters. The text may
        // therefore contain markup characters and must be escaped again if it is put into XML or
        // HTML.
        EXPECT_EQ("淘汰：<太远>", str(resp.return_[0]->description));
    }
    // Friends' positions: a nil friend, and a friend with a picture.
    answer(peer,
           "<s:searchFriendPositionsResponse>"
           "<s:return><rc:friendInfoVo xsi:nil=\"true\"/><rc:positionVo><rc:id>p9</rc:id></rc:positionVo></s:return>"
           "<s:return xsi:nil=\"true\"/>"
           "<s:return><rc:friendInfoVo><f:nickName>赵</f:nickName><f:userInfoVo><u:id>h9</u:id>"
           "<u:photo>AQID</u:photo></f:userInfoVo></rc:friendInfoVo></s:return>"
           "</s:searchFriendPositionsResponse>");
    {
        Applicant b(peer);
        _ns1__searchFriendPositions req;
        _ns1__searchFriendPositionsResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.searchFriendPositions(&req, resp)) << b.why();
        ASSERT_EQ(3, resp.__sizereturn_);
        // Nil can occur at two levels. Here the entry exists and its friend is null, while its
        // position is filled; in the next entry the whole object is null. Both have to be tested
        // before going deeper.
        EXPECT_EQ(nullptr, resp.return_[0]->friendInfoVo);
        EXPECT_EQ("p9", str(resp.return_[0]->positionVo->id));
        EXPECT_EQ(nullptr, resp.return_[1]);
        // Goes down two levels, from the entry to the friend and on to the user, which this answer
        // fills. The nickname is in the friend package and the user's own fields are in the user
        // package.
        const ns3__UserInfoVo* u = resp.return_[2]->friendInfoVo->userInfoVo;
        ASSERT_NE(nullptr, u->photo);
        // The picture is base64 on the wire and decoded bytes in memory. Four characters of 6 bits
        // without padding give 24 bits, hence 3 bytes, and the second of them is 2. The length has
        // to be taken from __size, as the bytes are no C string.
        EXPECT_EQ(3, u->photo->__size);
        EXPECT_EQ(2, u->photo->__ptr[1]);
    }
    // Interview lists: entries with and without each part.
    answer(peer, "<s:getInterviewResumeVosResponse>"
                 "<s:return><rc:resumeVo><r:id>r1</r:id><r:recruitStatus>10</r:recruitStatus>"
                 "<r:favoriteTime xsi:type=\"xsd:dateTime\">2024-03-05T08:09:10Z</r:favoriteTime>"
                 "<r:positionRelIds xsi:type=\"rc:ApplicantLogVo\"><rc:arId>y1</rc:arId></r:positionRelIds>"
                 "<r:candidateFlags><any>1</any></r:candidateFlags><r:favoriteHrIds xsi:nil=\"true\"/>"
                 "</rc:resumeVo></s:return>"
                 "<s:return><rc:interviewMessageVo><rc:interviewTime>2024-04-01 10:00</rc:interviewTime>"
                 "<rc:pcId>y1</rc:pcId></rc:interviewMessageVo><rc:positionVo><rc:positionName>测试</rc:positionName>"
                 "</rc:positionVo></s:return><s:return xsi:nil=\"true\"/></s:getInterviewResumeVosResponse>");
    {
        Applicant b(peer);
        _ns1__getInterviewResumeVos req;
        _ns1__getInterviewResumeVosResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getInterviewResumeVos(&req, resp)) << b.why();
        ASSERT_EQ(3, resp.__sizereturn_);
        // The entry holds up to three parts, a resume, an interview message and a position, each
        // behind its own pointer. This first one has just a resume and the second has the other
        // two.
        const ns12__ResumeVo* resume = resp.return_[0]->resumeVo;
        EXPECT_EQ("10", str(resume->recruitStatus));
        // Open-typed fields take the class their xsi:type names.
        ASSERT_NE(nullptr, resume->favoriteTime);
        // The member is declared with the open base type, and the object behind it can be of any
        // derived class. soap_type() tells which class was created, so it is the check to make
        // before casting down.
        EXPECT_EQ(SOAP_TYPE_ApplicantResumeService_xsd__dateTime, resume->favoriteTime->soap_type());
        // The time is held as seconds since 1970 in UTC. For 2024-03-05T08:09:10Z that is
        // 1704067200 for the start of 2024, plus 64 days or 5529600, plus 29350 for the time of
        // day, in total 1709626150. The Z matters: without it the result could depend on the local
        // time zone.
        EXPECT_EQ(1709626150, static_cast<const xsd__dateTime*>(resume->favoriteTime)->__item);
        ASSERT_NE(nullptr, resume->positionRelIds);
        // An ASSERT, because the next line casts to the class of the log entry without a check at
        // run time. With another class behind the pointer the cast would read memory as something
        // it is not.
        ASSERT_EQ(SOAP_TYPE_ApplicantResumeService_ns13__ApplicantLogVo, resume->positionRelIds->soap_type());
        EXPECT_EQ("y1", str(static_cast<const ns13__ApplicantLogVo*>(resume->positionRelIds)->arId));
        ASSERT_NE(nullptr, resume->candidateFlags);
        // This element has no xsi:type, so nothing more specific than the base type can be chosen.
        // Its content is then kept as literal XML in __item, which the next line searches for the
        // inner element.
        EXPECT_EQ(SOAP_TYPE_ApplicantResumeService_xsd__anyType, resume->candidateFlags->soap_type());
        EXPECT_NE(std::string::npos, str(resume->candidateFlags->__item).find("<any>1</any>"));
        // A nil element gives no object here, whatever its declared type. Inside the resume it is
        // thus no different from an element that was never sent.
        EXPECT_EQ(nullptr, resume->favoriteHrIds);
        EXPECT_EQ(nullptr, resp.return_[0]->interviewMessageVo);
        EXPECT_EQ("y1", str(resp.return_[1]->interviewMessageVo->pcId));
        EXPECT_EQ("测试", str(resp.return_[1]->positionVo->positionName));
        EXPECT_EQ(nullptr, resp.return_[1]->resumeVo);
        EXPECT_EQ(nullptr, resp.return_[2]);
    }
    answer(peer, "<s:getPendingInterviewResumeVosResponse/>");
    {
        Applicant b(peer);
        _ns1__getPendingInterviewResumeVos req;
        _ns1__getPendingInterviewResumeVosResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPendingInterviewResumeVos(&req, resp)) << b.why();
        // An empty response has the count 0 and a null array, as for the other lists. Code that
        // loops up to the count needs no special case for it.
        EXPECT_EQ(0, resp.__sizereturn_);
        EXPECT_EQ(nullptr, resp.return_);
    }
}

// Covers the operations that return one plain value: a flag, a number, a text or a file, and
// finally the import result, which is an object with a list. For each kind, the absent or empty
// form is told apart from a real value where it is shown.
TEST(ApplicantWire, FlagsCountersTextsAndFiles)
{
    SoapTestPeer peer;
    // Yes/no answers.
    qk::test::expectFlagAnswers({{"<s:return>true</s:return>", SOAP_OK, 1},
                                 {"<s:return>1</s:return>", SOAP_OK, 1},
                                 {"<s:return> false </s:return><s:return>true</s:return>", SOAP_OK, 0},
                                 {"", SOAP_OK, -1},
                                 {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
                                 {"<s:return>yes</s:return>", SOAP_TYPE, -1},
                                 {"<s:return>TRUE</s:return>", SOAP_TYPE, -1}},
                                [&](const std::string& content, int* value) {
                                    // Puts the row's content into a response element and calls the
                                    // operation. The table above fixes the accepted spellings:
                                    // true, 1 and a false with blanks around it are read, while
                                    // yes and TRUE are refused with SOAP_TYPE. An absent or nil
                                    // value is a success without a value, reported as -1.
                                    answer(peer,
                                           "<s:setRecruitStatusResponse>" + content + "</s:setRecruitStatusResponse>");
                                    Applicant b(peer);
                                    _ns1__setRecruitStatus req;
                                    _ns1__setRecruitStatusResponse resp;
                                    // Kept in a variable so that the value can be copied out
                                    // before the function ends. The Applicant and the memory
                                    // behind resp.return_ disappear on return, so the pointer
                                    // itself must not be passed on.
                                    const int status = b.proxy.setRecruitStatus(&req, resp);
                                    *value = resp.return_ ? int(*resp.return_) : -1;
                                    return status;
                                });
    // Counters: a number, none, nil, a short typed as such, not a number.
    struct Count
    {
        const char* content;
        // The gSOAP status the call should return. A type named in the answer has a say in it: a
        // short is accepted for the int that is expected, but a string is refused even when its
        // text is the digit 3.
        int status;
        int value; // -1: absent
    } counts[] = {
        {"<s:return>3</s:return>", SOAP_OK, 3},
        {"", SOAP_OK, -1},
        {"<s:return xsi:nil=\"true\"/>", SOAP_OK, -1},
        {"<s:return xsi:type=\"xsd:short\">7</s:return>", SOAP_OK, 7},
        {"<s:return>abc</s:return>", SOAP_TYPE, -1},
        {"<s:return xsi:type=\"xsd:string\">3</s:return>", SOAP_TYPE, -1},
    };
    for (const Count& c : counts) {
        // Adds the row's content to any failure message below, since all rows fail on the same
        // source lines and could not be told apart otherwise.
        SCOPED_TRACE(c.content);
        answer(peer, std::string("<s:getInterviewNumResponse>") + c.content + "</s:getInterviewNumResponse>");
        // Created anew for each row, so an error left by one answer cannot influence the next.
        Applicant b(peer);
        _ns1__getInterviewNum req;
        _ns1__getInterviewNumResponse resp;
        EXPECT_EQ(c.status, b.proxy.getInterviewNum(&req, resp)) << b.why();
        // The value is compared just after a successful call. For the refused rows the -1 in the
        // table is not checked, and no promise is made about what the response holds after an
        // error.
        if (c.status == SOAP_OK) {
            EXPECT_EQ(c.value, resp.return_ ? *resp.return_ : -1);
        }
    }
    // The rollback's stage list and a letter come as text, unescaped.
    answer(peer, "<s:updateBackRecruitStatusResponse><s:return>10;</s:return></s:updateBackRecruitStatusResponse>");
    {
        Applicant b(peer);
        _ns1__updateBackRecruitStatus req;
        _ns1__updateBackRecruitStatusResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.updateBackRecruitStatus(&req, resp)) << b.why();
        // The trailing semicolon is part of the text. The binding does not split it, so a caller
        // that cuts the list at semicolons must expect an empty piece at the end.
        EXPECT_EQ("10;", str(resp.return_));
    }
    answer(peer, "<s:interviewLetterResponse><s:return>请于\"周一\"到'&lt;总部&gt;'&#xD;\n面试</s:return>"
                 "</s:interviewLetterResponse>");
    {
        Applicant b(peer);
        _ns1__interviewLetter req;
        _ns1__interviewLetterResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.interviewLetter(&req, resp)) << b.why();
        // XML readers turn a raw carriage return and line feed into a single line feed, so the
        // carriage return has to be sent as the entity &#xD; to survive. The answer does so, and
        // the text comes back with both characters. The sendNotice row of the request table
        // expects the same form in the other direction.
        EXPECT_EQ("请于\"周一\"到'<总部>'\r\n面试", str(resp.return_));
    }
    answer(peer, "<s:injobLetterResponse><s:return/></s:injobLetterResponse>");
    {
        Applicant b(peer);
        _ns1__injobLetter req;
        _ns1__injobLetterResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.injobLetter(&req, resp)) << b.why();
        // The element is present and empty, so the letter is an empty text. This is different from
        // an answer without the element.
        EXPECT_EQ("", str(resp.return_));
    }
    // Files: the bytes as they come, an empty file of length 0.
    answer(peer, "<s:getRecruitStatisticFileResponse><s:return>6IGM5L2NCTE=</s:return>"
                 "</s:getRecruitStatisticFileResponse>");
    {
        Applicant b(peer);
        _ns1__getRecruitStatisticFile req;
        _ns1__getRecruitStatisticFileResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getRecruitStatisticFile(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        // The answer is base64, and the string is built from pointer and length because the bytes
        // have no terminating zero. Twelve characters with one sign of padding give 8 bytes: two
        // Chinese characters of 3 bytes each in UTF-8, a tab and the digit 1.
        EXPECT_EQ(std::string("职位\t1"),
                  std::string(reinterpret_cast<const char*>(resp.return_->__ptr), resp.return_->__size));
    }
    answer(peer, "<s:getPositionCandicateFileResponse><s:return></s:return></s:getPositionCandicateFileResponse>");
    {
        Applicant b(peer);
        _ns1__getPositionCandicateFile req;
        _ns1__getPositionCandicateFileResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.getPositionCandicateFile(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        // An empty file is an object with the length 0, not a null pointer. The two checks
        // together let a caller tell a file with nothing in it from no file at all.
        EXPECT_EQ(0, resp.return_->__size);
    }
    // The import result with its records.
    answer(peer,
           "<s:importPositinResumeResponse><s:return><r:count>2</r:count><r:flag>true</r:flag>"
           "<r:resumeRecordVos><r:fileName>a.doc</r:fileName><r:importState>false</r:importState></r:resumeRecordVos>"
           "<r:resumeRecordVos><r:fileName>b.pdf</r:fileName><r:resumeVo><r:id>r7</r:id></r:resumeVo>"
           "</r:resumeRecordVos><r:successNum>1</r:successNum></s:return></s:importPositinResumeResponse>");
    {
        Applicant b(peer);
        _ns1__importPositinResume req;
        _ns1__importPositinResumeResponse resp;
        ASSERT_EQ(SOAP_OK, b.proxy.importPositinResume(&req, resp)) << b.why();
        ASSERT_NE(nullptr, resp.return_);
        EXPECT_EQ(2, *resp.return_->count);
        EXPECT_TRUE(*resp.return_->flag);
        ASSERT_EQ(2, resp.return_->__sizeresumeRecordVos);
        // The first record states its import state as false; the second does not state one.
        // Reading the flag through the pointer is thus right for the first record, while for the
        // second it would follow a null.
        EXPECT_FALSE(*resp.return_->resumeRecordVos[0]->importState);
        EXPECT_EQ("r7", str(resp.return_->resumeRecordVos[1]->resumeVo->id));
        // The answer has a count of 2 and one success but no number of failures. The client does
        // not work out the missing 1; the field stays null.
        EXPECT_EQ(nullptr, resp.return_->failNum);
    }
}

// Looks at answers that arrive intact but are not the expected response: a fault, an envelope of
// the other SOAP version, and a wrong element in the body.
TEST(ApplicantWire, FaultsAndTheOtherSoapVersion)
{
    SoapTestPeer peer;
    // A Receiver fault written with the envelope's own prefix.
    peer.setReply("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                  "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\"><SOAP-ENV:Body>"
                  "<SOAP-ENV:Fault><SOAP-ENV:Code><SOAP-ENV:Value>SOAP-ENV:Receiver</SOAP-ENV:Value></SOAP-ENV:Code>"
                  "<SOAP-ENV:Reason><SOAP-ENV:Text xml:lang=\"en\">stage locked</SOAP-ENV:Text></SOAP-ENV:Reason>"
                  "</SOAP-ENV:Fault></SOAP-ENV:Body></SOAP-ENV:Envelope>",
                  500, "application/soap+xml; charset=utf-8");
    {
        Applicant b(peer);
        _ns1__setRecruitStatus req;
        _ns1__setRecruitStatusResponse resp;
        // In SOAP 1.2 the fault code for an error on the service's side is Receiver, which gSOAP
        // reports under the constant it uses for Server in SOAP 1.1. The answer comes with the
        // HTTP status 500, and its body is still read, or the fault's text below could not be
        // known.
        EXPECT_EQ(SOAP_SVR_FAULT, b.proxy.setRecruitStatus(&req, resp));
        // The text comes from the Reason of the fault and is owned by the proxy's context. It has
        // to be read while the proxy exists and before another call replaces it.
        EXPECT_EQ("stage locked", str(b.proxy.soap_fault_string()));
    }
    // An answer in a SOAP 1.1 envelope is refused; stock 2.8.124 reports the
    // envelope as an unexpected element (SOAP_TAG_MISMATCH), not as a
    // version mismatch.
    peer.setReply(SoapTestPeer::envelope("<s:setRecruitStatusResponse xmlns:s=\"" + kRecruitmentSvc
                                             + "\"><s:return>true</s:return></s:setRecruitStatusResponse>",
                                         1));
    {
        Applicant b(peer);
        _ns1__setRecruitStatus req;
        _ns1__setRecruitStatusResponse resp;
        EXPECT_EQ(SOAP_TAG_MISMATCH, b.proxy.setRecruitStatus(&req, resp));
        // The refused envelope does contain a well-formed true. It must not reach the response, or
        // a caller that looks at the value before the status would take the call for a success.
        EXPECT_EQ(nullptr, resp.return_);
    }
    // The request element in place of the response.
    answer(peer, "<s:setRecruitStatus/>");
    {
        Applicant b(peer);
        _ns1__setRecruitStatus req;
        _ns1__setRecruitStatusResponse resp;
        // Requires just that the call fails and leaves the exact code open. The element has the
        // right namespace but lacks the ending Response in its name, so the name has to be
        // compared in full.
        EXPECT_NE(SOAP_OK, b.proxy.setRecruitStatus(&req, resp));
    }
}

TEST(ApplicantWire, FailingPeers)
{
    // Uses an operation that returns a list, while the position tests use one that returns a
    // single object. The body is an empty but valid response and declares its prefix itself, so
    // the failures come from the peer's behaviour and not from the XML.
    qk::test::expectPeerFailures(serviceDescription(), &Proxy::getApplicantLog, kPath,
                                 "<s:getApplicantLogResponse xmlns:s=\"" + kRecruitmentSvc + "\"/>");
}

TEST(ApplicantWire, NamespaceTableUnderTheConfiguredDomain)
{
    Proxy proxy;
    // Works on a proxy that is not connected to anything. The preparation fills the namespace
    // table from the service description, and the checks below compare that table with addresses
    // written for corp.test.
    qk::test::prepareUnderDomain(proxy, serviceDescription());
    auto p = [](const char* name) { return qk::test::pkg(name, "corp.test"); };
    const std::string svc = "http://impl.service.recruitment.hr.corp.test";
    // The numbering is this client's own. For example ns12 is the resume package here and the
    // recruitment package in the position client, and ns6 is sychronous here and topic there. Code
    // that uses both clients must not carry a class over by its prefix. The service's ns1 again
    // stands between its two binding namespaces, ns15 and ns16.
    EXPECT_EQ(qk::test::soap12Table({
                  {"ns2", p("system.vo.business.qk"), ""},
                  {"ns3", p("user.vo.business.qk"), ""},
                  {"ns4", p("resume.entity.business.qk"), ""},
                  {"ns5", p("position.vo.business.qk"), ""},
                  {"ns6", p("sychronous.vo.business.qk"), ""},
                  {"ns7", p("logintrack.vo.business.qk"), ""},
                  {"ns8", p("friend.vo.business.qk"), ""},
                  {"ns9", p("position.entity.business.qk"), ""},
                  {"ns10", p("favoritesCatalog.vo.business.qk"), ""},
                  {"ns11", p("entity.business.qk"), ""},
                  {"ns12", p("resume.vo.business.qk"), ""},
                  {"ns13", p("recruitment.vo.business.qk"), ""},
                  {"ns14", p("talentpool.vo.business.qk"), ""},
                  {"ns15", svc + "/ApplicantResumeServiceSoap11Binding", ""},
                  {"ns1", svc, ""},
                  {"ns16", svc + "/ApplicantResumeServiceSoap12Binding", ""},
              }),
              qk::test::namespaceRows(proxy));
    // Version 2 is SOAP 1.2 in gSOAP. The preparation has to leave the proxy in this state, since
    // the class name speaks of Soap11.
    EXPECT_EQ(2, proxy.version);
}

// Stock gSOAP 2.8.124 differs from the dense numbering of older generated
// code: type ids are per-namespace hashes and the factory is named
// <namespace>_instantiate. Both bindings' wrappers exist.
// (The open base type's choice by xsi:type is read in the interview list.)
TEST(ApplicantWire, StockTypeRegistry)
{
    // The ids checked here are negative. They are therefore unfit as array indexes, and code must
    // not assume that a valid type id is greater than zero; the named constants are what to
    // compare with.
    EXPECT_LT(SOAP_TYPE_ApplicantResumeService__ns1__setInterviewNum, 0);
    EXPECT_LT(SOAP_TYPE_ApplicantResumeService_ns13__ResumeStatusVo, 0);
    // A bare context without a proxy is enough for the factory. It is created by hand here, so it
    // also has to be released by hand at the end of the test.
    struct soap* ctx = soap_new();
    qk::soap::prepareBinding(ctx, serviceDescription());
    size_t size = 0;
    // The factory returns an untyped pointer, and the cast is right just because it names the same
    // class as the id that was passed. The last argument receives the size of the created object;
    // the calls further down pass null there, as they do not need it.
    auto* log = static_cast<ns13__ApplicantLogVo*>(ApplicantResumeService_instantiate(
        ctx, SOAP_TYPE_ApplicantResumeService_ns13__ApplicantLogVo, nullptr, nullptr, &size));
    ASSERT_NE(nullptr, log);
    EXPECT_EQ(sizeof(ns13__ApplicantLogVo), size);
    // The new object knows the context that created it. The context owns it as well, so the test
    // never deletes it itself.
    EXPECT_EQ(ctx, log->soap);
    // The same operation is asked for twice, once with the ns15 wrapper of the first binding and
    // once with the ns16 wrapper of the twin. Both ids have to be known to the one factory.
    EXPECT_NE(nullptr,
              ApplicantResumeService_instantiate(ctx, SOAP_TYPE_ApplicantResumeService___ns15__setToARPositionCandidate,
                                                 nullptr, nullptr, nullptr));
    EXPECT_NE(nullptr,
              ApplicantResumeService_instantiate(ctx, SOAP_TYPE_ApplicantResumeService___ns16__setToARPositionCandidate,
                                                 nullptr, nullptr, nullptr));
    // An int has a type id too, but the factory does not create one and returns null. A caller
    // that passes on an arbitrary id has to be ready for that.
    EXPECT_EQ(nullptr,
              ApplicantResumeService_instantiate(ctx, SOAP_TYPE_ApplicantResumeService_int, nullptr, nullptr, nullptr));
    // The order is fixed: soap_destroy deletes the C++ objects that the context manages, soap_end
    // frees its remaining data, and soap_free releases the context itself. After the first call
    // log points to a deleted object, so this has to come after the last check.
    soap_destroy(ctx);
    soap_end(ctx);
    soap_free(ctx);
}

} // namespace
