// Positions, publishing results, topics, interview templates, searchers and
// search conditions, companies, contact persons and labels, both ways,
// through the instances of the position, resume search and user
// information services (and the sample service's classes), with round
// trips through the generated XML readers and writers.

#include <gtest/gtest.h>

#include "ConvertTables.h"
#include "SampleServiceH.h"
#include "SampleServiceNamespaces.h"
#include "PositionServiceNamespaces.h"
#include "SearchResumeServiceNamespaces.h"
#include "PushPositionsServiceNamespaces.h"
#include "convert/ApplicantResumeServiceConvert.h"
#include "convert/PositionServiceConvert.h"
#include "WebBindResumeServiceNamespaces.h"
#include "convert/FavoritesServiceConvert.h"
#include "convert/PushPositionsServiceConvert.h"
#include "convert/ShareResumeServiceConvert.h"
#include "convert/WebBindResumeServiceConvert.h"
#include "convert/SearchResumeServiceConvert.h"
#include "convert/UserInfoServiceConvert.h"

using namespace convert_tables;

namespace {

// The rows bind to whatever generated class Vo names, so one list serves the position classes of
// several services. A class that lacks one of these members, or has it with another type, stops
// the test from compiling. Rows that hold in only one direction depend on toRecord.
template <class Vo, class Rec = PositionRecord>
Table<Vo, Rec> positionTable(bool toRecord)
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(posId),
               QKT_TEXT(id),
               QKT_TEXT(computerAbility),
               QKT_TEXT(contactPerson),
               QKT_TEXT(createTime),
               QKT_TEXT(householdRegistrationIn),
               QKT_TEXT(firstLanguage),
               QKT_TEXT(secondLanguage),
               QKT_TEXT(mobilePhone),
               QKT_TEXT(naturePosition),
               QKT_TEXT(otherBenefits),
               QKT_TEXT(positionDesc),
               QKT_TEXT(positionKind),
               QKT_TEXT(position),
               QKT_TEXT(positionName),
               QKT_TEXT(positionStatus),
               QKT_TEXT(professional),
               QKT_TEXT(requiredAge),
               QKT_TEXT(requiredEducation),
               QKT_TEXT(requiredGender),
               QKT_TEXT(resumeLanguage),
               QKT_TEXT(salaryRange),
               QKT_TEXT(hrId),
               QKT_TEXT(telephone),
               QKT_TEXT(withHigher),
               QKT_TEXT(workExperience),
               QKT_TEXT(workLocations),
               QKT_TEXT(startDate),
               QKT_TEXT(endDate),
               QKT_TEXT(email),
               QKT_TEXT(keywords),
               QKT_TEXT(localPath),
               QKT_TEXT(wyJobPosId),
               QKT_TEXT(zhaoPinPosId),
               QKT_TEXT(cjolPosId),
               QKT_TEXT(cjolDepartmentId),
               QKT_TEXT(cjolFolderId),
               QKT_TEXT(cjolFolderName)};
    // The modification time is read from answers but never put into a request: the request check
    // in PositionsBothWays expects it to be null. Adding the row for both directions would
    // contradict that check.
    if (toRecord)
        t.texts.push_back(QKT_TEXT(lastModifyTime));
    // The last value of a row is what the record must hold when the answer leaves the number out.
    // Most counters then read -1, which keeps a count nobody sent apart from a real 0. injobNums
    // and the three interview counts read 0 instead, so for them the two cases look the same.
    t.ints = {QKT_NUM(effectiveDays, -1),       QKT_NUM(candidateCount, -1),
              QKT_NUM(deliverCount, -1),        QKT_NUM(importCount, -1),
              QKT_NUM(noreadCount, -1),         QKT_NUM(pushCount, -1),
              QKT_NUM(recruitNum, -1),          QKT_NUM(popularity, -1),
              QKT_NUM(injobCount, -1),          QKT_NUM(completionRate, -1),
              QKT_NUM(recruitWeek, -1),         QKT_NUM(planRecruitNums, -1),
              QKT_NUM(releasePositionNums, -1), QKT_NUM(applicantResumeNums, -1),
              QKT_NUM(interviewNums, -1),       QKT_NUM(injobNums, 0),
              QKT_NUM(fristInterviewCount, 0),  QKT_NUM(secondInterviewCount, 0),
              QKT_NUM(outInterviewCount, 0)};
    return t;
}

