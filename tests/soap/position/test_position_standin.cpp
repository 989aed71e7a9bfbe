// The position operations against the stand-in server, as the logged-in
// client calls them through the generated proxy: a position walked through
// its whole life cycle, publishing results, templates, contact persons,
// interview-notice templates, welfare labels, topics and the automatic-
// import catalogue; writes that later reads see, and another company's
// data refused.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PositionServiceClient.h"
#include "StandinSession.h"

using namespace PositionService;

namespace {

// Positions, position templates and the import catalogue are addressed with kCompany in their hrId
// field, while contact persons and notice templates take kHr. Mixing them up would name a
// different owner, not just a different spelling of the same one.
const char* const kCompany = "c0000000-0000-4000-8000-000000000001";
const char* const kRivalCompany = "c0000000-0000-4000-8000-000000000601";
const char* const kHr = "h0000000-0000-4000-8000-000000000001";
const char* const kRivalHr = "h0000000-0000-4000-8000-000000000601";
// Owned by the other company: the usual login must get nothing for it, and the login as hr_rival
// must find it.
const char* const kRivalPosition = "p0000000-0000-4000-8000-000000000661";

// The generated request structs hold plain char pointers, so const has to be cast away. Nothing is
// copied here: the text must outlive the call that sends it, and must not be written through the
// result.
char* s(const char* text)
{
    return const_cast<char*>(text);
}
// Building a std::string from a null pointer is undefined, so null gets a text of its own. This
// also keeps an element that did not arrive apart from one that arrived empty, so a comparison
// with an empty string fails on null.
std::string str(const char* p)
{
    return p ? std::string(p) : std::string("<null>");
}

// Joins the session base class, from which proxy, why() and endpoint come, with the helpers for
// position calls. GoogleTest builds a new fixture object for each test, so the member below
// carries nothing from one test to the next.
class PositionStandin : public qk::test::StandinSessionTest<PositionServiceSoap11BindingProxy>
{
protected:
    PositionStandin()
        : StandinSessionTest(serviceDescription, "/hr/services/PositionService.PositionServiceHttpSoap11Endpoint/")
    {
    }

    // One life-cycle step on ids joined by ";"; the answer's flag.
    template <class Req, class Resp>
    bool step(int (PositionServiceSoap11BindingProxy::*op)(Req*, Resp&), const char* ids)
    {
        // Req and Resp are deduced from the member pointer, so any operation whose request has an
        // id string and whose response has a bool pointer return_ fits without a cast.
        Req req;
        req.id = s(ids);
        Resp resp;
        // A failed call must not look like a refusal. ADD_FAILURE marks the test as failed, so a
        // caller that expects false still does not pass when the request itself went wrong.
        if (((&proxy)->*op)(&req, resp) != SOAP_OK) {
            ADD_FAILURE() << why();
            return false;
        }
        // An answer without a flag counts as a refusal.
        return resp.return_ && *resp.return_;
    }

    /// The position's state, "<gone>" when it cannot be found.
    std::string stateOf(const std::string& id)
    {
        // Uses its own response rather than the fixture's, so asking for the state leaves the last
        // result of find() alone.
        _ns1__findPosition req;
        req.relId = s(id.c_str());
        _ns1__findPositionResponse resp;
        EXPECT_EQ(SOAP_OK, proxy.findPosition(&req, resp)) << why();
        // Gives the status, "<null>" for a position that came without a status, or "<gone>" when
        // no position came back.
        return resp.return_ ? str(resp.return_->positionStatus) : "<gone>";
    }

    // Null when the server returns no position, so callers check before they read fields. Every
    // call fills the same member, which is why the tests assign the result again after each change
    // on the server instead of reading on through an older pointer.
    ns12__PositionVo* find(const std::string& id)
    {
        _ns1__findPosition req;
        req.relId = s(id.c_str());
        EXPECT_EQ(SOAP_OK, proxy.findPosition(&req, found)) << why();
        return found.return_;
    }

