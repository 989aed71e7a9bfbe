// Users and accounts, client machines, service errors, outside-site
// accounts, system notices, credit transactions, the resume exchange,
// catalogues and their relations, interview and entry notices: both ways
// where a request carries them, through the instances of the account, user
// information, synchronisation and talent-pool services and on the sample
// service's classes, with round trips through the generated XML readers and
// writers.

#include <gtest/gtest.h>

#include "AccountServiceH.h"
#include "ConvertTables.h"
#include "SampleServiceH.h"
#include "SampleServiceNamespaces.h"
#include "SyncServiceH.h"
#include "UserInfoServiceH.h"
#include "ApplicantResumeServiceNamespaces.h"
#include "convert/AccountServiceConvert.h"
#include "convert/ChatServiceConvert.h"
#include "convert/FavoritesServiceConvert.h"
#include "convert/ApplicantResumeServiceConvert.h"
#include "convert/PushPositionsServiceConvert.h"
#include "convert/SyncServiceConvert.h"
#include "convert/TalentpoolServiceConvert.h"
#include "convert/UserInfoServiceConvert.h"
#include "convert/WebBindResumeServiceConvert.h"

using namespace convert_tables;

namespace {

// The request leaves out credits; the record takes them from an answer.
template <class Vo, class Rec = UserInfoRecord>
Table<Vo, Rec> userInfoTable(bool toRecord)
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id),
               QKT_TEXT(name),
               QKT_TEXT(birthday),
               QKT_TEXT(gender),
               QKT_TEXT(idCard),
               QKT_TEXT(mobilePhone),
               QKT_TEXT(telephone),
               QKT_TEXT(graduated),
               QKT_TEXT(professional),
               QKT_TEXT(email),
               QKT_TEXT(address),
               QKT_TEXT(nowAddress),
               QKT_TEXT(postCode),
               QKT_TEXT(nickname),
               QKT_TEXT(accountName),
               QKT_TEXT(companyName),
               QKT_TEXT(invitationStatus),
               QKT_TEXT(accountId),
               QKT_TEXT(userType)};
    t.ints = {QKT_NUM(workLong, 0)};
    if (toRecord)
        t.doubles = {QKT_NUM(credits, 0.0)};
    return t;
}

template <class Vo, class Rec = UserRecord>
Table<Vo, Rec> userTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id),          QKT_TEXT(accountType), QKT_TEXT(grade),     QKT_TEXT(nickname),
               QKT_TEXT(accountName), QKT_TEXT(referenceId), QKT_TEXT(password),  QKT_TEXT(lastLoginTime),
               QKT_TEXT(userId),      QKT_TEXT(adNo),        QKT_TEXT(activated), QKT_TEXT(email),
               QKT_TEXT(registerTime)};
    t.ints = {QKT_NUM(viewNumber, 0)};
    t.doubles = {QKT_NUM(balance, 0.0)};
    t.bools = {QKT_NUM(enabled, false)};
    return t;
}

template <class UserVo, class UserInfoVo>
void checkUsers(const char* service, bool (*toRecord)(UserRecord&, const UserVo*),
                bool (*toUserRequest)(UserRecord&, UserVo*), bool (*toInfoRequest)(UserInfoRecord&, UserInfoVo*))
{
    SCOPED_TRACE(service);
    // A user without user information: every account field is written, the
    // embedded record keeps what it held and the result is false.
    UserRecord kept;
    kept.userInfoVo.name = "kept";
    kept.userInfoVo.photo = "/local/head.jpg";
    kept.companyId = "take-office";
    kept.dataOwnerId = "owner";
    const auto out = expectToRecord(
        userTable<UserVo>(),
        [&](UserRecord& r, const UserVo* vo) {
            EXPECT_FALSE(toRecord(r, vo));
            return true;
        },
        "user", kept);
    for (const UserRecord* r : {&out.full, &out.absent}) {
        EXPECT_EQ(r->userInfoVo.name, "kept");
        EXPECT_EQ(r->companyId, "take-office");
        EXPECT_EQ(r->dataOwnerId, "owner");
    }

    // With user information: converted into the embedded record, picture path kept.
    Answer a;
    UserVo* withInfo = a.make<UserVo>();
    withInfo->userInfoVo = a.make<UserInfoVo>();
    withInfo->userInfoVo->name = a.text("Wang \"Min\"");
    withInfo->userInfoVo->credits = a.num(12.5);
    UserRecord r = kept;
    EXPECT_TRUE(toRecord(r, withInfo));
    EXPECT_EQ(r.userInfoVo.name, "Wang &quot;Min&quot;");
    EXPECT_EQ(r.userInfoVo.credits, 12.5);
    EXPECT_EQ(r.userInfoVo.photo, "/local/head.jpg");

    expectToRequest(userTable<UserVo>(), toUserRequest, "user", [](const UserVo& vo) {
        for (char* notSent : {vo.activationKey, vo.auth, vo.clientType, vo.openId, vo.token, vo.userType})
            EXPECT_EQ(notSent, nullptr);
        EXPECT_TRUE(!vo.userInfoVo && !vo.jobSeekerVo && !vo.appendixVo && !vo.roleNames);
    });
    UserInfoRecord info;
    info.photo = "/local/head.jpg";
    info.credits = 3;
    expectToRequest(
        userInfoTable<UserInfoVo>(false), toInfoRequest, "info",
        [](const UserInfoVo& vo) { EXPECT_TRUE(!vo.certKind && !vo.credits && !vo.photo); }, info);
}