TEST(PositionConvert, PositionsBothWays)
{
    using namespace PositionService;
    // The record starts with three welfares and a save action because a conversion that cleared
    // them would go unnoticed on a new record.
    PositionRecord stale;
    stale.positionWelfares.resize(3);
    stale.saveAction = 2;
    const auto out = expectToRecord(positionTable<ns12__PositionVo>(true), PositionService::convertPositionVoToRecord,
                                    "pos", stale);
    // Both outcomes are checked, the answer with its fields set and the one with none, since
    // neither may touch what the conversion does not own.
    for (const PositionRecord* r : {&out.full, &out.absent}) {
        EXPECT_EQ(r->positionWelfares.size(), 3u) << "the welfare list is the call layer's";
        EXPECT_EQ(r->saveAction, 2);
    }

    // A position without a modification time takes its creation time.
    struct Case
    {
        const char *created, *modified, *kept;
    };
    // The first case shows that the borrowed creation time is stored in escaped form like any
    // record text: each quote becomes &quot;. In the second neither time is there and the record
    // ends up empty. In the third both are there and the modification time wins.
    for (const Case& c : {Case{"2024-05-06 \"x\"", nullptr, "2024-05-06 &quot;x&quot;"}, Case{nullptr, nullptr, ""},
                          Case{"2024-01-01", "2024-02-02", "2024-02-02"}}) {
        // The string members are plain char pointers, so the constness of the literals has to be
        // cast away. Nothing may write through these pointers.
        ns12__PositionVo vo;
        vo.createTime = const_cast<char*>(c.created);
        vo.lastModifyTime = const_cast<char*>(c.modified);
        PositionRecord r;
        // Without this old value the case with two null times would prove little: a conversion
        // that skipped the field would leave an empty text in a new record and still pass.
        r.lastModifyTime = "stale";
        PositionService::convertPositionVoToRecord(r, &vo);
        EXPECT_EQ(r.lastModifyTime, c.kept);
    }

    // Both values are set so that the null checks in the request mean something: a list of two and
    // a date exist in the record and still must not go out.
    PositionRecord withList;
    withList.positionWelfares.resize(2);
    withList.lastModifyTime = "2024-02-02";
    expectToRequest(
        positionTable<ns12__PositionVo>(false), PositionService::convertRecordToPositionVo, "pos",
        [](const ns12__PositionVo& vo) {
            EXPECT_EQ(vo.lastModifyTime, nullptr);
            EXPECT_EQ(vo.releaseDate, nullptr);
            EXPECT_EQ(vo.sourceFrom, nullptr);
            // The generated writer takes the size member as the number of elements behind the
            // pointer, so the two belong together. A size of 2 with a null pointer would make it
            // read elements that are not there.
            EXPECT_EQ(vo.__sizepositionWelfares, 0);
            EXPECT_EQ(vo.positionWelfares, nullptr);
        },
        withList);

    XmlPeer peer(PositionService::serviceDescription());
    // The request rows are used here although the trip ends in a record. The modification time is
    // not sent, so it could not come back with the value the record started with; the reading side
    // would fill it from the creation time.
    expectRoundTrip(peer, positionTable<ns12__PositionVo>(false), PositionService::convertRecordToPositionVo,
                    PositionService::convertPositionVoToRecord, "pos");

    // The same rows in the other services that carry positions.
    expectToRecord(positionTable<ApplicantResumeService::ns13__PositionVo>(true),
                   ApplicantResumeService::convertPositionVoToRecord, "pos");
    using Pushed = PushPositionsService::ns12__PositionVo;
    // The push service is checked in both directions and over its own XML, because its position
    // class is a separate generated type even though the rows are the same.
    expectToRecord(positionTable<Pushed>(true), PushPositionsService::convertPositionVoToRecord, "pos");
    expectToRequest(positionTable<Pushed>(false), PushPositionsService::convertRecordToPositionVo, "pos");
    XmlPeer push(PushPositionsService::serviceDescription());
    expectRoundTrip(push, positionTable<Pushed>(false), PushPositionsService::convertRecordToPositionVo,
                    PushPositionsService::convertPositionVoToRecord, "pos");
    // Shared resumes are checked for answers only, so just the reading rows apply.
    expectToRecord(positionTable<ShareResumeService::ns16__PositionVo>(true),
                   ShareResumeService::convertPositionVoToRecord, "pos");
    using Sent = WebBindResumeService::ns8__PositionVo;
    expectToRequest(positionTable<Sent>(false), WebBindResumeService::convertRecordToPositionVo, "pos");
    XmlPeer site(WebBindResumeService::serviceDescription());
    // The reading half is the plain template made for Sent, while the writing half is the
    // service's own function. The trip therefore also shows that the two agree on the field names.
    expectRoundTrip(site, positionTable<Sent>(false), WebBindResumeService::convertRecordToPositionVo,
                    convertPositionVoToRecord<Sent>, "pos");
}