    // Shared by all find() calls of one test; each call replaces what the one before stored.
    _ns1__findPositionResponse found;
};

// One position id runs through the whole test, and each block starts from the state the block
// before it left, so blocks cannot be moved or dropped on their own. ASSERT is used where later
// lines would read through the checked pointer, since it leaves the test at once.
TEST_F(PositionStandin, PositionWalksThroughItsWholeLifeCycle)
{
    // Saved without releasing, with a company label and one of its own.
    ns3__LabelVo companyLabel, ownLabel;
    // This label carries an id and so refers to one the company already has; ownLabel has only a
    // name and belongs to this position alone.
    companyLabel.id = s("l0000000-0000-4000-8000-000000000001");
    companyLabel.name = s("五险一金");
    // The ampersand and quotes, like the angle brackets in the position name, have a meaning in
    // XML and must come back unchanged after escaping and parsing.
    ownLabel.name = s("下午茶 & \"水果\"");
    ns3__LabelVo* labels[] = {&companyLabel, &ownLabel};
    // Optional numbers are sent through pointers, where null leaves the element out. The variables
    // must therefore live until the call is made.
    int two = 2, thirty = 30;
    ns12__PositionVo pos;
    pos.hrId = s(kCompany);
    pos.positionName = s("Qt开发工程师 <急招>");
    pos.positionDesc = s("负责客户端；熟悉'C++'。");
    pos.positionStatus = s("0");
    pos.recruitNum = &two;
    pos.effectiveDays = &thirty;
    pos.contactPerson = s("王敏");
    pos.cjolFolderName = s("研发");
    // The count and the array pointer belong together: the count says how many entries are sent,
    // here both labels.
    pos.__sizepositionWelfares = 2;
    pos.positionWelfares = labels;
    _ns1__savePosition save;
    save.positionVo = &pos;
    save.type = s("");
    _ns1__savePositionResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.savePosition(&save, saved)) << why();
    ASSERT_EQ(1, saved.__sizereturn_);
    ASSERT_NE(nullptr, saved.return_[0]);
    EXPECT_EQ(0, *saved.return_[0]->type);
    // Copied into a string because the id is needed to the end of the test, while saved is filled
    // again by a later save.
    const std::string id = str(saved.return_[0]->posId);
    ASSERT_FALSE(id.empty());

    // Read back as stored: every field sent, the state and the labels.
    ns12__PositionVo* got = find(id);
    ASSERT_NE(nullptr, got);
    EXPECT_EQ("Qt开发工程师 <急招>", str(got->positionName));
    EXPECT_EQ("负责客户端；熟悉'C++'。", str(got->positionDesc));
    EXPECT_EQ("0", str(got->positionStatus));
    EXPECT_EQ("王敏", str(got->contactPerson));
    EXPECT_EQ("研发", str(got->cjolFolderName));
    EXPECT_EQ(kCompany, str(got->hrId));
    EXPECT_EQ(id, str(got->posId));
    // Both numbers are optional in the answer, so the pointers are checked before they are read.
    ASSERT_TRUE(got->recruitNum && got->effectiveDays);
    EXPECT_EQ(2, *got->recruitNum);
    EXPECT_EQ(30, *got->effectiveDays);
    ASSERT_EQ(2, got->__sizepositionWelfares);
    // Labels come back in the order they were sent, so the position's own one is at index 1.
    EXPECT_EQ("下午茶 & \"水果\"", str(got->positionWelfares[1]->name));

    // The welfare choice of the position: the company's labels, ticked where
    // the position has them, then its own.
    _ns1__getPositionWelfare welfare;
    welfare.companyId = s(kCompany);
    welfare.posId = s(id.c_str());
    _ns1__getPositionWelfareResponse labelsResp;
    ASSERT_EQ(SOAP_OK, proxy.getPositionWelfare(&welfare, labelsResp)) << why();
    // Three company labels plus one of the position's own make four. Only index 0, the company
    // label sent above, is ticked; 1 and 2 are not, and index 3 is the position's own.
    ASSERT_EQ(4, labelsResp.__sizereturn_);
    EXPECT_EQ("1", str(labelsResp.return_[0]->isSelected));
    EXPECT_EQ("0", str(labelsResp.return_[1]->isSelected));
    EXPECT_EQ("0", str(labelsResp.return_[2]->isSelected));
    EXPECT_EQ("下午茶 & \"水果\"", str(labelsResp.return_[3]->name));