TEST(UserConvert, UsersBothWays)
{
    using namespace SampleService;
    checkUsers<ns4__UserVo, ns4__UserInfoVo>("sample", convertUserVoToRecord<ns4__UserVo>,
                                             convertRecordToUserVo<ns4__UserVo>,
                                             convertRecordToUserInfoVo<ns4__UserInfoVo>);
    checkUsers<ChatService::ns2__UserVo, ChatService::ns2__UserInfoVo>(
        "chat", ChatService::convertUserVoToRecord, convertRecordToUserVo<ChatService::ns2__UserVo>,
        convertRecordToUserInfoVo<ChatService::ns2__UserInfoVo>);
    checkUsers<AccountService::ns1__userVo, AccountService::ns1__userInfoVo>(
        "account", AccountService::convertUserVoToRecord, AccountService::convertRecordToUserVo,
        AccountService::convertRecordToUserInfoVo);

    UserInfoRecord stale;
    stale.photo = "/local/head.jpg";
    const auto sample = expectToRecord(userInfoTable<ns4__UserInfoVo>(true), convertUserInfoVoToRecord<ns4__UserInfoVo>,
                                       "info", stale);
    const auto account = expectToRecord(userInfoTable<AccountService::ns1__userInfoVo>(true),
                                        AccountService::convertUserInfoVoToRecord, "info", stale);
    for (const UserInfoRecord* r : {&sample.full, &sample.absent, &account.full, &account.absent})
        EXPECT_EQ(r->photo, "/local/head.jpg") << "the picture path is the call's";
    // The user information inside friends' profiles and recommendations.
    expectToRecord(userInfoTable<ApplicantResumeService::ns3__UserInfoVo>(true),
                   ApplicantResumeService::convertUserInfoVoToRecord, "info");
    expectToRecord(userInfoTable<PushPositionsService::ns3__UserInfoVo>(true),
                   PushPositionsService::convertUserInfoVoToRecord, "info");
    expectToRecord(userInfoTable<ChatService::ns2__UserInfoVo>(true), ChatService::convertUserInfoVoToRecord, "info");

    // The user information service sends users at login and save.
    expectToRequest(userTable<UserInfoService::ns4__UserVo>(), UserInfoService::convertRecordToUserVo, "user",
                    [](const UserInfoService::ns4__UserVo& vo) { EXPECT_TRUE(!vo.imsi && !vo.phone); });
    expectToRequest(userInfoTable<UserInfoService::ns4__UserInfoVo>(false), UserInfoService::convertRecordToUserInfoVo,
                    "info", [](const UserInfoService::ns4__UserInfoVo& vo) { EXPECT_EQ(vo.companyId, nullptr); });
}

template <class Vo, class Rec = ClientInfoRecord>
Table<Vo, Rec> clientTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id), QKT_TEXT(ipNo), QKT_TEXT(physicalIp), QKT_TEXT(setupTime), QKT_TEXT(version)};
    return t;
}

template <class Vo, class Rec = SoapExceptionRecord>
Table<Vo, Rec> errorTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(uri), QKT_TEXT(errorMessage), QKT_TEXT(errorNumber), QKT_TEXT(errorSource),
               QKT_TEXT(errorType)};
    return t;
}