template <class Vo, class Rec = TopicRecord>
Table<Vo, Rec> topicTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(lastPostName), QKT_TEXT(lastPostTime), QKT_TEXT(topicId), QKT_TEXT(topicTitle)};
    // A topic that comes without its counts is expected to show 0, unlike most position counters,
    // which show -1.
    t.ints = {QKT_NUM(postNums, 0), QKT_NUM(viewNums, 0)};
    return t;
}

// The same rows hold in both directions, so there is no toRecord switch as in positionTable.
template <class Vo, class Rec = InterviewInformTemplateRecord>
Table<Vo, Rec> templateTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id), QKT_TEXT(name), QKT_TEXT(content), QKT_TEXT(hrId), QKT_TEXT(type)};
    return t;
}

template <class Vo, class Rec = PosAndMsgRecord>
Table<Vo, Rec> posAndMsgTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(errorCode), QKT_TEXT(errorMessage), QKT_TEXT(posId), QKT_TEXT(webPosId)};
    // An answer that names no type is expected to leave 0 in the record.
    t.ints = {QKT_NUM(type, 0)};
    return t;
}

TEST(PositionConvert, PublishingResultsTopicsAndTemplates)
{
    // The sample service's class goes through the template with its type written out; the two
    // services below go through functions of their own. All three must fill the same record type
    // from the same rows.
    expectToRecord(posAndMsgTable<SampleService::ns10__PosAndMsgVo>(),
                   convertPosAndMsgVoToRecord<SampleService::ns10__PosAndMsgVo>, "posMsg");
    expectToRecord(posAndMsgTable<PositionService::ns8__PosAndMsgVo>(), PositionService::convertPosAndMsgVoToRecord,
                   "posMsg");
    expectToRecord(posAndMsgTable<WebBindResumeService::ns5__PosAndMsgVo>(),
                   WebBindResumeService::convertPosAndMsgVoToRecord, "posMsg");
    // Topics are checked in the answer direction only.
    expectToRecord(topicTable<PositionService::ns6__TopicVo>(), PositionService::convertTopicVoToRecord, "topic");
    using Template = PositionService::ns5__InterviewInformTemplateVo;
    expectToRecord(templateTable<Template>(), PositionService::convertInterviewInformTemplateVoToRecord, "tpl");
    expectToRequest(templateTable<Template>(), PositionService::convertRecordToInterviewInformTemplateVo, "tpl");
    XmlPeer peer(PositionService::serviceDescription());
    // The template's content, id and owner go out and come back through the same peer, so a field
    // that one direction handled and the other forgot would show up here.
    expectRoundTrip(peer, templateTable<Template>(), PositionService::convertRecordToInterviewInformTemplateVo,
                    PositionService::convertInterviewInformTemplateVoToRecord, "tpl");
}