    // The life cycle; a step that does not fit the state is refused and
    // changes nothing.
    struct Step
    {
        // ok is the flag the step must return, and state is the status the position must have
        // afterwards. Rows run in order on the same position, so the state of one row is the
        // starting point of the next. The statuses seen are "0" when saved but not released, "1"
        // released, "2" paused and "3" ended.
        const char* what;
        // Stored as a function so that building the table sends nothing; the request goes out when
        // the loop reaches the row.
        std::function<bool()> run;
        bool ok;
        const char* state;
    } steps[] = {
        {"pause before release", [&] { return step(&PositionServiceSoap11BindingProxy::pausePosition, id.c_str()); },
         false, "0"},
        {"release", [&] { return step(&PositionServiceSoap11BindingProxy::releasePosition, id.c_str()); }, true, "1"},
        {"release again", [&] { return step(&PositionServiceSoap11BindingProxy::releasePosition, id.c_str()); }, false,
         "1"},
        {"refresh", [&] { return step(&PositionServiceSoap11BindingProxy::refreshPosition, id.c_str()); }, true, "1"},
        {"pause", [&] { return step(&PositionServiceSoap11BindingProxy::pausePosition, id.c_str()); }, true, "2"},
        {"refresh paused", [&] { return step(&PositionServiceSoap11BindingProxy::refreshPosition, id.c_str()); }, false,
         "2"},
        {"restore", [&] { return step(&PositionServiceSoap11BindingProxy::restorePosition, id.c_str()); }, true, "1"},
        {"end", [&] { return step(&PositionServiceSoap11BindingProxy::endPosition, id.c_str()); }, true, "3"},
        {"pause ended", [&] { return step(&PositionServiceSoap11BindingProxy::pausePosition, id.c_str()); }, false,
         "3"},
    };
    for (const Step& st : steps) {
        // Adds the row's name to any failure message, since all rows share the same two checks.
        SCOPED_TRACE(st.what);
        EXPECT_EQ(st.ok, st.run());
        // Asks the server again after refused steps too. For "refresh paused" the flag must be
        // false and the status must still be "2", so a step that refuses but changes the position
        // anyway is caught.
        EXPECT_EQ(st.state, stateOf(id));
    }

    // Released again with a new validity and number of people.
    int days = 45, people = 4;
    bool flag = true;
    ns12__PositionVo again;
    again.hrId = s(kCompany);
    again.effectiveDays = &days;
    again.recruitNum = &people;
    _ns1__reReleasePosition rerelease;
    rerelease.positionVo = &again;
    // The position is named here and not in positionVo, which carries just the owner and the two
    // new numbers.
    rerelease.relIds = s(id.c_str());
    rerelease.flag = &flag;
    _ns1__reReleasePositionResponse rereleased;
    ASSERT_EQ(SOAP_OK, proxy.reReleasePosition(&rerelease, rereleased)) << why();
    ASSERT_NE(nullptr, rereleased.return_);
    EXPECT_TRUE(*rereleased.return_);
    got = find(id);
    ASSERT_NE(nullptr, got);
    // The table left the position at "3", so this shows that an ended position can become released
    // again.
    EXPECT_EQ("1", str(got->positionStatus));
    EXPECT_EQ(4, *got->recruitNum);
    EXPECT_EQ(45, *got->effectiveDays);
    EXPECT_NE(nullptr, got->releaseDate);

    // Edited while released: the new name is kept, the state too.
    pos.id = s(id.c_str());
    pos.positionName = s("Qt高级开发工程师");
    // A null status is not sent, and the position stays at "1".
    pos.positionStatus = nullptr;
    // No labels are sent, and the position ends up with none: unlike the status left out above, a
    // missing label list clears what was stored.
    pos.__sizepositionWelfares = 0;
    ASSERT_EQ(SOAP_OK, proxy.savePosition(&save, saved)) << why();
    ASSERT_EQ(1, saved.__sizereturn_);
    EXPECT_EQ(id, str(saved.return_[0]->posId));
    got = find(id);
    ASSERT_NE(nullptr, got);
    EXPECT_EQ("Qt高级开发工程师", str(got->positionName));
    EXPECT_EQ("1", str(got->positionStatus));
    EXPECT_EQ(0, got->__sizepositionWelfares);

    // Updated in place: fields change, the state does not.
    ns12__PositionVo changedPos;
    changedPos.id = s(id.c_str());
    changedPos.positionName = s("Qt架构师");
    // Sent on purpose although it must have no effect: the position is released and has to read
    // back as "1", not "0".
    changedPos.positionStatus = s("0");
    _ns1__updatePosition update;
    update.positionVo = &changedPos;
    _ns1__updatePositionResponse updated;
    ASSERT_EQ(SOAP_OK, proxy.updatePosition(&update, updated)) << why();
    ASSERT_NE(nullptr, updated.return_);
    EXPECT_TRUE(*updated.return_);
    got = find(id);
    ASSERT_NE(nullptr, got);
    EXPECT_EQ("Qt架构师", str(got->positionName));
    EXPECT_EQ("1", str(got->positionStatus));