template <class Vo, class Rec = RelatedUserInfoRecord>
Table<Vo, Rec> siteAccountTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(accountValid),       QKT_TEXT(downloadResume), QKT_TEXT(password), QKT_TEXT(publishJobPosition),
               QKT_TEXT(surplusJobPosition), QKT_TEXT(surplusResume),  QKT_TEXT(user),     QKT_TEXT(username)};
    t.ints = {QKT_NUM(type, 0)};
    return t;
}

template <class Vo, class Rec = MyExceptionRecord>
Table<Vo, Rec> siteErrorTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(hrId), QKT_TEXT(id), QKT_TEXT(macAddress), QKT_TEXT(url)};
    t.ints = {QKT_NUM(errorCode, 0), QKT_NUM(type, 0)};
    return t;
}

TEST(UserConvert, ClientsServiceErrorsAndOutsideSites)
{
    expectToRequest(clientTable<AccountService::ns1__clientVo>(), AccountService::convertRecordToClientVo, "client",
                    [](const AccountService::ns1__clientVo& vo) { EXPECT_EQ(vo.os, nullptr); });

    expectToRecord(errorTable<SampleService::ns6__SoapException>(),
                   convertSoapExceptionToRecord<SampleService::ns6__SoapException>, "err");
    expectToRecord(errorTable<AccountService::ns1__soapException>(), AccountService::convertSoapExceptionToRecord,
                   "err");
    expectToRecord(errorTable<UserInfoService::ns6__SoapException>(), UserInfoService::convertSoapExceptionToRecord,
                   "err");

    expectToRecord(siteAccountTable<WebBindResumeService::ns5__RelatedUserInfoVo>(),
                   WebBindResumeService::convertRelatedUserInfoVoToRecord, "site");
    expectToRecord(siteErrorTable<WebBindResumeService::ns5__ExceptionVo>(),
                   WebBindResumeService::convertExceptionVoToRecord, "siteErr");
}

template <class Vo, class Rec = ReceiveMessageRecord>
Table<Vo, Rec> noticeTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id),
               QKT_TEXT(sendId),
               QKT_TEXT(receiveAccountId),
               QKT_TEXT(sendAccountId),
               QKT_TEXT(sendAccountName),
               QKT_TEXT(msgId),
               QKT_TEXT(msgKind),
               QKT_TEXT(title),
               QKT_TEXT(content),
               QKT_TEXT(readFlag),
               QKT_TEXT(viewTime),
               QKT_TEXT(receiveTime)};
    t.ints = {QKT_NUM(relTotal, 0)};
    return t;
}

template <class Vo, class Rec = TransactionDetailRecord>
Table<Vo, Rec> transactionTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(id), QKT_TEXT(hrId), QKT_TEXT(tradeTime), QKT_TEXT(tradeWay), QKT_TEXT(remark)};
    t.doubles = {QKT_NUM(changeCredits, 0.0)};
    return t;
}

template <class Vo, class Rec = ExcangeResumeParameterRecord>
Table<Vo, Rec> exchangeParameterTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(cliId),     QKT_TEXT(hrId),         QKT_TEXT(relId),   QKT_TEXT(resId),      QKT_TEXT(tcId),
               QKT_TEXT(posFolder), QKT_TEXT(resumeFolder), QKT_TEXT(webFrom), QKT_TEXT(webResumeId)};
    return t;
}

template <class Vo, class Rec = ExchangeResumeRecord>
Table<Vo, Rec> exchangeTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(resId), QKT_TEXT(status), QKT_TEXT(failureCause)};
    return t;
}

TEST(NoticeConvert, NoticesTransactionsAndTheResumeExchange)
{
    using namespace UserInfoService;
    expectToRecord(noticeTable<ns4__ReceiveMessageVo>(), UserInfoService::convertReceiveMessageVoToRecord, "msg");
    expectToRecord(transactionTable<ns4__TransactionDetailVo>(), UserInfoService::convertTransactionDetailVoToRecord,
                   "trade");
    ns4__TransactionDetailVo refund;
    double negative = -30.5;
    refund.changeCredits = &negative;
    TransactionDetailRecord r;
    convertTransactionDetailVoToRecord(r, &refund);
    EXPECT_EQ(r.changeCredits, -30.5);

    expectToRequest(exchangeParameterTable<ns4__ExcangeResumeParameterVo>(),
                    UserInfoService::convertRecordToExcangeResumeParameterVo, "xp",
                    [](const ns4__ExcangeResumeParameterVo& vo) { EXPECT_EQ(vo.parentHrId, nullptr); });
    expectToRecord(exchangeTable<ns4__ExchangeResumeVo>(), UserInfoService::convertExchangeResumeVoToRecord, "xr");
    expectToRecord(exchangeTable<ApplicantResumeService::ns3__ExchangeResumeVo>(),
                   ApplicantResumeService::convertExchangeResumeVoToRecord, "xr");
    expectToRecord(exchangeTable<PushPositionsService::ns3__ExchangeResumeVo>(),
                   PushPositionsService::convertExchangeResumeVoToRecord, "xr");
    expectToRecord(exchangeTable<FavoritesService::ns3__ExchangeResumeVo>(),
                   FavoritesService::convertExchangeResumeVoToRecord, "xr");
}