// Reading and sending are not symmetrical for conditions: the rows listed first hold both ways,
// and the sending side has six more. A row put in the wrong group fails either the request checks
// or the ones for values an answer must leave alone.
template <class Vo, class Rec = SearcherConditionRecord>
Table<Vo, Rec> conditionTable(bool toRecord)
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(catalogId),
               QKT_TEXT(collectEndDate),
               QKT_TEXT(collectStartDate),
               QKT_TEXT(education),
               QKT_TEXT(gender),
               QKT_TEXT(hasComment),
               QKT_TEXT(hopeIndustry),
               QKT_TEXT(hopeProfessional),
               QKT_TEXT(hopeSalary),
               QKT_TEXT(hopeWorkCitys),
               QKT_TEXT(householdRegistrationIn),
               QKT_TEXT(hrId),
               QKT_TEXT(id),
               QKT_TEXT(isOverseas),
               QKT_TEXT(keyWord),
               QKT_TEXT(languageKind),
               QKT_TEXT(lastCompany),
               QKT_TEXT(name),
               QKT_TEXT(nowAddress),
               QKT_TEXT(nowIndustry),
               QKT_TEXT(nowProfessional),
               QKT_TEXT(position),
               QKT_TEXT(professional),
               QKT_TEXT(professionalName),
               QKT_TEXT(reseId),
               QKT_TEXT(resumeMark),
               QKT_TEXT(resumeNo),
               QKT_TEXT(skillLevel),
               QKT_TEXT(updateEndDate),
               QKT_TEXT(updateStartDate),
               QKT_TEXT(workKind)};
    // These six texts are sent but not read back. After an answer the record still has its own
    // values for them, which ConditionsBothWays checks on isContainChild, haveKey and order.
    if (!toRecord) {
        for (auto sentOnly :
             std::vector<Text<Vo, Rec>>{QKT_TEXT(order), QKT_TEXT(orderBy), QKT_TEXT(searcherId),
                                        QKT_TEXT(searcherName), QKT_TEXT(isContainChild), QKT_TEXT(haveKey)})
            t.texts.push_back(sentOnly);
    }
    // A bound the answer leaves out must read -1, so 0 stays usable as a real bound.
    t.ints = {QKT_NUM(ageMax, -1), QKT_NUM(ageMin, -1), QKT_NUM(workLongMax, -1), QKT_NUM(workLongMin, -1)};
    // withHigher is a short in the generated class, so it has a list of its own instead of
    // standing among the ints.
    t.shorts = {QKT_NUM(withHigher, short(0))};
    return t;
}

template <class Vo, class Rec = SearcherRecord>
Table<Vo, Rec> searcherTable(bool toRecord)
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(createTime), QKT_TEXT(createTimeEnd), QKT_TEXT(createTimeStart), QKT_TEXT(id),
               QKT_TEXT(searcherName)};
    // The owner's id is sent with a searcher but not taken from an answer, so the row exists for
    // requests only.
    if (!toRecord)
        t.texts.push_back(QKT_TEXT(hrId));
    return t;
}