    // Deleted: gone for every later request.
    _ns1__deletePosition del;
    del.hrId = s(kCompany);
    del.relId = s(id.c_str());
    _ns1__deletePositionResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.deletePosition(&del, deleted)) << why();
    ASSERT_NE(nullptr, deleted.return_);
    EXPECT_TRUE(*deleted.return_);
    EXPECT_EQ("<gone>", stateOf(id));
    // A deleted position refuses further steps with a false flag, not with a failed call.
    EXPECT_FALSE(step(&PositionServiceSoap11BindingProxy::releasePosition, id.c_str()));
    // Deleting twice is not an error of the call either; the second answer just carries false.
    ASSERT_EQ(SOAP_OK, proxy.deletePosition(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);
}

TEST_F(PositionStandin, SeveralPositionsChangeTogetherOrNotAtAll)
{
    // The test relies on both positions being released when it starts, and restores them after
    // pausing them.
    const char* a = "p0000000-0000-4000-8000-000000000606";
    const char* b = "p0000000-0000-4000-8000-000000000607";
    // One of another company among them: nothing changes.
    EXPECT_FALSE(
        step(&PositionServiceSoap11BindingProxy::pausePosition, (std::string(a) + ";" + kRivalPosition).c_str()));
    EXPECT_EQ("1", stateOf(a));
    // Both of the company's own.
    EXPECT_TRUE(step(&PositionServiceSoap11BindingProxy::pausePosition, (std::string(a) + ";" + b + ";").c_str()));
    EXPECT_EQ("2", stateOf(a));
    EXPECT_EQ("2", stateOf(b));
    EXPECT_TRUE(step(&PositionServiceSoap11BindingProxy::restorePosition, (std::string(a) + ";" + b).c_str()));
    EXPECT_EQ("1", stateOf(b));
    EXPECT_FALSE(step(&PositionServiceSoap11BindingProxy::releasePosition, ""));
}

TEST_F(PositionStandin, PublishingToOutsideSitesIsReportedPerSite)
{
    ns12__PositionVo pos;
    pos.hrId = s("t0000000-0000-4000-8000-000000000001"); // the take-office id names the company too
    pos.positionName = s("销售代表");
    pos.positionStatus = s("1");
    ns8__CookieVo cookie;
    cookie.name = s("sid");
    cookie.value = s("1");
    ns8__CookieVo* cookies[] = {&cookie};
    _ns1__savePosition save;
    save.positionVo = &pos;
    // Two sites are asked for, so three results are expected: type 0 for the position itself, then
    // 1 and 2 in the order given here.
    save.type = s("1,2");
    save.__sizecookies = 1;
    save.cookies = cookies;
    _ns1__savePositionResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.savePosition(&save, saved)) << why();
    ASSERT_EQ(3, saved.__sizereturn_);
    EXPECT_EQ(0, *saved.return_[0]->type);
    EXPECT_EQ(1, *saved.return_[1]->type);
    EXPECT_EQ(2, *saved.return_[2]->type);
    EXPECT_NE(nullptr, saved.return_[1]->errorMessage);
    const std::string id = str(saved.return_[0]->posId);
    ns12__PositionVo* got = find(id);
    ASSERT_NE(nullptr, got);
    // A first save with status "1" creates the position already released, with no separate release
    // step.
    EXPECT_EQ("1", str(got->positionStatus));
    // The request named the company by another id, but the company's own id is what is stored and
    // returned.
    EXPECT_EQ(kCompany, str(got->hrId));
}