template <class Vo, class Rec = NoticeRecord>
Table<Vo, Rec> interviewNoticeTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(address),
               QKT_TEXT(pcId),
               QKT_TEXT(emailId),
               QKT_TEXT(hasCompanyProfile),
               QKT_TEXT(id),
               QKT_TEXT(noticeKind),
               QKT_TEXT(officeTime),
               QKT_TEXT(sendType),
               QKT_TEXT(shortMsgId),
               QKT_TEXT(telephone),
               QKT_TEXT(hasPositionProfile),
               QKT_TEXT(station),
               QKT_TEXT(templateId),
               QKT_TEXT(contact),
               QKT_TEXT(mobilephone)};
    return t;
}

template <class Vo, class Rec = NoticeListItemRecord>
Table<Vo, Rec> carryTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(doucments), QKT_TEXT(healthProof), QKT_TEXT(id), QKT_TEXT(notId), QKT_TEXT(photo)};
    t.ints = {QKT_NUM(photoNum, 0)};
    return t;
}

TEST(NoticeConvert, InterviewAndEntryNotices)
{
    NoticeRecord withDocuments;
    withDocuments.carryDocumentVo.resize(2);
    expectToRequest(
        interviewNoticeTable<ApplicantResumeService::ns5__NoticeVo>(), ApplicantResumeService::convertRecordToNoticeVo,
        "notice",
        [](const ApplicantResumeService::ns5__NoticeVo& vo) {
            EXPECT_EQ(vo.__sizecarryDocumentVo, 0) << "the call function builds the list";
            EXPECT_EQ(vo.carryDocumentVo, nullptr);
        },
        withDocuments);
    using Document = ApplicantResumeService::ns9__CarryDocumentVo;
    expectToRequest(carryTable<Document>(), ApplicantResumeService::convertRecordToCarryDocumentVo, "doc");

    // A notice and one document over the wire, as the call function links them.
    NoticeRecord notice;
    notice.address = "Room 5 &amp; 6<br/>Tower &quot;A&quot;";
    notice.carryDocumentVo.resize(1);
    notice.carryDocumentVo[0].doucments = "2";
    notice.carryDocumentVo[0].photoNum = 3;
    const NoticeRecord original = notice;
    ApplicantResumeService::ns5__NoticeVo vo;
    Document document;
    Document* documents[] = {&document};
    ApplicantResumeService::convertRecordToNoticeVo(notice, &vo);
    ApplicantResumeService::convertRecordToCarryDocumentVo(notice.carryDocumentVo[0], &document);
    vo.__sizecarryDocumentVo = 1;
    vo.carryDocumentVo = documents;
    XmlPeer peer(ApplicantResumeService::serviceDescription());
    const auto* back = peer.echo(&vo);
    ASSERT_TRUE(back && back->__sizecarryDocumentVo == 1 && back->carryDocumentVo[0]);
    EXPECT_EQ(toRecordText(back->address), original.address);
    EXPECT_STREQ(back->carryDocumentVo[0]->doucments, "2");
    EXPECT_EQ(*back->carryDocumentVo[0]->photoNum, 3);
}

template <class Vo, class Rec = TalentCatalogRecord>
Table<Vo, Rec> catalogTable()
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(catalogName), QKT_TEXT(fatherCatalogId), QKT_TEXT(hrId), QKT_TEXT(id)};
    return t;
}

template <class Vo, class Rec = TalentCatalogPoolRecord>
Table<Vo, Rec> relationTable(bool toRecord)
{
    Table<Vo, Rec> t;
    t.texts = {QKT_TEXT(irId), QKT_TEXT(resId),          QKT_TEXT(tpId),        QKT_TEXT(tcId),
               QKT_TEXT(id),   QKT_TEXT(lastModifyTime), QKT_TEXT(lastModifyBy)};
    if (toRecord) {
        t.texts.push_back(QKT_TEXT(lastModifyByName));
        t.texts.push_back(QKT_TEXT(createTime));
    }
    return t;
}