TEST(SearcherConvert, ConditionsBothWays)
{
    using Condition = SearchResumeService::ns10__SearcherConditionVo;
    // The record is filled with values that differ from a new one's and is used twice: first to
    // show that an answer leaves them in place, then as the source of the requests below, to show
    // that cookies, macAdd and type are not sent.
    SearcherConditionRecord kept;
    kept.cookies.resize(2);
    kept.macAdd = "00:11";
    kept.type = "1";
    kept.excludedResumeIds = "'a'";
    const auto out = expectToRecord(conditionTable<Condition>(true),
                                    SearchResumeService::convertSearcherConditionVoToRecord, "cond", kept);
    // What an answer does not carry back keeps the record's values.
    for (const SearcherConditionRecord* r : {&out.full, &out.absent}) {
        EXPECT_EQ(r->cookies.size(), 2u);
        EXPECT_EQ(r->macAdd, "00:11");
        EXPECT_EQ(r->type, "1");
        EXPECT_EQ(r->excludedResumeIds, "'a'");
        // These last three were never set on the starting record, so the expected values are its
        // defaults: both switches on and no order. An answer that read them as missing would have
        // emptied the switches.
        EXPECT_EQ(r->isContainChild, "1");
        EXPECT_EQ(r->haveKey, "1");
        EXPECT_EQ(r->order, "");
    }

    // The parameter is generic because each service has its own condition class. They share the
    // member names, so one set of checks fits all of them.
    auto notSent = [](const auto& vo) {
        EXPECT_EQ(vo.__sizecookies, 0);
        EXPECT_EQ(vo.cookies, nullptr);
        // Two of these, macAdd and type, are filled in the record that is sent. Their null
        // pointers therefore show that the fields are left out and not merely empty.
        for (char* element : {vo.hrIds, vo.importDate, vo.jobStauts, vo.macAdd, vo.type})
            EXPECT_EQ(element, nullptr);
    };
    expectToRequest(conditionTable<Condition>(false), SearchResumeService::convertRecordToSearcherConditionVo, "cond",
                    notSent, kept);
    // The five services from here on use the same rows, the same checks and the same starting
    // record as the search service. A change to what a condition sends has to hold for all of
    // them, or the table must be split.
    expectToRequest(conditionTable<PositionService::ns11__SearcherConditionVo>(false),
                    PositionService::convertRecordToSearcherConditionVo, "cond", notSent, kept);
    expectToRequest(conditionTable<ApplicantResumeService::ns12__SearcherConditionVo>(false),
                    ApplicantResumeService::convertRecordToSearcherConditionVo, "cond", notSent, kept);
    expectToRequest(conditionTable<PushPositionsService::ns11__SearcherConditionVo>(false),
                    PushPositionsService::convertRecordToSearcherConditionVo, "cond", notSent, kept);
    expectToRequest(conditionTable<FavoritesService::ns10__SearcherConditionVo>(false),
                    FavoritesService::convertRecordToSearcherConditionVo, "cond", notSent, kept);
    expectToRequest(conditionTable<WebBindResumeService::ns7__SearcherConditionVo>(false),
                    WebBindResumeService::convertRecordToSearcherConditionVo, "cond", notSent, kept);

    // A condition at its defaults: the bounds go as -1, the switches as they stand.
    SearcherConditionRecord defaults;
    Condition vo;
    convertRecordToSearcherConditionVo(defaults, &vo);
    // The numbers are pointers in the generated class, so reading through them also requires that
    // they were set. A bound of -1 is really sent as -1 here; contrast the skill kind of a resume,
    // where -1 means the element is left out.
    EXPECT_EQ(*vo.ageMax, -1);
    EXPECT_EQ(*vo.workLongMin, -1);
    EXPECT_EQ(*vo.withHigher, 0);
    EXPECT_STREQ(vo.education, "0");
    EXPECT_STREQ(vo.isContainChild, "1");
    // An empty keyword goes out as an empty text and not as a missing element: the comparison
    // fails on a null pointer.
    EXPECT_STREQ(vo.keyWord, "");

    XmlPeer peer(SearchResumeService::serviceDescription());
    // The rows for reading are used because only they can come back. With the six sent-only texts
    // in the table, the final record would lack values the trip started with.
    expectRoundTrip(peer, conditionTable<Condition>(true), SearchResumeService::convertRecordToSearcherConditionVo,
                    SearchResumeService::convertSearcherConditionVoToRecord, "cond");
}