TEST_F(PositionStandin, AnotherCompanysPositionsAreRefused)
{
    // A foreign position looks just like one that does not exist: the call succeeds and returns no
    // position.
    EXPECT_EQ(nullptr, find(kRivalPosition));
    _ns1__deletePosition del;
    del.hrId = s(kCompany);
    del.relId = s(kRivalPosition);
    _ns1__deletePositionResponse deleted;
    // The refusal is in the flag, so the call itself must still return SOAP_OK.
    ASSERT_EQ(SOAP_OK, proxy.deletePosition(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);
    del.hrId = s(kRivalCompany); // naming the other company does not help
    ASSERT_EQ(SOAP_OK, proxy.deletePosition(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);

    // Saving over it, or for the other company, stores nothing.
    ns12__PositionVo pos;
    // First attempt: a foreign position id combined with the user's own company.
    pos.id = s(kRivalPosition);
    pos.hrId = s(kCompany);
    pos.positionName = s("taken over");
    _ns1__savePosition save;
    save.positionVo = &pos;
    _ns1__savePositionResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.savePosition(&save, saved)) << why();
    // A refused save answers with an empty result list rather than with a flag.
    EXPECT_EQ(0, saved.__sizereturn_);
    // Without an id the save would create a new position, so the second attempt tests creating one
    // for the other company.
    pos.id = nullptr;
    pos.hrId = s(kRivalCompany);
    ASSERT_EQ(SOAP_OK, proxy.savePosition(&save, saved)) << why();
    EXPECT_EQ(0, saved.__sizereturn_);

    // Its own company's user sees it unchanged and still released.
    ASSERT_TRUE(qk::test::loginAs(endpoint, "hr_rival"));
    ns12__PositionVo* got = find(kRivalPosition);
    ASSERT_NE(nullptr, got);
    // The old name shows that "taken over" was not stored.
    EXPECT_EQ("第二家公司的职位", str(got->positionName));
    EXPECT_EQ("1", str(got->positionStatus));
}

TEST_F(PositionStandin, TemplatesAreListedSavedAndDeleted)
{
    // Returns the template names in the order the server lists them, so the comparisons below
    // check order as well as content. Page size -1 is passed to get the whole list at once.
    auto list = [&](const char* keyWord) {
        int one = 1, all = -1;
        ns11__SearcherConditionVo cond;
        cond.keyWord = s(keyWord);
        ns11__SearcherVo searcher;
        searcher.hrId = s(kCompany);
        searcher.searcherConditionVo = &cond;
        ns11__HrPageVo page;
        page.pageNo = &one;
        page.pageSize = &all;
        _ns1__getPositionTemplates req;
        req.searcher = &searcher;
        req.page = &page;
        _ns1__getPositionTemplatesResponse resp;
        std::vector<std::string> names;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // lambda that returns one.
        EXPECT_EQ(SOAP_OK, proxy.getPositionTemplates(&req, resp)) << why();
        if (resp.return_)
            for (int i = 0; i < resp.return_->__sizepositionVos; ++i)
                names.push_back(str(resp.return_->positionVos[i]->positionName));
        return names;
    };
    EXPECT_EQ((std::vector<std::string>{"C++开发工程师模板", "销售经理模板", "实习生模板"}), list(""));
    EXPECT_EQ((std::vector<std::string>{"C++开发工程师模板"}), list("C++"));
    EXPECT_TRUE(list("100%_").empty()); // the keyword is taken literally

    ns12__PositionVo tpl;
    tpl.hrId = s(kCompany);
    // Percent and underscore are wildcards in SQL LIKE patterns. The name contains them so that
    // the keyword "100%_" has exactly one literal match.
    tpl.positionName = s("测试模板 100%_");
    tpl.salaryRange = s("1-2");
    _ns1__saveOrUpdatePositionTemplate save;
    save.positionVo = &tpl;
    _ns1__saveOrUpdatePositionTemplateResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdatePositionTemplate(&save, saved)) << why();
    ASSERT_NE(nullptr, saved.return_);
    EXPECT_TRUE(*saved.return_);
    EXPECT_EQ((std::vector<std::string>{"测试模板 100%_"}), list("100%_"));

    // Another company's template is neither changed nor deleted.
    tpl.id = s("m0000000-0000-4000-8000-000000000661");
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdatePositionTemplate(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    _ns1__deletePositionTemplate del;
    del.hrId = s(kCompany);
    del.id = s("m0000000-0000-4000-8000-000000000661");
    _ns1__deletePositionTemplateResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.deletePositionTemplate(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);

    // del keeps the company set above, so only the id differs from the refused request. The list
    // that follows must lack the third of the original templates and keep the new one at the end.
    del.id = s("m0000000-0000-4000-8000-000000000603");
    ASSERT_EQ(SOAP_OK, proxy.deletePositionTemplate(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    EXPECT_EQ((std::vector<std::string>{"C++开发工程师模板", "销售经理模板", "测试模板 100%_"}), list(""));

    // Listing another company's templates is refused outright.
    int one = 1;
    ns11__SearcherVo searcher;
    searcher.hrId = s(kRivalCompany);
    ns11__HrPageVo page;
    page.pageNo = &one;
    _ns1__getPositionTemplates req;
    req.searcher = &searcher;
    req.page = &page;
    _ns1__getPositionTemplatesResponse resp;
    // Here the call itself fails, unlike the saves and deletes above, which succeed and answer
    // false.
    EXPECT_NE(SOAP_OK, proxy.getPositionTemplates(&req, resp));
}

TEST_F(PositionStandin, ContactPersonsArePagedSavedAndDeleted)
{
    // Returns the total over all pages, or -1 when the answer has none, and appends the names of
    // the asked page without clearing the vector. The return type is written out because the plain
    // -1 and the 64-bit total would otherwise give two different types.
    auto page = [&](int no, int size, std::vector<std::string>* names) -> LONG64 {
        LONG64 zero = 0;
        ns11__HrPageVo asked;
        asked.pageNo = &no;
        asked.pageSize = &size;
        asked.totalCount = &zero;
        _ns1__getContactPersons req;
        req.hrId = s(kHr);
        req.pageVo = &asked;
        _ns1__getContactPersonsResponse resp;
        EXPECT_EQ(SOAP_OK, proxy.getContactPersons(&req, resp)) << why();
        if (!resp.return_)
            return -1;
        for (int i = 0; i < resp.return_->__sizecontactPersonVos; ++i)
            names->push_back(str(resp.return_->contactPersonVos[i]->name));
        return resp.return_->totalCount ? *resp.return_->totalCount : -1;
    };
    std::vector<std::string> first, second;
    // Three contacts at two per page: page 1 holds two names and page 2 the remaining one, while
    // the total is 3 for both.
    EXPECT_EQ(3, page(1, 2, &first));
    EXPECT_EQ(3, page(2, 2, &second));
    EXPECT_EQ((std::vector<std::string>{"王敏", "李华"}), first);
    EXPECT_EQ((std::vector<std::string>{"张前台"}), second);

    ns2__ContactPersonVo c;
    c.hrId = s(kHr);
    // The apostrophe and the angle brackets must survive both storage and XML and come back
    // exactly as typed.
    c.name = s("O'Neil <HR>");
    c.mobile = s("13900009999");
    _ns1__saveOrUpdate save;
    save.contactPersonVo = &c;
    _ns1__saveOrUpdateResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdate(&save, saved)) << why();
    EXPECT_TRUE(*saved.return_);
    std::vector<std::string> all;
    EXPECT_EQ(4, page(1, 10, &all));
    EXPECT_EQ("O'Neil <HR>", all.back());

    // An edit that sends only the e-mail keeps the rest of the contact.
    ns2__ContactPersonVo edit;
    // The id makes this an edit. Fields left null are not sent, and the checks below expect their
    // stored values to remain.
    edit.id = s("n0000000-0000-4000-8000-000000000601");
    edit.hrId = s(kHr);
    edit.email = s("wangmin@company.example.com");
    edit.qq = s("");
    save.contactPersonVo = &edit;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdate(&save, saved)) << why();
    EXPECT_TRUE(*saved.return_);
    {
        // The page lambda gives back names alone, so the request is built again here to look at
        // the complete record.
        LONG64 zero = 0;
        int no = 1, size = 10;
        ns11__HrPageVo asked;
        asked.pageNo = &no;
        asked.pageSize = &size;
        asked.totalCount = &zero;
        _ns1__getContactPersons req;
        req.hrId = s(kHr);
        req.pageVo = &asked;
        _ns1__getContactPersonsResponse resp;
        ASSERT_EQ(SOAP_OK, proxy.getContactPersons(&req, resp)) << why();
        ASSERT_NE(nullptr, resp.return_);
        ASSERT_GE(resp.return_->__sizecontactPersonVos, 1);
        // The edit must not move the contact: it is still first in the list, which the id check
        // confirms.
        const ns2__ContactPersonVo* got = resp.return_->contactPersonVos[0];
        EXPECT_EQ("n0000000-0000-4000-8000-000000000601", str(got->id));
        EXPECT_EQ("wangmin@company.example.com", str(got->email));
        EXPECT_EQ("", str(got->qq));
        EXPECT_EQ("王敏", str(got->name));
        EXPECT_EQ("2", str(got->gender));
        EXPECT_EQ("13800000001", str(got->mobile));
        EXPECT_EQ("010-12345678", str(got->telephone));
        EXPECT_EQ("北京市海淀区示例路1号", str(got->address));
    }
    // Points the request back at c; without this the next cases would change c but send the edit
    // again.
    save.contactPersonVo = &c;

    // Another user's contact person: not updated, not deleted; a contact
    // for another user is not stored.
    c.id = s("n0000000-0000-4000-8000-000000000661");
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdate(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    // Without an id this would be a new contact, so the refusal now depends on the owner named in
    // hrId.
    c.id = nullptr;
    c.hrId = s(kRivalHr);
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdate(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    _ns1__delContactPerson del;
    // The request names no owner, so the refusal cannot come from a wrong owner field; the id
    // alone is enough to be refused.
    del.id = s("n0000000-0000-4000-8000-000000000661");
    _ns1__delContactPersonResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.delContactPerson(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);

    del.id = s("n0000000-0000-4000-8000-000000000603");
    ASSERT_EQ(SOAP_OK, proxy.delContactPerson(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    // page appends, so the names from the earlier listing have to go first. Four contacts less the
    // deleted one leave three.
    all.clear();
    EXPECT_EQ(3, page(1, 10, &all));
    EXPECT_EQ((std::vector<std::string>{"王敏", "李华", "O'Neil <HR>"}), all);

    // An edit of the contact deleted meanwhile (another window) is refused
    // and does not bring it back.
    ns2__ContactPersonVo late;
    // An id that no longer exists must be refused, not treated like a missing id, which would
    // store a new contact.
    late.id = s("n0000000-0000-4000-8000-000000000603");
    late.hrId = s(kHr);
    late.email = s("late@company.example.com");
    save.contactPersonVo = &late;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdate(&save, saved)) << why();
    ASSERT_NE(nullptr, saved.return_);
    EXPECT_FALSE(*saved.return_);
    all.clear();
    EXPECT_EQ(3, page(1, 10, &all));
    EXPECT_EQ((std::vector<std::string>{"王敏", "李华", "O'Neil <HR>"}), all);
}

TEST_F(PositionStandin, InterviewNoticeTemplates)
{
    // Lists template names for one type in server order; a template added later is expected at the
    // end.
    auto names = [&](const char* type) {
        _ns1__getInterviewInformTemplatesByHrId req;
        req.hrId = s(kHr);
        req.type = s(type);
        _ns1__getInterviewInformTemplatesByHrIdResponse resp;
        std::vector<std::string> out;
        EXPECT_EQ(SOAP_OK, proxy.getInterviewInformTemplatesByHrId(&req, resp)) << why();
        for (int i = 0; i < resp.__sizereturn_; ++i)
            out.push_back(str(resp.return_[i]->name));
        return out;
    };
    EXPECT_EQ((std::vector<std::string>{"初试通知", "复试通知"}), names("1"));
    EXPECT_EQ(5u, names("").size()); // with the simple-notice ones of sql/97_account_notices.sql

    ns5__InterviewInformTemplateVo t;
    t.hrId = s(kHr);
    t.name = s("终试通知");
    t.type = s("1");
    t.content = s("请于{time}到<b>总部</b>");
    _ns1__saveOrUpdateInterviewInformTemplate save;
    save.interviewInformTemplateVo = &t;
    _ns1__saveOrUpdateInterviewInformTemplateResponse saved;
    ASSERT_EQ(SOAP_OK, proxy.saveOrUpdateInterviewInformTemplate(&save, saved)) << why();
    EXPECT_TRUE(*saved.return_);
    EXPECT_EQ((std::vector<std::string>{"初试通知", "复试通知", "终试通知"}), names("1"));

    _ns1__getInterviewInformTemplate one;
    one.id = s("i0000000-0000-4000-8000-000000000603");
    _ns1__getInterviewInformTemplateResponse got;
    ASSERT_EQ(SOAP_OK, proxy.getInterviewInformTemplate(&one, got)) << why();
    ASSERT_NE(nullptr, got.return_);
    EXPECT_EQ("入职通知", str(got.return_->name));
    // A foreign template comes back as a successful call with no template, so the check is on the
    // pointer and not on the result code.
    one.id = s("i0000000-0000-4000-8000-000000000661"); // another company's
    ASSERT_EQ(SOAP_OK, proxy.getInterviewInformTemplate(&one, got)) << why();
    EXPECT_EQ(nullptr, got.return_);

    _ns1__deleteInterviewInformTemplate del;
    del.tId = s("i0000000-0000-4000-8000-000000000661");
    _ns1__deleteInterviewInformTemplateResponse deleted;
    ASSERT_EQ(SOAP_OK, proxy.deleteInterviewInformTemplate(&del, deleted)) << why();
    EXPECT_FALSE(*deleted.return_);
    // This is the second of the type "1" templates, so the last list keeps the first one and the
    // one added above.
    del.tId = s("i0000000-0000-4000-8000-000000000602");
    ASSERT_EQ(SOAP_OK, proxy.deleteInterviewInformTemplate(&del, deleted)) << why();
    EXPECT_TRUE(*deleted.return_);
    EXPECT_EQ((std::vector<std::string>{"初试通知", "终试通知"}), names("1"));
}

TEST_F(PositionStandin, TopicsImportCatalogueAndPopularity)
{
    _ns1__findTopicVoByPosId topics;
    topics.relId = s("p0000000-0000-4000-8000-000000000001");
    // This local hides the fixture member of the same name; find() is not used in this test.
    _ns1__findTopicVoByPosIdResponse found;
    ASSERT_EQ(SOAP_OK, proxy.findTopicVoByPosId(&topics, found)) << why();
    ASSERT_EQ(2, found.__sizereturn_);
    EXPECT_EQ("面试流程分享", str(found.return_[0]->topicTitle));
    EXPECT_EQ(340, *found.return_[1]->viewNums);
    EXPECT_EQ("2024-03-06 20:15:00", str(found.return_[1]->lastPostTime));

    // Returns one "id path" string per chosen position and hands the default folder back through
    // the pointer. When the answer is empty the pointer's target is left as it was.
    auto catalogue = [&](std::string* defaultCatalog) {
        _ns1__getAutoImportPositionResumeCatalogVo req;
        req.hrId = s(kCompany);
        _ns1__getAutoImportPositionResumeCatalogVoResponse resp;
        std::vector<std::string> out;
        EXPECT_EQ(SOAP_OK, proxy.getAutoImportPositionResumeCatalogVo(&req, resp)) << why();
        if (!resp.return_)
            return out;
        *defaultCatalog = str(resp.return_->defaultCatalog);
        for (int i = 0; i < resp.return_->__sizepositionVos; ++i)
            out.push_back(str(resp.return_->positionVos[i]->id) + " " + str(resp.return_->positionVos[i]->localPath));
        return out;
    };
    std::string def;
    // No position folder is chosen for the recruiter until they pick one.
    EXPECT_TRUE(catalogue(&def).empty());
    EXPECT_EQ("k0000000-0000-4000-8000-000000000002", def);

    ns12__PositionVo p1, p2;
    p1.id = s("p0000000-0000-4000-8000-000000000605");
    p1.localPath = s("/home/hr/java");
    p2.id = s(kRivalPosition);
    // The array serves both saves below. The user's own position comes first, so the second save
    // can leave out the foreign one by lowering the count alone.
    ns12__PositionVo* positions[] = {&p1, &p2};
    ns11__AutoImportPositionResumeCatalogVo vo;
    vo.hrId = s(kCompany);
    vo.defaultCatalog = s("k0000000-0000-4000-8000-000000000003");
    vo.__sizepositionVos = 2;
    vo.positionVos = positions;
    _ns1__saveAutoImportPositionResumeCatalog save;
    save.vo = &vo;
    _ns1__saveAutoImportPositionResumeCatalogResponse saved;
    // Another company's position among them: nothing is stored.
    ASSERT_EQ(SOAP_OK, proxy.saveAutoImportPositionResumeCatalog(&save, saved)) << why();
    EXPECT_FALSE(*saved.return_);
    // Only the default folder matters here: had the refused save been stored in part, it would
    // already end in 3 instead of 2.
    catalogue(&def);
    EXPECT_EQ("k0000000-0000-4000-8000-000000000002", def);
    // Now just p1 is sent, and the otherwise identical request must be accepted.
    vo.__sizepositionVos = 1;
    ASSERT_EQ(SOAP_OK, proxy.saveAutoImportPositionResumeCatalog(&save, saved)) << why();
    EXPECT_TRUE(*saved.return_);
    EXPECT_EQ((std::vector<std::string>{"p0000000-0000-4000-8000-000000000605 /home/hr/java"}), catalogue(&def));
    EXPECT_EQ("k0000000-0000-4000-8000-000000000003", def);

    _ns1__addPopularity pop;
    pop.relId = s("d0000000-0000-4000-8000-000000000601");
    _ns1__addPopularityResponse popped;
    ASSERT_EQ(SOAP_OK, proxy.addPopularity(&pop, popped)) << why();
    EXPECT_TRUE(*popped.return_);
    // An unknown id is answered with a false flag, while the call itself still succeeds.
    pop.relId = s("no such description");
    ASSERT_EQ(SOAP_OK, proxy.addPopularity(&pop, popped)) << why();
    EXPECT_FALSE(*popped.return_);
}

} // namespace