template <class Vo>
void checkCatalogs(const char* service, bool (*toRecord)(TalentCatalogRecord&, const Vo*),
                   bool (*toRequest)(TalentCatalogRecord&, Vo*))
{
    SCOPED_TRACE(service);
    // The converter moves the four texts every catalogue class has; the
    // call functions move the rest.
    TalentCatalogRecord kept;
    kept.lastModifyTime = "2024-01-01";
    kept.localPath = "/watched";
    kept.opFlag = 'C';
    const auto out = expectToRecord(catalogTable<Vo>(), toRecord, "cat", kept);
    EXPECT_EQ(out.full.lastModifyTime, "2024-01-01");
    EXPECT_EQ(out.full.localPath, "/watched");
    EXPECT_EQ(out.full.opFlag, 'C');
    expectToRequest(catalogTable<Vo>(), toRequest, "cat", kept);
}

TEST(CatalogConvert, CataloguesAndRelations)
{
    using namespace SampleService;
    checkCatalogs<ns3__TalentCatalogVo>("sample talent pool", convertTalentCatalogVoToRecord<ns3__TalentCatalogVo>,
                                        convertRecordToTalentCatalogVo<ns3__TalentCatalogVo>);
    checkCatalogs<ns13__FavoritesCatalogVo>("sample favourites",
                                            convertTalentCatalogVoToRecord<ns13__FavoritesCatalogVo>,
                                            convertRecordToTalentCatalogVo<ns13__FavoritesCatalogVo>);
    checkCatalogs<SyncService::ns4__TalentCatalogVo>("sync", SyncService::convertTalentCatalogVoToRecord,
                                                     SyncService::convertRecordToTalentCatalogVo);
    checkCatalogs<FavoritesService::ns8__FavoritesCatalogVo>("favourites",
                                                             FavoritesService::convertTalentCatalogVoToRecord,
                                                             FavoritesService::convertRecordToTalentCatalogVo);
    checkCatalogs<TalentpoolService::ns16__TalentCatalogVo>("talent pool",
                                                            TalentpoolService::convertTalentCatalogVoToRecord,
                                                            TalentpoolService::convertRecordToTalentCatalogVo);

    // A relation's delete flag becomes its one-character operation flag.
    using Relation = SyncService::ns4__TalentCatalogPoolVo;
    TalentCatalogPoolRecord kept;
    kept.delFlag = "0";
    const auto out = expectToRecord(relationTable<Relation>(true), SyncService::convertTalentCatalogPoolVoToRecord,
                                    "rel", kept);
    EXPECT_EQ(out.absent.opFlag, '\0');
    EXPECT_EQ(out.full.delFlag, "0") << "the text of the local table is not the converter's";
    expectToRequest(relationTable<Relation>(false), SyncService::convertRecordToTalentCatalogPoolVo, "rel",
                    [](const Relation& vo) { EXPECT_TRUE(!vo.delFlag && !vo.createTime && !vo.lastModifyByName); });
}

TEST(CatalogConvert, OverTheWire)
{
    using namespace SampleService;
    XmlPeer peer(SampleService::serviceDescription());
    expectRoundTrip(peer, catalogTable<ns3__TalentCatalogVo>(), convertRecordToTalentCatalogVo<ns3__TalentCatalogVo>,
                    convertTalentCatalogVoToRecord<ns3__TalentCatalogVo>, "cat");
    expectRoundTrip(peer, relationTable<ns3__TalentCatalogPoolVo>(false),
                    convertRecordToTalentCatalogPoolVo<ns3__TalentCatalogPoolVo>,
                    convertTalentCatalogPoolVoToRecord<ns3__TalentCatalogPoolVo>, "rel");
    expectRoundTrip(
        peer, userTable<ns4__UserVo>(), convertRecordToUserVo<ns4__UserVo>,
        [](UserRecord& r, const ns4__UserVo* vo) { return !convertUserVoToRecord(r, vo); }, "user");
    expectRoundTrip(peer, userInfoTable<ns4__UserInfoVo>(false), convertRecordToUserInfoVo<ns4__UserInfoVo>,
                    convertUserInfoVoToRecord<ns4__UserInfoVo>, "info");
}

} // namespace