TEST(SearcherConvert, SearchersWithTheirConditions)
{
    using namespace SearchResumeService;
    // Both values must outlive an answer: the table for this direction has no row for hrId, and an
    // answer without a condition has nothing to replace the record's own with.
    SearcherRecord kept;
    kept.hrId = "owner";
    kept.searcherConditionVo.keyWord = "kept";
    const auto out = expectToRecord(searcherTable<ns10__SearcherVo>(true),
                                    SearchResumeService::convertSearcherVoToRecord, "s", kept);
    EXPECT_EQ(out.full.hrId, "owner") << "the answer's hrId is not read";
    EXPECT_EQ(out.full.searcherConditionVo.keyWord, "kept") << "no condition: the record's stays";
    // The conversion of a searcher leaves the condition pointer null in every service tested here.
    // Whoever sends one has to convert the condition separately and link it, as the code further
    // down does.
    auto noCondition = [](const auto& vo) { EXPECT_EQ(vo.searcherConditionVo, nullptr); };
    expectToRequest(searcherTable<ns10__SearcherVo>(false), SearchResumeService::convertRecordToSearcherVo, "s",
                    noCondition);
    expectToRequest(searcherTable<PositionService::ns11__SearcherVo>(false), PositionService::convertRecordToSearcherVo,
                    "s", noCondition);
    expectToRequest(searcherTable<ApplicantResumeService::ns12__SearcherVo>(false),
                    ApplicantResumeService::convertRecordToSearcherVo, "s", noCondition);
    expectToRequest(searcherTable<PushPositionsService::ns11__SearcherVo>(false),
                    PushPositionsService::convertRecordToSearcherVo, "s", noCondition);

    // A searcher and its condition over the wire: the condition the call
    // function links comes back into the record's condition.
    SearcherRecord saved;
    // Record texts are kept escaped, with <br/> for a line break, and go out plain. The keyword
    // leaves as R&D, a line break and lead, and must return in exactly the form it has here.
    saved.searcherName = "Java &amp; C++ &quot;senior&quot;";
    saved.searcherConditionVo.keyWord = "R&amp;D<br/>lead";
    saved.searcherConditionVo.ageMin = 25;
    saved.searcherConditionVo.withHigher = 1;
    saved.searcherConditionVo.order = "desc";
    // The copy is taken before the conversions, so the comparison at the end does not rely on
    // their leaving the saved record unchanged.
    const SearcherRecord original = saved;
    ns10__SearcherVo vo;
    // The searcher will hold only a pointer to this object, so it has to live until the echo is
    // done.
    ns10__SearcherConditionVo condition;
    SearchResumeService::convertRecordToSearcherVo(saved, &vo);
    SearchResumeService::convertRecordToSearcherConditionVo(saved.searcherConditionVo, &condition);
    // The link is made by hand after both conversions, because converting the searcher does not
    // set it.
    vo.searcherConditionVo = &condition;
    XmlPeer peer(SearchResumeService::serviceDescription());
    const ns10__SearcherVo* back = peer.echo(&vo);
    // The test has to stop here on a null result, since the conversion below is given this
    // pointer.
    ASSERT_NE(back, nullptr);
    // A new record is used, so that every value compared below must have come over the wire or be
    // a default.
    SearcherRecord fresh;
    SearchResumeService::convertSearcherVoToRecord(fresh, back);
    EXPECT_EQ(fresh.searcherName, original.searcherName);
    EXPECT_EQ(fresh.searcherConditionVo.keyWord, original.searcherConditionVo.keyWord);
    EXPECT_EQ(fresh.searcherConditionVo.ageMin, 25);
    // The upper age was never set. It went out as -1 and came back as -1, which keeps it apart
    // from the lower bound of 25.
    EXPECT_EQ(fresh.searcherConditionVo.ageMax, -1);
    EXPECT_EQ(fresh.searcherConditionVo.withHigher, 1);
    EXPECT_EQ(fresh.searcherConditionVo.order, "") << "sent, not read back";
}

// The rows are the same in both directions. What a company has beyond them, such as the city, the
// position on the map or the welfare list, is checked in checkCompany.
template <class Vo, class Rec = CompanyRecord>
Table<Vo, Rec> companyTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id),
               QKT_TEXT(ofIndustry),
               QKT_TEXT(industryKind),
               QKT_TEXT(companyProperty),
               QKT_TEXT(companyScale),
               QKT_TEXT(companyName),
               QKT_TEXT(companyProfile),
               QKT_TEXT(homepage),
               QKT_TEXT(companyTelephone),
               QKT_TEXT(address),
               QKT_TEXT(postCode),
               QKT_TEXT(linkman),
               QKT_TEXT(ofMobilePhone),
               QKT_TEXT(ofTelephone),
               QKT_TEXT(ofEmail),
               QKT_TEXT(authentication),
               QKT_TEXT(companyMap),
               QKT_TEXT(companyLogo),
               QKT_TEXT(businessLic)};
    return t;
}

template <class Vo, class Rec = ContactPersonRecord>
Table<Vo, Rec> contactTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id),        QKT_TEXT(hrId),  QKT_TEXT(name), QKT_TEXT(gender), QKT_TEXT(mobile),
               QKT_TEXT(telephone), QKT_TEXT(email), QKT_TEXT(qq),   QKT_TEXT(msn),    QKT_TEXT(address)};
    return t;
}

template <class Vo, class Rec = LabelRecord>
Table<Vo, Rec> labelTable()
{
    Table<Vo, Rec> t;
    // The deletion and selection flags are carried as texts like the rest, so no number or switch
    // list is needed.
    t.texts = {QKT_TEXT(createType), QKT_TEXT(delFlag), QKT_TEXT(detail), QKT_TEXT(id),
               QKT_TEXT(isSelected), QKT_TEXT(name),    QKT_TEXT(type)};
    return t;
}

// Both converters come in as plain function pointers, so one body checks the company class of any
// service. The request converter gets the record by non-const reference and is therefore free to
// change it.
template <class Vo>
void checkCompany(bool (*toRecord)(CompanyRecord&, const Vo*), bool (*toRequest)(CompanyRecord&, Vo*))
{
    // The two welfares serve both halves: an answer must leave them in the record, and a request
    // must not carry them.
    CompanyRecord withLabels;
    withLabels.companyWelfares.resize(2);
    const auto out = expectToRecord(companyTable<Vo>(), toRecord, "com", withLabels);
    EXPECT_EQ(out.absent.companyWelfares.size(), 2u);
    expectToRequest(
        companyTable<Vo>(), toRequest, "com",
        [](const Vo& vo) {
            // These texts stay null in a request. Several, such as ofIndustryText and
            // companyScaleText, stand next to fields that are sent, so a new row for the wrong one
            // of the pair would be caught here.
            for (char* notSent : {vo.city, vo.cityStr, vo.county, vo.province, vo.status, vo.takeOfficeId,
                                  vo.welfareIntro, vo.ofIndustryText, vo.companyScaleText})
                EXPECT_EQ(notSent, nullptr);
            EXPECT_EQ(vo.__sizecompanyWelfares, 0);
            EXPECT_TRUE(!vo.latitude && !vo.longitude && !vo.nameModified && !vo.topicNum && !vo.labelVos);
        },
        withLabels);
}

TEST(CompanyConvert, CompaniesContactsAndLabelsBothWays)
{
    // The template argument is written out, which fixes the types of both function pointers. Only
    // then can the bare names of the converter templates select their instances.
    checkCompany<SampleService::ns8__CompanyVo>(convertCompanyVoToRecord, convertRecordToCompanyVo);
    checkCompany<UserInfoService::ns8__CompanyVo>(UserInfoService::convertCompanyVoToRecord,
                                                  UserInfoService::convertRecordToCompanyVo);

    using Contact = PositionService::ns2__ContactPersonVo;
    expectToRecord(contactTable<Contact>(), PositionService::convertContactPersonVoToRecord, "cp");
    expectToRequest(contactTable<Contact>(), PositionService::convertRecordToContactPersonVo, "cp");

    using Label = PositionService::ns3__LabelVo;
    expectToRecord(labelTable<Label>(), PositionService::convertLabelVoToRecord, "label");
    expectToRequest(labelTable<Label>(), PositionService::convertRecordToLabelVo, "label");
    // For the outside sites labels are checked in the sending direction only.
    expectToRequest(labelTable<WebBindResumeService::ns3__LabelVo>(), WebBindResumeService::convertRecordToLabelVo,
                    "label");
    expectToRecord(labelTable<UserInfoService::ns4__LabelVo>(), UserInfoService::convertLabelVoToRecord, "label");
    expectToRequest(labelTable<UserInfoService::ns4__LabelVo>(), UserInfoService::convertRecordToLabelVo, "label");
}

TEST(CompanyConvert, OverTheWire)
{
    XmlPeer peer(SampleService::serviceDescription());
    using Company = SampleService::ns8__CompanyVo;
    // Here the converters need their template argument spelled out, unlike in checkCompany.
    expectRoundTrip(peer, companyTable<Company>(), convertRecordToCompanyVo<Company>, convertCompanyVoToRecord<Company>,
                    "com");
    // Contacts and labels belong to the position service, so they need a peer with that service's
    // description; one peer serves both classes.
    XmlPeer position(PositionService::serviceDescription());
    using Contact = PositionService::ns2__ContactPersonVo;
    expectRoundTrip(position, contactTable<Contact>(), PositionService::convertRecordToContactPersonVo,
                    PositionService::convertContactPersonVoToRecord, "cp");
    using Label = PositionService::ns3__LabelVo;
    expectRoundTrip(position, labelTable<Label>(), PositionService::convertRecordToLabelVo,
                    PositionService::convertLabelVoToRecord, "label");
}

} // namespace
