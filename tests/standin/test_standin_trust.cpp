// Every operation that the stand-in serves answers only for the caller its
// login proved. One table over all of them, built against the registry of
// the served services (an operation served without a row fails): without
// a session each is refused; hr_chen's session with hr_demo's ids and
// arguments is refused or answered with nothing of hr_demo's, and changes
// nothing that hr_demo sees; hr_demo's own ids are answered. The
// operations open before login and the answers any logged-in caller may
// have are listed with the reason.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QVariant>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "soap/common/Binding.h"
#include "soap/common/Envelope.h"
#include "standin/HandlerSupport.h"
#include "standin/LoginGuard.h"
#include "standin/Sessions.h"
#include "standin/StandinDb.h"
#include "standin/StandinRegistry.h"
#include "standin/StandinServer.h"

namespace {

using qk::standin::Registry;
using qk::standin::ServiceInfo;

// ---- the table --------------------------------------------------------------

enum class Kind {
    Read,  // reads only: its answer to hr_demo is part of what hr_demo sees
    Write, // may change something
};

// What another recruiter gets for a request with hr_demo's ids and arguments.
enum class Others {
    Refused,  // a fault
    NotFound, // a fault, or the answer to ids that name nothing
    Nothing,  // a fault, or an answer that holds nothing (no data, "false" or 0)
    Public,   // the answer: any logged-in caller may have it (the reason says why)
};

struct Row
{
    const char* service;
    const char* operation;
    const char* body; // the request element's children; {KEY} stands for hr_demo's value of KEY
    Kind kind = Kind::Read;
    Others others = Others::Refused;
    const char* why = nullptr; // Others::Public: why the answer is anyone's
};

// Operations a client calls before its login: they need no session.
const std::map<std::string, std::set<std::string>> kOpenBeforeLogin = {
    // The login window: logging in, registering, the e-mail check of the
    // registration and the activation mail; each names and proves its
    // account itself (name and password), or touches no account's data.
    {"AccountService", {"loginUser", "validateUser", "logout", "registerUser", "findUserByEmail", "sendActivateEmail"}},
    // The client switches, read at start-up; also the reachability check.
    {"SystemConfigService", {"getHrClientSystemConfig"}},
};

// Values that name nothing.
const std::map<std::string, std::string> kNobody = {
    {"HR", "h-nobody"},         {"ACC", "a-nobody"},        {"NAME", "nobody"},      {"TO", "t-nobody"},
    {"CO", "c-nobody"},         {"CAT", "k-nobody"},        {"RES", "r-nobody"},     {"REL", "q-nobody"},
    {"NOTICE", "m-nobody"},     {"INVITATION", "m-nobody"}, {"APPLY", "ap-nobody"},  {"RESC", "r-nobody"},
    {"COMMENT", "cm-nobody"},   {"POS", "p-nobody"},        {"APP", "y-nobody"},     {"POSX", "p-nobody"},
    {"RES2", "r-nobody"},       {"PKGMSG", "pm-nobody"},    {"UPD", "b-nobody"},     {"IMPORT", "i-nobody"},
    {"INAUGURAL", "ir-nobody"}, {"RESI", "r-nobody"},       {"FAV", "fc-nobody"},    {"FAVNO", "QK-nobody"},
    {"SEARCHER", "s-nobody"},   {"SHAREMSG", "m-nobody"},   {"ZHOUACC", "a-nobody"}, {"GROUP", "g-nobody"},
    {"CONTACT", "n-nobody"},    {"INFORMTPL", "i-nobody"},  {"POSTPL", "m-nobody"},  {"RECOMMENDMSG", "m-nobody"},
    {"PUSH", "u-nobody"},       {"EVENT", "e-nobody"},
};

// hr_demo's values of the placeholders.
const std::map<std::string, std::string> kDemo = {
    {"HR", "h0000000-0000-4000-8000-000000000001"},
    {"ACC", "a0000000-0000-4000-8000-000000000001"},
    {"NAME", "hr_demo"},
    {"TO", "t0000000-0000-4000-8000-000000000001"},
    {"CO", "c0000000-0000-4000-8000-000000000001"},
    {"CAT", "k0000000-0000-4000-8000-000000000002"},
    {"RES", "r0000000-0000-4000-8000-000000000001"},
    {"REL", "q0000000-0000-4000-8000-000000000001"},
    {"NOTICE", "m0000000-0000-4000-8000-000000000001"},
    {"INVITATION", "m0000000-0000-4000-8000-000000000002"},
    {"APPLY", "ap000000-0000-4000-8000-000000000002"}, // hr_zhou asks hr_demo to pay
    {"RESC", "r5000000-0000-4000-8000-000000000001"},  // a pool resume with hr_demo's evaluations
    {"COMMENT", "cm500000-0000-4000-8000-000000000001"},
    {"POS", "p0000000-0000-4000-8000-000000000001"},
    {"POSX", "p0000000-0000-4000-8000-000000000611"}, // an ended position of hr_demo's company, to delete
    {"APP", "y0000000-0000-4000-8000-000000000002"},  // an application at {POS}, of resume {RES2}
    {"RES2", "r0000000-0000-4000-8000-000000000002"},
    {"PKGMSG", "91200000-0000-4000-8000-000000000001"},
    {"UPD", "b7000000-0000-4000-8000-000000000001"},
    {"IMPORT", "i5000000-0000-4000-8000-000000000001"},
    {"INAUGURAL", "ir500000-0000-4000-8000-000000000001"}, // of resume {RESI}
    {"RESI", "r5000000-0000-4000-8000-000000000014"},
    {"FAV", "fc000000-0000-4000-8000-000000000811"},
    {"FAVNO", "QK0002"}, // the number of a resume kept in {FAV}
    {"SEARCHER", "s0000000-0000-4000-8000-000000000601"},
    {"SHAREMSG", "m0000000-0000-4000-8000-000000000803"}, // hr_zhou shared resumes with hr_demo
    {"ZHOUACC", "a0000000-0000-4000-8000-000000000003"},  // hr_demo's friend hr_zhou
    {"GROUP", "g-demo-only"},
    {"CONTACT", "n0000000-0000-4000-8000-000000000601"},
    {"INFORMTPL", "i0000000-0000-4000-8000-000000000601"},
    {"POSTPL", "m0000000-0000-4000-8000-000000000601"},
    {"RECOMMENDMSG", "m7000000-0000-4000-8000-000000000001"},
    {"PUSH", "u7000000-0000-4000-8000-000000000001"},
    {"EVENT", "e7000000-0000-4000-8000-000000000001"},
    {"WEBCOOKIE", "none"}, // the session of hr_demo's login on an outside site, when the test made one
};

// clang-format off
const std::vector<Row> kRows = {
    // ---- account ----
    {"AccountService", "loginUser", "<username>{NAME}</username><password>demo1234</password>", Kind::Write,
     Others::Public, "the password proves the account"},
    {"AccountService", "validateUser", "<username>{NAME}</username><password>demo1234</password>", Kind::Read,
     Others::Public, "the password proves the account"},
    {"AccountService", "logout", "<arg0>{NAME}</arg0><arg1>wrong</arg1>", Kind::Write, Others::Public,
     "the session proves the account"},
    {"AccountService", "registerUser", "<userVo><accountName>{NAME}</accountName><password>x</password></userVo>",
     Kind::Write, Others::Public, "a new account, of no one yet"},
    {"AccountService", "modifyPassword",
     "<userVo><accountName>{NAME}</accountName><password>wrong</password></userVo><newPassword>n</newPassword>",
     Kind::Write},
    {"AccountService", "findUserByEmail", "<email>hr_demo@company.example.com</email>", Kind::Read, Others::Public,
     "whether an address is taken, for the registration form"},
    {"AccountService", "sendActivateEmail", "<accountId>{ACC}</accountId>", Kind::Write, Others::Public,
     "the mail goes to the account's own address"},

    // ---- system configuration ----
    {"SystemConfigService", "getHrClientSystemConfig", "", Kind::Read, Others::Public,
     "the client switches and settings of the deployment, the same for everyone"},

    // ---- synchronisation ----
    {"SyncService", "getServerCurrTime", "", Kind::Read, Others::Public, "the server's clock"},
    {"SyncService", "queryCatalogs", "<hrId>{HR}</hrId>"},
    {"SyncService", "updateCatalogs",
     "<catalogs><ns4:catalogName>taken</ns4:catalogName><ns4:hrId>{HR}</ns4:hrId><ns4:id>{CAT}</ns4:id>"
     "<ns4:opFlag>D</ns4:opFlag></catalogs>", Kind::Write},
    {"SyncService", "queryResumeIds", "<hrId>{HR}</hrId>"},
    {"SyncService", "updateResumes",
     "<hrId>{HR}</hrId><resumes><ns7:talentCatalogPoolVo><ns4:delFlag>D</ns4:delFlag><ns4:id>{REL}</ns4:id>"
     "<ns4:resId>{RES}</ns4:resId><ns4:tcId>{CAT}</ns4:tcId></ns7:talentCatalogPoolVo></resumes>", Kind::Write},
    {"SyncService", "queryResumeById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"SyncService", "queryHrResumeByTprIds", "<tprIds>{REL}</tprIds><hrId>{HR}</hrId>"},

    // ---- user information ----
    {"UserInfoService", "loginSuccCallback",
     "<userVo><ns4:userId>{HR}</ns4:userId></userVo><ClientId>client</ClientId>", Kind::Write},
    {"UserInfoService", "getNewestTakeOfficeRecord", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findUserGroupAdminId", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "saveUser",
     "<userVo><ns4:accountName>{NAME}</ns4:accountName><ns4:id>{ACC}</ns4:id><ns4:nickname>taken</ns4:nickname>"
     "<ns4:userId>{HR}</ns4:userId></userVo>", Kind::Write},
    {"UserInfoService", "getAutoImportResumeFlag", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findCanSearch", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "getLastOfficeCompany", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "saveLastCompany", "<hrId>{HR}</hrId><companyVo><ns8:companyName>taken</ns8:companyName></companyVo>",
     Kind::Write},
    {"UserInfoService", "getCompanyLabelVo", "<companyId>{CO}</companyId>"},
    {"UserInfoService", "getQkCompanyId", "<companyId>{CO}</companyId>"},
    {"UserInfoService", "getUserCredits", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "checkCredits", "<hrId>{HR}</hrId><resIds>{RES}</resIds>"},
    {"UserInfoService", "purchaseCredits", "<username>{NAME}</username><credits>5</credits>", Kind::Write},
    {"UserInfoService", "getBalanceCreditsRate", "", Kind::Read, Others::Public,
     "the platform's rate of money to credits, the same for everyone"},
    {"UserInfoService", "getPurchaseResumeCount", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "getBalance", "<username>{NAME}</username>"},
    {"UserInfoService", "getUserBalanceCash", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "applyPay", "<applyHrId>{HR}</applyHrId><RespondentHrId>{HR}</RespondentHrId><amount>1</amount>",
     Kind::Write},
    {"UserInfoService", "auditApplyPay",
     "<applyBePaidVo><ns4:approvedAmount>1</ns4:approvedAmount><ns4:id>{APPLY}</ns4:id><ns4:status>2</ns4:status>"
     "</applyBePaidVo>", Kind::Write},
    {"UserInfoService", "findApplyPayDetail", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findPendingApplyPay", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findApprovaledApplyPayRecord", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findTransactionDetails", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "getSystemNotice", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "getSystemNoticeCount", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "deleteSystemNotice", "<msgId>{NOTICE}</msgId>", Kind::Write, Others::NotFound},
    {"UserInfoService", "modifyReadFlag", "<id>{INVITATION}</id>", Kind::Write},
    {"UserInfoService", "replyInvitation", "<accountId>{ACC}</accountId><msgId>{INVITATION}</msgId><result>1</result>",
     Kind::Write},
    {"UserInfoService", "getNewMessage", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "findExcangeResumes", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "exchangeShareResumes",
     "<excangeResumeParameterVo><ns4:hrId>{HR}</ns4:hrId><ns4:resId>{RES}</ns4:resId><ns4:tcId>{CAT}</ns4:tcId>"
     "</excangeResumeParameterVo>", Kind::Write},
    {"UserInfoService", "findGroupMember", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "getGroupMemberArray", "<hrId>{HR}</hrId>"},
    {"UserInfoService", "isGroupMember", "<hrId>{HR}</hrId>"},

    // ---- talent pool ----
    {"TalentpoolService", "createTalentCatalog",
     "<talentCatalogVo><ns16:catalogName>taken</ns16:catalogName><ns16:fatherCatalogId>{CAT}</ns16:fatherCatalogId>"
     "<ns16:hrId>{HR}</ns16:hrId></talentCatalogVo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "modifyTalentCatalog",
     "<talentCatalogVo><ns16:catalogName>taken</ns16:catalogName><ns16:hrId>{HR}</ns16:hrId><ns16:id>{CAT}</ns16:id>"
     "</talentCatalogVo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "deleteTalentCatalogById", "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId><flag>true</flag>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "getTalentCatalog", "<talentCatalogId>{CAT}</talentCatalogId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "getTalentCatalogFlag", "<catalogId>{CAT}</catalogId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "getTalentCatalogListAll", "<hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "getTalentCatalogList", "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId>", Kind::Read,
     Others::NotFound},
    {"TalentpoolService", "getTalentCatalogResumesWithPage",
     "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId><flag>true</flag>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "getAllTalentCatalogResumesWithPage", "<hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "findTalentPoolResume", "<hrId>{HR}</hrId><resId>{RES}</resId>", Kind::Read,
     Others::NotFound},
    {"TalentpoolService", "existResumes", "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId>", Kind::Read,
     Others::NotFound},
    {"TalentpoolService", "deleteResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "moveResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds><targetCatalogId>{CAT}</targetCatalogId>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "saveToTalentPool", "<hrId>{HR}</hrId><resIds>{RES2}</resIds><catalogId>{CAT}</catalogId>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "searchShareTalentpoolResumes", "<conditionVo><ns10:hrId>{HR}</ns10:hrId></conditionVo>",
     Kind::Read, Others::NotFound},
    {"TalentpoolService", "getTalentpoolStats", "<hrId>{HR}</hrId><type>1</type>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "importResumeCatalog", "<filePath>none</filePath><id>{CAT}</id><hrId>{HR}</hrId>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "saveResumeByImport",
     "<resumeVo><ns10:id>{RES}</ns10:id></resumeVo><hrId>{HR}</hrId><tcId>{CAT}</tcId><irId>{IMPORT}</irId>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "saveImportFailureRecord",
     "<vo><ns16:file>f.doc</ns16:file><ns16:hrId>{HR}</ns16:hrId></vo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "getImportFailureRecordToHr", "<hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "saveAutoImportResumeCatalogVo",
     "<vo><ns16:autoImportFlag>0</ns16:autoImportFlag><ns16:hrId>{HR}</ns16:hrId></vo>", Kind::Write,
     Others::NotFound},
    {"TalentpoolService", "getAutoImportResumeCatalogVo", "<hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "deleteAutoImportResumeCatalog", "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId>",
     Kind::Write, Others::NotFound},
    {"TalentpoolService", "findApplicantLogByTprId", "<tprId>{REL}</tprId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "saveCommentResume",
     "<commentResumeVo><ns16:content>taken</ns16:content><ns16:hrId>{HR}</ns16:hrId><ns16:id>{COMMENT}</ns16:id>"
     "<ns16:resId>{RESC}</ns16:resId></commentResumeVo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "getCommentResume", "<resId>{RESC}</resId><hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"TalentpoolService", "queryInauguralRecord", "<resId>{RESI}</resId><hrId>{HR}</hrId>", Kind::Read,
     Others::NotFound},
    {"TalentpoolService", "saveInauguralRecord",
     "<inauguralRecordVo><ns4:hrId>{HR}</ns4:hrId><ns4:id>{INAUGURAL}</ns4:id><ns4:resId>{RESI}</ns4:resId>"
     "<ns4:positionName>taken</ns4:positionName></inauguralRecordVo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "updateIsLocked",
     "<inauguralRecordVo><ns4:hrId>{HR}</ns4:hrId><ns4:id>{INAUGURAL}</ns4:id><ns4:isLocked>0</ns4:isLocked>"
     "<ns4:resId>{RESI}</ns4:resId></inauguralRecordVo>", Kind::Write, Others::NotFound},
    {"TalentpoolService", "queryInauguralHistoryRecordVo", "<resId>{RESI}</resId><hrId>{HR}</hrId>", Kind::Read,
     Others::NotFound},

    // ---- favourites ----
    {"FavoritesService", "createFavoritesCatalog",
     "<favoritesCatalogVo><ns8:catalogName>taken</ns8:catalogName><ns8:fatherCatalogId>{FAV}</ns8:fatherCatalogId>"
     "<ns8:hrId>{HR}</ns8:hrId></favoritesCatalogVo>", Kind::Write},
    {"FavoritesService", "modifyFavoritesCatalog",
     "<favoritesCatalogVo><ns8:catalogName>taken</ns8:catalogName><ns8:hrId>{HR}</ns8:hrId><ns8:id>{FAV}</ns8:id>"
     "</favoritesCatalogVo>", Kind::Write},
    {"FavoritesService", "deleteFavoritesCatalogById", "<catalogId>{FAV}</catalogId><delflag>true</delflag>",
     Kind::Write},
    {"FavoritesService", "getFavoritesCatalogListAll", "<hrId>{HR}</hrId>"},
    {"FavoritesService", "getFavoritesCatalog", "<catalogId>{FAV}</catalogId>"},
    {"FavoritesService", "saveToFavoritesFolder", "<hrId>{HR}</hrId><resIds>{RES}</resIds><catalogId>{FAV}</catalogId>",
     Kind::Write},
    {"FavoritesService", "moveResumes", "<hrId>{HR}</hrId><resumeNos>{FAVNO}</resumeNos><catalogId>{FAV}</catalogId>",
     Kind::Write},
    {"FavoritesService", "deleteResumes", "<hrId>{HR}</hrId><resumeNos>{FAVNO}</resumeNos>", Kind::Write},
    {"FavoritesService", "existResumes", "<hrId>{HR}</hrId><catalogId>{FAV}</catalogId>"},
    {"FavoritesService", "searchFavoritesResumes", "<hrId>{HR}</hrId>"},
    {"FavoritesService", "getFavoritesStats", "<hrId>{HR}</hrId><catalogId>{FAV}</catalogId><type>1</type>"},

    // ---- resume search ----
    {"SearchResumeService", "searchSystemResume", "<condition><ns10:hrId>{HR}</ns10:hrId></condition>"},
    {"SearchResumeService", "searchHunterResume", "<condition><ns10:hrId>{HR}</ns10:hrId></condition>"},
    {"SearchResumeService", "countNewSystemResume", "<condition><ns10:hrId>{HR}</ns10:hrId></condition>"},
    {"SearchResumeService", "getResumeVoById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"SearchResumeService", "saveOrUpdateSearcher",
     "<searcherVo><ns10:hrId>{HR}</ns10:hrId><ns10:id>{SEARCHER}</ns10:id><ns10:searcherName>taken</ns10:searcherName>"
     "</searcherVo>", Kind::Write, Others::NotFound},
    {"SearchResumeService", "getAllSearcher", "<vo><ns10:hrId>{HR}</ns10:hrId></vo>"},
    {"SearchResumeService", "getBySearcherId", "<searcherId>{SEARCHER}</searcherId>", Kind::Read, Others::NotFound},
    {"SearchResumeService", "deleteSearcher", "<searcherId>{SEARCHER}</searcherId>", Kind::Write, Others::NotFound},
    {"SearchResumeService", "getSearchWeight", "<hrId>{HR}</hrId>"},
    {"SearchResumeService", "setSearchWeight", "<weights><ns12:weight>9</ns12:weight></weights><hrId>{HR}</hrId>",
     Kind::Write, Others::NotFound},

    // ---- sharing ----
    {"ShareResumeService", "getShareResumeRecordCount", "<hrId>{HR}</hrId>"},
    {"ShareResumeService", "getShareFriendResumeRecordCount", "<accountId>{ACC}</accountId>"},
    {"ShareResumeService", "getCanShareResumeCount", "<accountId>{ACC}</accountId>"},
    {"ShareResumeService", "getHasSharedResumes", "<hrId>{HR}</hrId>"},
    {"ShareResumeService", "shareAccountResumes",
     "<resIds>{RES}</resIds><accountIds>{ZHOUACC}</accountIds><hrId>{HR}</hrId>", Kind::Write},
    {"ShareResumeService", "shareResumesToFriend",
     "<hrId>{HR}</hrId><friendAccountId>{ZHOUACC}</friendAccountId><positionResumeIds>{POS}:{RES}</positionResumeIds>",
     Kind::Write},
    {"ShareResumeService", "shareSendResume", "<resId>{RES}</resId><accountId>{ZHOUACC}</accountId><hrId>{HR}</hrId>",
     Kind::Write},
    {"ShareResumeService", "shareResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds>", Kind::Write},
    {"ShareResumeService", "getShareRecordVos", "<hrId>{HR}</hrId>"},
    {"ShareResumeService", "getShareResumeRecordVos", "<accountId>{ACC}</accountId>"},
    {"ShareResumeService", "getShareAccResume", "<msgId>{SHAREMSG}</msgId>", Kind::Read, Others::NotFound},
    {"ShareResumeService", "getGroupMemberMessage", "<receiveMessageId>{SHAREMSG}</receiveMessageId>", Kind::Read,
     Others::NotFound},
    {"ShareResumeService", "getFriendsPositionVoBy", "<hrId>{HR}</hrId><friendId>{ZHOUACC}</friendId>"},
    {"ShareResumeService", "getPositionAndResumesBy", "<hrId>{HR}</hrId><relId>{POS}</relId>"},
    {"ShareResumeService", "getPositionAndResumeVoBy", "<msgId>{SHAREMSG}</msgId>", Kind::Read, Others::NotFound},

    // ---- chat: friends and groups ----
    {"ChatService", "findFriendByUser", "<accId>{ACC}</accId>"},
    {"ChatService", "findFriendInfoById", "<friendId>{ZHOUACC}</friendId><accountId>{ACC}</accountId>"},
    {"ChatService", "sendAddFriendNotice", "<accId>{ACC}</accId><friendId>{ZHOUACC}</friendId>", Kind::Write},
    {"ChatService", "saveFriendRelationShip", "<accId>{ACC}</accId><friendAccId>{ZHOUACC}</friendAccId>", Kind::Write},
    {"ChatService", "deleteFriend", "<accId>{ACC}</accId><friendAccId>{ZHOUACC}</friendAccId>", Kind::Write},
    {"ChatService", "addBlackList", "<accId>{ACC}</accId><friendAccId>{ZHOUACC}</friendAccId>", Kind::Write},
    {"ChatService", "inviteFriendByEmailorPhone", "<hrId>{HR}</hrId><email>friend@example.com</email>", Kind::Write},
    {"ChatService", "findUserBy", "<accountId>{ACC}</accountId><accountName>hr_</accountName>"},
    {"ChatService", "findUserVoByHrSearch", "<companyName>公司</companyName>", Kind::Read, Others::Public,
     "the directory of recruiters that the friend search shows to every recruiter"},
    {"ChatService", "findUserVoByName", "<name>hr_</name>", Kind::Read, Others::Public,
     "the directory of recruiters that the friend search shows to every recruiter"},
    {"ChatService", "createChatGroup",
     "<groupId>250101120000001</groupId><groupName>taken</groupName><accId>{ACC}</accId><accIds>{ZHOUACC}</accIds>", Kind::Write},
    {"ChatService", "addUsersToChatGroup", "<groupId>{GROUP}</groupId><accIds>{ZHOUACC}</accIds>", Kind::Write},
    {"ChatService", "deleteChatGroupUser", "<groupId>{GROUP}</groupId><accId>{ACC}</accId>", Kind::Write},
    {"ChatService", "deleteChatGroupByGroId", "<groupId>{GROUP}</groupId>", Kind::Write},
    {"ChatService", "updateGroupDetail", "<groupId>{GROUP}</groupId><groupName>taken</groupName>", Kind::Write},
    {"ChatService", "getChatGroupList", "<accId>{ACC}</accId>"},
    {"ChatService", "getChatGroupVoByGroId", "<groupId>{GROUP}</groupId>"},
    {"ChatService", "getGroupNoticeVos", "<groupId>{GROUP}</groupId>"},
    {"ChatService", "sendGroupPosNotice",
     "<accountId>{ACC}</accountId><groupIds>{GROUP}</groupIds><content>taken</content><relId>{POS}</relId>",
     Kind::Write},

    // ---- positions ----
    {"PositionService", "savePosition",
     "<positionVo><ns12:hrId>{TO}</ns12:hrId><ns12:id>{POS}</ns12:id><ns12:positionName>taken</ns12:positionName>"
     "</positionVo><type>0</type>", Kind::Write, Others::Nothing},
    {"PositionService", "updatePosition",
     "<positionVo><ns12:id>{POS}</ns12:id><ns12:positionName>taken</ns12:positionName></positionVo>", Kind::Write, Others::NotFound},
    {"PositionService", "releasePosition", "<id>{POS}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "pausePosition", "<id>{POS}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "endPosition", "<id>{POS}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "restorePosition", "<id>{POS}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "refreshPosition", "<id>{POS}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "reReleasePosition", "<relIds>{POS}</relIds>", Kind::Write, Others::NotFound},
    {"PositionService", "deletePosition", "<hrId>{TO}</hrId><relId>{POSX}</relId>", Kind::Write, Others::NotFound},
    {"PositionService", "findPosition", "<relId>{POS}</relId>", Kind::Read, Others::NotFound},
    {"PositionService", "addPopularity", "<relId>{POS}</relId>", Kind::Write, Others::NotFound},
    {"PositionService", "getPositionTemplates", "<searcher><ns11:hrId>{TO}</ns11:hrId></searcher>"},
    {"PositionService", "saveOrUpdatePositionTemplate",
     "<positionVo><ns12:hrId>{TO}</ns12:hrId><ns12:id>{POSTPL}</ns12:id><ns12:positionName>taken</ns12:positionName>"
     "</positionVo>", Kind::Write, Others::Nothing},
    {"PositionService", "deletePositionTemplate", "<hrId>{TO}</hrId><id>{POSTPL}</id>", Kind::Write, Others::Nothing},
    {"PositionService", "getContactPersons", "<hrId>{HR}</hrId>"},
    {"PositionService", "saveOrUpdate",
     "<contactPersonVo><ns2:hrId>{HR}</ns2:hrId><ns2:id>{CONTACT}</ns2:id><ns2:name>taken</ns2:name>"
     "</contactPersonVo>", Kind::Write, Others::NotFound},
    {"PositionService", "delContactPerson", "<id>{CONTACT}</id>", Kind::Write, Others::NotFound},
    {"PositionService", "getInterviewInformTemplatesByHrId", "<hrId>{HR}</hrId><type>1</type>"},
    {"PositionService", "getInterviewInformTemplate", "<id>{INFORMTPL}</id>", Kind::Read, Others::NotFound},
    {"PositionService", "saveOrUpdateInterviewInformTemplate",
     "<interviewInformTemplateVo><ns5:hrId>{HR}</ns5:hrId><ns5:id>{INFORMTPL}</ns5:id><ns5:name>taken</ns5:name>"
     "</interviewInformTemplateVo>", Kind::Write, Others::NotFound},
    {"PositionService", "deleteInterviewInformTemplate", "<tId>{INFORMTPL}</tId>", Kind::Write, Others::NotFound},
    {"PositionService", "getPositionWelfare", "<companyId>{CO}</companyId><posId>{POS}</posId>"},
    {"PositionService", "findTopicVoByPosId", "<relId>{POS}</relId>", Kind::Read, Others::NotFound},
    {"PositionService", "getAutoImportPositionResumeCatalogVo", "<hrId>{TO}</hrId>"},
    {"PositionService", "saveAutoImportPositionResumeCatalog",
     "<vo><ns11:defaultCatalog>{CAT}</ns11:defaultCatalog><ns11:hrId>{TO}</ns11:hrId></vo>", Kind::Write, Others::Nothing},

    // ---- position pushes and recommendations ----
    {"PushPositionsService", "pushPosition",
     "<positionVo><ns12:id>{POS}</ns12:id></positionVo><resIds>{RES}</resIds><sendType>1</sendType>", Kind::Write, Others::NotFound},
    {"PushPositionsService", "deletePushResume", "<relId>{POS}</relId><resId>{RES}</resId>", Kind::Write, Others::NotFound},
    {"PushPositionsService", "getPushPositionResumes", "<posId>{POS}</posId>"},
    {"PushPositionsService", "applicationLetter", "<positionVo><ns12:id>{POS}</ns12:id></positionVo>", Kind::Read,
     Others::NotFound},
    {"PushPositionsService", "recommendPositionResume", "<hrId>{HR}</hrId><relId>{POS}</relId>", Kind::Write},
    {"PushPositionsService", "getSysRecommendResume", "<receiveMessageId>{RECOMMENDMSG}</receiveMessageId>"},
    {"PushPositionsService", "updateRecommend", "<recommendId>{PUSH}</recommendId>", Kind::Write, Others::NotFound},
    {"PushPositionsService", "getResume", "<relId>{POS}</relId><eventId>{EVENT}</eventId>"},
    {"PushPositionsService", "getHrResumeVos", "<hrId>{HR}</hrId><relId>{POS}</relId>"},
    {"PushPositionsService", "getDailyRecommendResumeBy", "<accId>{ACC}</accId>"},
    {"PushPositionsService", "getRecommendFriendsAndPosition", "<accId>{ACC}</accId>"},
    {"PushPositionsService", "getRecommendResumeMessage", "<accId>{ACC}</accId>"},

    // ---- applications ----
    {"ApplicantResumeService", "setToARPositionCandidate", "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES}</resId>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "setToPositionCandidate", "<relId>{POS}</relId><resIds>{RES}</resIds>", Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "setToPushPositionCandidate", "<relId>{POS}</relId><resIds>{RES}</resIds>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "transmitResumes",
     "<relId>{POS}</relId><resIds>{RES2}</resIds><emails>x@example.com</emails>", Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "transmitTheResumes",
     "<relId>{POS}</relId><resId>{RES2}</resId><emails>x@example.com</emails><hrId>{HR}</hrId>", Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "deleteApplicantResume", "<relId>{POS}</relId><resId>{RES}</resId>", Kind::Write, Others::NotFound},
    {"ApplicantResumeService", "deletePositionCandidate", "<relId>{POS}</relId><resId>{RES2}</resId>", Kind::Write, Others::NotFound},
    {"ApplicantResumeService", "saveToTalentPool",
     "<hrId>{HR}</hrId><resId>{RES2}</resId><catalogId>{CAT}</catalogId>", Kind::Write, Others::NotFound},
    {"ApplicantResumeService", "searchPositionResumes", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "searchCandidateResumes", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "searchCandidateResumesWith", "<posId>{POS}</posId><recruitStatus>0</recruitStatus>"},
    {"ApplicantResumeService", "getPositionResume", "<relId>{POS}</relId><resId>{RES2}</resId>"},
    {"ApplicantResumeService", "getPositionCandicateFile", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "searchFriendPositions", "<hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "importPositinResume", "<relId>{POS}</relId><filePath>/import/none</filePath>", Kind::Write},
    {"ApplicantResumeService", "setRecruitStatus",
     "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES2}</resId><recruitStatus>90</recruitStatus>", Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "updateBackRecruitStatus", "<relId>{POS}</relId><resId>{RES2}</resId>", Kind::Write},
    {"ApplicantResumeService", "findResumeStatus", "<resId>{RES2}</resId><hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "getApplicantLog", "<relId>{POS}</relId><resId>{RES2}</resId>"},
    // Released positions (status 1) of any company are public: the chat
    // shows a friend's; those of other states are the company's own.
    {"ApplicantResumeService", "getPositionListInfos",
     "<searcher><ns12:hrId>{TO}</ns12:hrId></searcher><positionStatus>0</positionStatus>"},
    {"ApplicantResumeService", "getRecruitStatistic", "<searcherVo><ns12:hrId>{TO}</ns12:hrId></searcherVo>"},
    {"ApplicantResumeService", "getRecruitStatisticFile", "<searcherVo><ns12:hrId>{TO}</ns12:hrId></searcherVo>"},
    {"ApplicantResumeService", "getPositionStaticsCount", "<hrId>{TO}</hrId>"},
    {"ApplicantResumeService", "getReleasePositionCount", "<hrId>{TO}</hrId>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "getPausePositionCount", "<hrId>{TO}</hrId>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "getExpiredPositionCount", "<hrId>{TO}</hrId>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "getNewApplicantResumesCount", "<hrId>{TO}</hrId>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "getInterviewNum", "<hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "setInterviewNum", "<hrId>{HR}</hrId><interviewNum>3</interviewNum>", Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "getInterviewResumeVos", "<hrId>{HR}</hrId><date>2024-03-27</date>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "getPendingInterviewResumeVos", "<hrId>{HR}</hrId><date>2024-03-01</date>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "sendInterviewInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:content>taken</ns5:content></noticeVo><resId>{RES2}</resId>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "sendTheInterviewInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:content>taken</ns5:content></noticeVo><resId>{RES2}</resId>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "sendInJobInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:content>taken</ns5:content></noticeVo><resId>{RES2}</resId>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "setOtherInterviewInform", "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES2}</resId>",
     Kind::Write, Others::Nothing},
    {"ApplicantResumeService", "interviewLetter",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:content>taken</ns5:content></noticeVo>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "injobLetter",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:content>taken</ns5:content></noticeVo>", Kind::Read, Others::Nothing},
    {"ApplicantResumeService", "sendNotice",
     "<hrId>{HR}</hrId><resId>{RES2}</resId><sendType>1</sendType><title>t</title><content>taken</content>",
     Kind::Write, Others::Nothing},

    // ---- outside sites: bindings, positions and resumes there ----
    {"WebBindResumeService", "webBind",
     "<hrId>{HR}</hrId><type>2</type><username>demo_zp</username><password>Zp#2024</password>", Kind::Write},
    {"WebBindResumeService", "webUnBind", "<hrId>{HR}</hrId><type>3</type>", Kind::Write},
    {"WebBindResumeService", "getRelatedWebStatus", "<hrId>{HR}</hrId>"},
    {"WebBindResumeService", "getUserinfo",
     "<hrId>{HR}</hrId><cookieVos><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookieVos>"
     "<type>1</type>", Kind::Read, Others::NotFound},
    {"WebBindResumeService", "loadMyException", "<hrId>{HR}</hrId>"},
    {"WebBindResumeService", "deleteMyExceptionById", "<eId>{HR}</eId>", Kind::Write, Others::NotFound},
    {"WebBindResumeService", "getRelatedWebPos",
     "<hrId>{HR}</hrId><cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Read, Others::NotFound},
    {"WebBindResumeService", "getCjolDepartmentVos",
     "<cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies><hrId>{HR}</hrId>",
     Kind::Read, Others::NotFound},
    {"WebBindResumeService", "sendPosToRelatedWebRedo",
     "<hrId>{HR}</hrId><positionVo><ns8:id>{POS}</ns8:id><ns8:positionName>taken</ns8:positionName></positionVo>"
     "<type>1</type><cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Write, Others::NotFound},
    {"WebBindResumeService", "getResumeFolderString",
     "<cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>", Kind::Read,
     Others::NotFound},
    {"WebBindResumeService", "getRelatedWebRsm",
     "<hrId>{HR}</hrId><cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Write, Others::NotFound},
    {"WebBindResumeService", "getRelatedWebRsmByPos",
     "<hrId>{HR}</hrId><posId>{POS}</posId>"
     "<cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Write, Others::NotFound},
    {"WebBindResumeService", "getRelatedWebRsmByLibary",
     "<hrId>{HR}</hrId><type>1</type>"
     "<cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Write, Others::NotFound},
    {"WebBindResumeService", "searchWebResume",
     "<hrId>{HR}</hrId><cookies><ns5:name>JSESSIONID</ns5:name><ns5:value>{WEBCOOKIE}</ns5:value></cookies>",
     Kind::Read, Others::NotFound},

    // ---- evaluations ----
    {"CommentService", "saveCommentResume",
     "<commentResumeVo><ns5:content>taken</ns5:content><ns5:hrId>{HR}</ns5:hrId><ns5:id>{COMMENT}</ns5:id>"
     "<ns5:resId>{RESC}</ns5:resId></commentResumeVo>", Kind::Write, Others::NotFound},
    {"CommentService", "deleteCommentResume",
     "<commentResumeVo><ns5:hrId>{HR}</ns5:hrId><ns5:id>{COMMENT}</ns5:id></commentResumeVo>", Kind::Write,
     Others::NotFound},
    {"CommentService", "getCommentResume", "<resId>{RESC}</resId><hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"CommentService", "getCommentArray", "<resId>{RESC}</resId><hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"CommentService", "saveNetComment",
     "<netCommentVo><ns5:comment>taken</ns5:comment><ns5:sresId>{RES}</ns5:sresId></netCommentVo>", Kind::Write,
     Others::NotFound},
    // The one-way setters: acknowledged without content, nothing changed.
    {"CommentService", "setCandidateReviewManager", "<candidateReviewManager/>", Kind::Write, Others::Nothing},
    {"CommentService", "setCommentResumeManager", "<commentResumeManager/>", Kind::Write, Others::Nothing},
    {"CommentService", "setGrantAccessManager", "<grantAccessManager/>", Kind::Write, Others::Nothing},
    {"CommentService", "setNetCommentManager", "<netCommentManager/>", Kind::Write, Others::Nothing},

    // ---- interview outcomes ----
    {"InterviewMessageService", "getInterviewMessage", "<resId>{RES2}</resId><hrId>{HR}</hrId>"},
    {"InterviewMessageService", "saveInterviewMessage",
     "<interviewMessageVo><ns2:interviewedFlag>1</ns2:interviewedFlag><ns2:pcId>{APP}</ns2:pcId>"
     "<ns2:unInterviewReason>taken</ns2:unInterviewReason></interviewMessageVo>", Kind::Write, Others::NotFound},

    // ---- service packages ----
    {"PackageConsumeDetailService", "isExportExcelService", "<hrId>{HR}</hrId>"},
    {"PackageConsumeDetailService", "isVipResumeService", "<hrId>{HR}</hrId>"},
    {"PackageConsumeDetailService", "isEvaluation", "<hrId>{HR}</hrId>"},
    {"PackageConsumeDetailService", "getPackageConsumeToResume", "<receiveMessageId>{PKGMSG}</receiveMessageId>",
     Kind::Write},

    // ---- printing ----
    // {RES} is one hr_demo shared with hr_chen: he may print that one.
    {"PrintService", "getPrintDocument", "<resIds>{RESC}</resIds>", Kind::Read, Others::NotFound},

    // ---- rebates ----
    {"RewardService", "getRebateWay", "<hrId>{HR}</hrId>"},
    {"RewardService", "updateRebateWay", "<hrId>{HR}</hrId><rebateWay>1</rebateWay>", Kind::Write},

    // ---- resumes that can be updated ----
    {"UpdatableResumeService", "getUpdatableResumeCount", "<hrId>{HR}</hrId>"},
    {"UpdatableResumeService", "getUpdatableResume", "<hrId>{HR}</hrId>"},
    {"UpdatableResumeService", "updateResume", "<updatableResumeVos><ns12:id>{UPD}</ns12:id></updatableResumeVos>",
     Kind::Write, Others::NotFound},

    // ---- ability models ----
    {"VdManagerService", "getModelListByCompanyId", "<companyId>{CO}</companyId>", Kind::Read, Others::NotFound},

    // ---- outside sites: login ----
    {"WebLoginService", "getRelatedWebCheckCode", "<url>http://site.example.com/code?token=t-nobody</url>",
     Kind::Write, Others::NotFound},
    {"WebLoginService", "login", "<hrId>{HR}</hrId><type>1</type>", Kind::Write},

    // ---- work bench ----
    {"WorkBenchService", "findShareTalentPool", "<hrId>{HR}</hrId>", Kind::Read, Others::NotFound},
    {"WorkBenchService", "shareTalentPool", "<hrId>{HR}</hrId><canAccessIds></canAccessIds>", Kind::Write,
     Others::NotFound},
};
// clang-format on

// ---- requests ---------------------------------------------------------------

const char* const kEnv11 = "http://schemas.xmlsoap.org/soap/envelope/";
const char* const kEnv12 = "http://www.w3.org/2003/05/soap-envelope";

// The prefix of a service's request elements, where it is not ns1.
std::string elementPrefix(const std::string& service)
{
    return service == "VdManagerService" ? "ns2" : "ns1";
}

// Services whose request elements' children are unqualified.
bool unqualified(const std::string& service)
{
    return service == "AccountService";
}

std::string filled(std::string text, const std::map<std::string, std::string>& values)
{
    for (const auto& v : values) {
        const std::string key = "{" + v.first + "}";
        for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at))
            text.replace(at, key.size(), v.second);
    }
    return text;
}

// Who calls: the session it carries (empty: none) and the name in its header (empty: none).
struct Caller
{
    std::string session;
    std::string header;
    std::string device = {}; // the device mark cookie, when the caller holds one
    std::string key = {};    // the request's key (Idempotency-Key), when it carries one
};

struct Answer
{
    int status = 0; // HTTP status
    std::string text;
    // A one-way operation's acknowledgement is 202 without a body.
    bool fault() const { return (status != 200 && status != 202) || text.find(":Fault>") != std::string::npos; }
    std::string envelope() const
    {
        const std::size_t at = text.find("\r\n\r\n");
        return at == std::string::npos ? text : text.substr(at + 4);
    }
};

class Platform
{
public:
    Platform()
    {
        qk::standin::setLoginLockSeconds(300); // no failed login of another test counts
        qk::standin::setRequestAddress(0);
        m_ok = qk::standin::openDatabase(m_dir.filePath(QStringLiteral("trust.db")), &m_error) && addDemoRows();
        for (const auto& s : Registry::instance().services())
            if (!m_paths.count(s.second.name))
                m_paths[s.second.name] = s.first;
    }
    ~Platform() { qk::standin::closeDatabase(); }
    bool ok() const { return m_ok; }
    // The platform started again on its database, as a restart opens it.
    bool reopen()
    {
        qk::standin::closeDatabase();
        return qk::standin::openDatabase(m_dir.filePath(QStringLiteral("trust.db")), &m_error);
    }
    QString error() const { return m_error; }

    const ServiceInfo* service(const std::string& name) const
    {
        auto it = m_paths.find(name);
        if (it == m_paths.end())
            return nullptr;
        static std::map<std::string, ServiceInfo> all = Registry::instance().services();
        return &all.at(it->second);
    }
    std::vector<std::string> serviceNames() const
    {
        std::vector<std::string> out;
        for (const auto& p : m_paths)
            out.push_back(p.first);
        return out;
    }

    Answer call(const std::string& serviceName, const std::string& operation, const std::string& body,
                const Caller& caller) const
    {
        const ServiceInfo* service = this->service(serviceName);
        if (!service)
            return Answer{0, "no such service"};
        const qk::soap::BindingOptions options = qk::soap::defaultBindingOptions();
        const bool soap12 = service->description->soapVersion == 2;
        std::string envelope = std::string(
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"")
                               + (soap12 ? kEnv12 : kEnv11) + "\"";
        std::string elementUri;
        const std::string prefix = elementPrefix(serviceName);
        for (const ::Namespace* n = qk::soap::namespaceTable(*service->description, options.domain); n && n->id; ++n) {
            const std::string id = n->id;
            if (id == "SOAP-ENV" || id == "SOAP-ENC")
                continue;
            envelope += " xmlns:" + id + "=\"" + n->ns + "\"";
            if (id == prefix)
                elementUri = n->ns;
        }
        envelope += ">";
        if (!caller.header.empty())
            envelope += "<SOAP-ENV:Header><h:username xmlns:h=\"" + options.headerNamespace + "\">" + caller.header
                        + "</h:username></SOAP-ENV:Header>";
        envelope += "<SOAP-ENV:Body>";
        envelope += "<" + prefix + ":" + operation;
        if (!unqualified(serviceName))
            envelope += " xmlns=\"" + elementUri + "\"";
        envelope += ">" + body + "</" + prefix + ":" + operation + ">";
        envelope += "</SOAP-ENV:Body></SOAP-ENV:Envelope>";
        const std::string action = unqualified(serviceName) ? "" : "urn:" + operation;
        std::string request = "POST " + m_paths.at(serviceName) + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
        if (soap12)
            request += "Content-Type: application/soap+xml; charset=utf-8; action=\"" + action + "\"\r\n";
        else
            request += "Content-Type: text/xml; charset=utf-8\r\nSOAPAction: \"" + action + "\"\r\n";
        if (!caller.session.empty())
            request += std::string("Cookie: ") + qk::soap::kSessionCookie + "=" + caller.session + "\r\n";
        if (!caller.device.empty())
            request += std::string("Cookie: ") + qk::soap::kDeviceCookie + "=" + caller.device + "\r\n";
        if (!caller.key.empty())
            request += "Idempotency-Key: " + caller.key + "\r\n";
        request += "Content-Length: " + std::to_string(envelope.size()) + "\r\n\r\n" + envelope;
        Answer a;
        a.text = qk::standin::answerRequest("POST", m_paths.at(serviceName), request, options);
        if (a.text.rfind("HTTP/1.1 ", 0) == 0)
            a.status = std::atoi(a.text.c_str() + 9);
        return a;
    }

    // hr_demo's session on an outside site (cjol): bound to the site's
    // account, then logged in there with the check code the site asks for;
    // empty when that fails.
    std::string webSession(const Caller& asDemo) const
    {
        const std::string hr = kDemo.at("HR");
        const Answer bound = call("WebBindResumeService", "webBind",
                                  "<hrId>" + hr
                                      + "</hrId><type>1</type><user>demo_corp</user>"
                                        "<username>wangmin</username><password>Cjol#2024</password>",
                                  asDemo);
        const std::string login = "<hrId>" + hr + "</hrId><type>1</type>";
        call("WebLoginService", "login", login, asDemo); // asks for a check code
        QSqlQuery q(qk::standin::database());
        q.prepare(QStringLiteral("SELECT code FROM web_check_code WHERE hr_user_id = ? AND site_type = 1"));
        q.addBindValue(QString::fromStdString(hr));
        if (bound.fault() || !q.exec() || !q.next())
            return std::string();
        const Answer in = call("WebLoginService", "login",
                               login + "<checkcode>" + q.value(0).toString().toStdString() + "</checkcode>", asDemo);
        const std::size_t name = in.text.find(">JSESSIONID<");
        const std::size_t value = name == std::string::npos ? name : in.text.find("value>", name);
        if (value == std::string::npos)
            return std::string();
        const std::size_t from = value + 6;
        return in.text.substr(from, in.text.find('<', from) - from);
    }

    // The session a login of the account hands out.
    std::string login(const std::string& account, const std::string& password) const
    {
        const Answer a = call("AccountService", "loginUser",
                              "<username>" + account + "</username><password>" + password + "</password>", Caller());
        const std::string key = std::string("Set-Cookie: ") + qk::soap::kSessionCookie + "=";
        const std::size_t at = a.text.find(key);
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + key.size();
        return a.text.substr(from, a.text.find(';', from) - from);
    }

private:
    // Rows of hr_demo's that the seed shares with hr_chen have a private
    // twin here: a chat group of hr_demo alone, with a notice.
    bool addDemoRows()
    {
        QSqlQuery q(qk::standin::database());
        return q.exec(QStringLiteral("INSERT INTO chat_group (id, name, owner_account_id, create_time) VALUES "
                                     "('g-demo-only', '王敏的群', 'a0000000-0000-4000-8000-000000000001', "
                                     "'2024-05-01 10:00:00')"))
               && q.exec(QStringLiteral("INSERT INTO chat_group_member (group_id, account_id, is_admin, join_time) "
                                        "VALUES ('g-demo-only', 'a0000000-0000-4000-8000-000000000001', 1, "
                                        "'2024-05-01 10:00:00')"))
               && q.exec(QStringLiteral("INSERT INTO group_notice (id, group_id, account_id, content, rel_id, "
                                        "notice_time) VALUES ('gn-demo-only', 'g-demo-only', "
                                        "'a0000000-0000-4000-8000-000000000001', '内部通知', "
                                        "'p0000000-0000-4000-8000-000000000001', '2024-05-01 10:01:00')"));
    }

    QTemporaryDir m_dir;
    QString m_error;
    bool m_ok = false;
    std::map<std::string, std::string> m_paths; // service name -> one of its paths
};

std::string rowName(const Row& r)
{
    return std::string(r.service) + "." + r.operation;
}

// hr_demo's private data: what no other caller may get back.
std::vector<std::string> demoMarks()
{
    std::vector<std::string> marks;
    QSqlQuery q(qk::standin::database());
    q.exec(QStringLiteral("SELECT mobile_phone, email FROM resume WHERE owner_id = "
                          "'h0000000-0000-4000-8000-000000000001' AND mobile_phone <> ''"));
    while (q.next()) {
        marks.push_back(q.value(0).toString().toStdString());
        marks.push_back(q.value(1).toString().toStdString());
    }
    q.exec(QStringLiteral("SELECT id FROM talent_catalog WHERE owner_id = 'h0000000-0000-4000-8000-000000000001'"));
    while (q.next())
        marks.push_back(q.value(0).toString().toStdString());
    return marks;
}

// Whether an answer's body holds no text but "false" or 0.
bool holdsNothing(const Answer& a)
{
    std::string body = a.envelope();
    const std::size_t from = body.find("Body>");
    body = from == std::string::npos ? body : body.substr(from + 5);
    std::string text;
    bool inTag = false;
    for (char c : body) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag && !std::isspace(static_cast<unsigned char>(c)))
            text += c;
    }
    return text.empty() || text == "false" || text == "0";
}

// The first column of the first row of a statement of the test's own.
std::string scalarText(const std::string& sql)
{
    QSqlQuery q(qk::standin::database());
    return q.exec(QString::fromStdString(sql)) && q.next() ? q.value(0).toString().toStdString() : std::string();
}

std::string shown(const Answer& a)
{
    const std::size_t body = a.text.find("<SOAP-ENV:Body>");
    return a.text.substr(body == std::string::npos ? 0 : body, 600);
}

class StandinTrust : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(platform.ok()) << platform.error().toStdString(); }
    Platform platform;
};

// Every served operation has its row, and every row names one.
TEST_F(StandinTrust, EveryServedOperationHasARow)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    ASSERT_FALSE(demo.empty());
    std::set<std::string> rows;
    for (const Row& r : kRows) {
        EXPECT_TRUE(rows.insert(rowName(r)).second) << rowName(r) << ": two rows";
        EXPECT_TRUE(r.others != Others::Public || (r.why && *r.why)) << rowName(r) << ": public without a reason";
    }
    for (const std::string& name : platform.serviceNames()) {
        for (const std::string& op : platform.service(name)->operations) {
            const Answer a = platform.call(name, op, "", Caller{demo, "hr_demo"});
            const bool served = a.text.find(op + " is not implemented") == std::string::npos;
            if (served != (rows.count(name + "." + op) > 0))
                ADD_FAILURE() << name << "." << op
                              << (served ? " is served without a row" : " has a row but is not served");
        }
    }
    for (const auto& open : kOpenBeforeLogin)
        EXPECT_EQ(open.second, Registry::instance().openBeforeLogin(open.first)) << open.first;
    for (const std::string& name : platform.serviceNames())
        if (!kOpenBeforeLogin.count(name)) {
            EXPECT_TRUE(Registry::instance().openBeforeLogin(name).empty())
                << name << " has operations open before login";
        }
}

// Without a live session of the user it names, a request is refused: no
// session, a header alone, another user's session, a session the server
// never issued or one that has expired.
TEST_F(StandinTrust, WithoutTheCallersSessionEveryOperationIsRefused)
{
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(chen.empty());
    const std::string expiring = platform.login("hr_demo", "demo1234");
    ASSERT_FALSE(expiring.empty());
    const std::vector<std::pair<const char*, Caller>> callers = {
        {"no session", Caller{"", ""}},
        {"a header alone", Caller{"", "hr_demo"}},
        {"another user's session", Caller{chen, "hr_demo"}},
        {"a forged session", Caller{"0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef", "hr_demo"}},
    };
    for (const Row& r : kRows) {
        const auto open = kOpenBeforeLogin.find(r.service);
        if (open != kOpenBeforeLogin.end() && open->second.count(r.operation))
            continue;
        const std::string body = filled(r.body, kDemo);
        for (const auto& c : callers) {
            const Answer a = platform.call(r.service, r.operation, body, c.second);
            if (!a.fault() || a.text.find("Not logged in") == std::string::npos)
                ADD_FAILURE() << rowName(r) << " with " << c.first << ": " << shown(a);
        }
    }
    // A session unused for longer than the limit has ended.
    qk::standin::setSessionIdleSeconds(0);
    const Answer late = platform.call("SyncService", "queryCatalogs", filled("<hrId>{HR}</hrId>", kDemo),
                                      Caller{expiring, "hr_demo"});
    qk::standin::setSessionIdleSeconds(24 * 3600);
    EXPECT_TRUE(late.fault() && late.text.find("Not logged in") != std::string::npos) << shown(late);
    const Answer after = platform.call("SyncService", "queryCatalogs", filled("<hrId>{HR}</hrId>", kDemo),
                                       Caller{expiring, "hr_demo"});
    EXPECT_TRUE(after.fault()) << "an expired session stays ended";
}

std::string printedText(const Answer& a);

// hr_chen's session with hr_demo's ids and arguments: refused, or answered
// with nothing of hr_demo's; and what hr_demo sees afterwards is what it saw
// before. Then hr_demo's own requests are answered.
TEST_F(StandinTrust, AnotherRecruitersIdsAreRefusedAndOwnAreAnswered)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    const Caller asDemo{demo, "hr_demo"};
    const Caller asChen{chen, "hr_chen"};
    // hr_demo logged in on an outside site: its session there is one of its ids.
    std::map<std::string, std::string> values = kDemo;
    values["WEBCOOKIE"] = platform.webSession(asDemo);
    ASSERT_FALSE(values["WEBCOOKIE"].empty());

    // What hr_demo sees, twice: answers that differ by themselves (fresh
    // ids) are not compared; nor are the times of today in them, nor a
    // print document's own date (its text is).
    const QRegularExpression today(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                   + QStringLiteral("[ T0-9:.]*"));
    const QRegularExpression document(QStringLiteral("printDocument>[^<]*<"));
    const auto view = [&] {
        std::map<std::string, std::string> seen;
        for (const Row& r : kRows)
            if (r.kind == Kind::Read) {
                const Answer a = platform.call(r.service, r.operation, filled(r.body, values), asDemo);
                seen[rowName(r)] = QString::fromStdString(a.envelope())
                                       .replace(document, QStringLiteral("printDocument>")
                                                              + QString::fromStdString(printedText(a)) + u'<')
                                       .replace(today, QStringLiteral("(today)"))
                                       .toStdString();
            }
        return seen;
    };
    const auto first = view();
    const auto before = view();
    std::set<std::string> changing;
    for (const auto& v : before)
        if (first.at(v.first) != v.second)
            changing.insert(v.first);

    const std::vector<std::string> marks = demoMarks();
    ASSERT_FALSE(marks.empty());
    for (const Row& r : kRows) {
        const Answer a = platform.call(r.service, r.operation, filled(r.body, values), asChen);
        // A read whose answer to hr_demo is what hr_chen gets shows nothing:
        // its request would not tell a refusal from a wrong request.
        if (r.kind == Kind::Read && r.others != Others::Public && !a.fault()
            && before.at(rowName(r))
                   == QString::fromStdString(a.envelope()).replace(today, QStringLiteral("(today)")).toStdString())
            ADD_FAILURE() << rowName(r) << " answers hr_demo as it answers hr_chen: " << shown(a);
        if (r.others == Others::Public || a.fault())
            continue;
        if (r.others == Others::Refused) {
            ADD_FAILURE() << rowName(r) << " is not refused to hr_chen: " << shown(a);
            continue;
        }
        if (r.others == Others::Nothing) {
            if (!holdsNothing(a))
                ADD_FAILURE() << rowName(r) << " gives hr_chen something: " << shown(a);
            continue;
        }
        // Ids that the answer gives back as they were asked do not count.
        std::string echoed = a.envelope();
        for (const auto& v : values)
            for (std::size_t at = echoed.find(v.second); at != std::string::npos; at = echoed.find(v.second, at))
                echoed.replace(at, v.second.size(), kNobody.at(v.first));
        const Answer nothing = platform.call(r.service, r.operation, filled(r.body, kNobody), asChen);
        if (nothing.envelope() != echoed)
            ADD_FAILURE() << rowName(r) << " gives hr_chen more than for ids that name nothing: " << shown(a)
                          << "\n  against: " << shown(nothing);
        for (const std::string& mark : marks) {
            if (a.text.find(mark) != std::string::npos) {
                ADD_FAILURE() << rowName(r) << " gives hr_chen " << mark << ": " << shown(a);
                break;
            }
        }
    }

    const auto after = view();
    for (const auto& v : before)
        if (!changing.count(v.first) && v.second != after.at(v.first))
            ADD_FAILURE() << v.first << ": what hr_demo sees changed";

    for (const Row& r : kRows) {
        // A logout ends the session it carries: it gets one of its own.
        const bool ends = std::string(r.operation) == "logout";
        const Caller own = ends ? Caller{platform.login("hr_demo", "demo1234"), "hr_demo"} : asDemo;
        const Answer a = platform.call(r.service, r.operation, filled(r.body, values), own);
        if (a.fault())
            ADD_FAILURE() << rowName(r) << " refuses hr_demo: " << shown(a);
    }
}

// The platform's own resumes (no owner) are the same for every recruiter:
// neither a recruiter's import nor its synchronisation takes one over or
// rewrites it.
TEST_F(StandinTrust, ThePlatformsResumesStayThePlatforms)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    const Caller asDemo{demo, "hr_demo"};
    const Caller asChen{chen, "hr_chen"};
    const std::string platformResume = "r0000000-0000-4000-8000-000000000601";
    const std::string chenHr = "h0000000-0000-4000-8000-000000000002";
    const std::string chenCatalog = scalarText("SELECT id FROM talent_catalog WHERE owner_id = '" + chenHr
                                               + "' LIMIT 1");
    ASSERT_FALSE(chenCatalog.empty());
    const auto seen = [&] {
        return platform
            .call("SearchResumeService", "getResumeVoById",
                  "<hrId>h0000000-0000-4000-8000-000000000001</hrId><resId>" + platformResume + "</resId>", asDemo)
            .envelope();
    };
    const std::string before = seen();
    ASSERT_NE(std::string::npos, before.find("陈静")) << before;

    const Answer imported = platform.call("TalentpoolService", "saveResumeByImport",
                                          "<resumeVo><ns10:id>" + platformResume
                                              + "</ns10:id><ns10:resumeName>taken</ns10:resumeName>"
                                                "</resumeVo><hrId>"
                                              + chenHr + "</hrId><tcId>" + chenCatalog + "</tcId>",
                                          asChen);
    EXPECT_FALSE(imported.fault()) << shown(imported);
    EXPECT_NE(std::string::npos, imported.text.find("无权修改该简历")) << shown(imported);

    const Answer synced = platform.call(
        "SyncService", "updateResumes",
        "<hrId>" + chenHr + "</hrId><resumes><ns7:resumeVo><ns5:id>" + platformResume
            + "</ns5:id><ns5:resumeName>taken</ns5:resumeName></ns7:resumeVo><ns7:talentCatalogPoolVo>"
              "<ns4:id>q-chen-601</ns4:id><ns4:resId>"
            + platformResume + "</ns4:resId><ns4:tcId>" + chenCatalog
            + "</ns4:tcId></ns7:talentCatalogPoolVo></resumes>",
        asChen);
    EXPECT_NE(std::string::npos, synced.text.find("true")) << "the relation is kept: " << shown(synced);

    EXPECT_EQ(before, seen()) << "what another recruiter sees of the platform's resume changed";
    EXPECT_EQ("", scalarText("SELECT owner_id FROM resume WHERE id = '" + platformResume + "'"));
}

// ---- the resume rule ---------------------------------------------------------

// Every operation that takes a resume id, with the caller's own ids around
// it: {HR} the caller's HR user id, {ACC} its account, {CAT} a catalogue
// of its pool, {FAV} a favourites catalogue, {POS} a released position of
// its company, {FRIEND} a friend's account; {RES} the resume, {JS} its
// person (her chat account).
// clang-format off
const std::vector<Row> kResumeRows = {
    {"ApplicantResumeService", "setToARPositionCandidate", "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "setToPositionCandidate", "<relId>{POS}</relId><resIds>{RES}</resIds>"},
    {"ApplicantResumeService", "setToPushPositionCandidate", "<relId>{POS}</relId><resIds>{RES}</resIds>"},
    {"ApplicantResumeService", "transmitResumes", "<relId>{POS}</relId><resIds>{RES}</resIds><emails>x@example.com</emails>"},
    {"ApplicantResumeService", "transmitTheResumes",
     "<relId>{POS}</relId><resId>{RES}</resId><emails>x@example.com</emails><hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "sendTheInterviewInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:officeTime>2030-01-07 09:30</ns5:officeTime>"
     "<ns5:sendType>1</ns5:sendType></noticeVo><resId>{RES}</resId>"},
    {"ApplicantResumeService", "sendInterviewInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:officeTime>2030-01-07 09:30</ns5:officeTime>"
     "<ns5:sendType>1</ns5:sendType></noticeVo><resId>{RES}</resId>"},
    {"ApplicantResumeService", "sendInJobInform",
     "<hrId>{HR}</hrId><relId>{POS}</relId><noticeVo><ns5:officeTime>2030-01-07 09:30</ns5:officeTime>"
     "<ns5:sendType>1</ns5:sendType></noticeVo><resId>{RES}</resId>"},
    {"ApplicantResumeService", "setOtherInterviewInform", "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "sendNotice",
     "<hrId>{HR}</hrId><resId>{RES}</resId><sendType>1</sendType><title>t</title><content>c</content>"},
    {"ApplicantResumeService", "setRecruitStatus",
     "<hrId>{HR}</hrId><relId>{POS}</relId><resId>{RES}</resId><recruitStatus>10</recruitStatus>"},
    {"ApplicantResumeService", "updateBackRecruitStatus", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "saveToTalentPool", "<hrId>{HR}</hrId><resId>{RES}</resId><catalogId>{CAT}</catalogId>"},
    {"ApplicantResumeService", "getPositionResume", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "findResumeStatus", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "getApplicantLog", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "deleteApplicantResume", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"ApplicantResumeService", "deletePositionCandidate", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"TalentpoolService", "saveToTalentPool", "<hrId>{HR}</hrId><resIds>{RES}</resIds><catalogId>{CAT}</catalogId>"},
    {"TalentpoolService", "findTalentPoolResume", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"TalentpoolService", "moveResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds><targetCatalogId>{CAT}</targetCatalogId>"},
    {"TalentpoolService", "saveResumeByImport",
     "<resumeVo><ns10:id>{RES}</ns10:id><ns10:resumeName>taken</ns10:resumeName></resumeVo><hrId>{HR}</hrId>"
     "<tcId>{CAT}</tcId>"},
    {"TalentpoolService", "saveCommentResume",
     "<commentResumeVo><ns16:content>taken</ns16:content><ns16:hrId>{HR}</ns16:hrId><ns16:resId>{RES}</ns16:resId>"
     "</commentResumeVo>"},
    {"TalentpoolService", "getCommentResume", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"TalentpoolService", "saveInauguralRecord",
     "<inauguralRecordVo><ns4:hrId>{HR}</ns4:hrId><ns4:resId>{RES}</ns4:resId><ns4:isLocked>1</ns4:isLocked>"
     "<ns4:lockEndDate>2099-01-01</ns4:lockEndDate></inauguralRecordVo>"},
    {"TalentpoolService", "updateIsLocked",
     "<inauguralRecordVo><ns4:hrId>{HR}</ns4:hrId><ns4:resId>{RES}</ns4:resId><ns4:isLocked>1</ns4:isLocked>"
     "</inauguralRecordVo>"},
    {"TalentpoolService", "queryInauguralRecord", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"TalentpoolService", "queryInauguralHistoryRecordVo", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"TalentpoolService", "deleteResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds>"},
    // A deleted relation, under an id of its own, is a relation too.
    {"SyncService", "updateResumes",
     "<hrId>{HR}</hrId><resumes><ns7:talentCatalogPoolVo><ns4:delFlag>D</ns4:delFlag><ns4:id>qd-{RES}</ns4:id>"
     "<ns4:resId>{RES}</ns4:resId><ns4:tcId>{CAT}</ns4:tcId></ns7:talentCatalogPoolVo></resumes>"},
    {"SyncService", "updateResumes",
     "<hrId>{HR}</hrId><resumes><ns7:talentCatalogPoolVo><ns4:id>q-{RES}</ns4:id><ns4:resId>{RES}</ns4:resId>"
     "<ns4:tcId>{CAT}</ns4:tcId></ns7:talentCatalogPoolVo></resumes>"},
    {"SyncService", "queryResumeById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"FavoritesService", "saveToFavoritesFolder", "<hrId>{HR}</hrId><resIds>{RES}</resIds><catalogId>{FAV}</catalogId>"},
    {"FavoritesService", "moveResumes", "<hrId>{HR}</hrId><resumeNos>{RES}</resumeNos><catalogId>{FAV}</catalogId>"},
    {"SearchResumeService", "getResumeVoById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"ShareResumeService", "shareAccountResumes", "<resIds>{RES}</resIds><accountIds>{FRIEND}</accountIds><hrId>{HR}</hrId>"},
    {"ShareResumeService", "shareResumesToFriend",
     "<hrId>{HR}</hrId><friendAccountId>{FRIEND}</friendAccountId><positionResumeIds>{POS}:{RES}</positionResumeIds>"},
    {"ShareResumeService", "shareSendResume", "<resId>{RES}</resId><accountId>{FRIEND}</accountId><hrId>{HR}</hrId>"},
    {"ShareResumeService", "shareResumes", "<hrId>{HR}</hrId><resIds>{RES}</resIds>"},
    {"CommentService", "saveCommentResume",
     "<commentResumeVo><ns5:content>taken</ns5:content><ns5:hrId>{HR}</ns5:hrId><ns5:resId>{RES}</ns5:resId>"
     "</commentResumeVo>"},
    {"CommentService", "getCommentResume", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"CommentService", "getCommentArray", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"InterviewMessageService", "getInterviewMessage", "<resId>{RES}</resId><hrId>{HR}</hrId>"},
    {"PrintService", "getPrintDocument", "<resIds>{RES}</resIds>"},
    {"PushPositionsService", "pushPosition",
     "<positionVo><ns12:id>{POS}</ns12:id></positionVo><resIds>{RES}</resIds><sendType>1</sendType>"},
    {"PushPositionsService", "deletePushResume", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"UserInfoService", "checkCredits", "<hrId>{HR}</hrId><resIds>{RES}</resIds>"},
    {"UserInfoService", "exchangeShareResumes",
     "<excangeResumeParameterVo><ns4:hrId>{HR}</ns4:hrId><ns4:resId>{RES}</ns4:resId><ns4:tcId>{CAT}</ns4:tcId>"
     "</excangeResumeParameterVo>"},
};

// What shows a caller the person of a resume: her card, her name on it
// (her account name is her mobile).
const std::vector<Row> kPersonViews = {
    {"ChatService", "findFriendInfoById", "<friendId>{JS}</friendId><accountId>{ACC}</accountId>"},
};

// What shows a caller the resumes it holds, wherever it put them.
const std::vector<Row> kHolderViews = {
    {"TalentpoolService", "getAllTalentCatalogResumesWithPage", "<hrId>{HR}</hrId>"},
    {"TalentpoolService", "getTalentCatalogResumesWithPage", "<hrId>{HR}</hrId><catalogId>{CAT}</catalogId><flag>true</flag>"},
    {"SyncService", "queryResumeById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"SyncService", "queryHrResumeByTprIds", "<tprIds>q-{RES}</tprIds><hrId>{HR}</hrId>"},
    {"ApplicantResumeService", "searchCandidateResumes", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "searchPositionResumes", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "getPositionCandicateFile", "<posId>{POS}</posId>"},
    {"ApplicantResumeService", "getPositionResume", "<relId>{POS}</relId><resId>{RES}</resId>"},
    {"PushPositionsService", "getPushPositionResumes", "<posId>{POS}</posId>"},
    {"FavoritesService", "searchFavoritesResumes", "<hrId>{HR}</hrId>"},
    {"SearchResumeService", "searchSystemResume", "<condition><ns10:hrId>{HR}</ns10:hrId></condition>"},
    {"SearchResumeService", "getResumeVoById", "<hrId>{HR}</hrId><resId>{RES}</resId>"},
    {"PrintService", "getPrintDocument", "<resIds>{RES}</resIds>"},
};
// clang-format on

// The mobile numbers, e-mail addresses, identity numbers and street
// addresses of resumes (an address also as a print shows it: markup as
// text, no blanks).
std::vector<std::string> contactsOf(const std::vector<std::string>& resumes)
{
    std::vector<std::string> marks;
    for (const std::string& id : resumes) {
        for (const char* column : {"mobile_phone", "email"}) {
            const std::string v = scalarText(std::string("SELECT ") + column + " FROM resume WHERE id = '" + id + "'");
            if (!v.empty())
                marks.push_back(v);
        }
        const std::string xml = scalarText("SELECT vo_xml FROM resume WHERE id = '" + id + "'");
        const std::size_t at = xml.find("<certNo>");
        if (at != std::string::npos)
            marks.push_back(xml.substr(at + 8, xml.find('<', at + 8) - at - 8));
        const std::size_t street = xml.find("<address>");
        if (street != std::string::npos) {
            const std::string address = xml.substr(street + 9, xml.find('<', street + 9) - street - 9);
            marks.push_back(address);
            QString printed = QString::fromStdString(address);
            printed.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .remove(QRegularExpression(QStringLiteral("\\s+")));
            marks.push_back(printed.toStdString());
        }
    }
    return marks;
}

// A print document is a PDF in base64; its text is searched as a reader
// gets it (pdftotext), blanks and line breaks taken out.
std::string printedText(const Answer& a)
{
    const std::size_t from = a.text.find("printDocument>");
    if (from == std::string::npos)
        return std::string();
    const std::size_t start = from + 14;
    const QByteArray b64 = QByteArray::fromStdString(a.text.substr(start, a.text.find('<', start) - start));
    const QByteArray pdf = QByteArray::fromBase64(b64);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("print.pdf")));
    if (pdf.isEmpty() || !dir.isValid() || !file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size())
        return std::string();
    file.close();
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file.fileName(), QStringLiteral("-")});
    reader.waitForFinished(60000);
    QString text = QString::fromUtf8(reader.readAllStandardOutput());
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text.toStdString();
}

// Whether an answer or its print document shows one of the marks; the mark found.
std::string shownMark(const Answer& a, const std::vector<std::string>& marks)
{
    const std::string printed = printedText(a);
    for (const std::string& m : marks) {
        if (a.text.find(m) != std::string::npos || printed.find(m) != std::string::npos)
            return m;
    }
    return std::string();
}

// hr_chen with hr_demo's private resumes, and a newly registered account
// with the platform's: every operation that takes a resume id refuses, or
// answers without the contacts (hr_chen without even the names of hr_demo's
// private ones); nothing, not even a deleted relation, attaches another recruiter's
// private resume to hr_chen; and no view of what either holds afterwards
// shows a contact it did not exchange.
// Every write tried again with the key of its first try (whose answer its
// caller never got) is answered as the first was and does nothing again;
// the same body under a new key is a write of its own, and a key names a
// write of its caller only.
TEST_F(StandinTrust, AWriteTriedAgainWithItsKeyIsDoneOnce)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    int tried = 0;
    for (const Row& r : kRows) {
        const auto open = kOpenBeforeLogin.find(r.service);
        if (r.kind != Kind::Write || std::string(r.operation) == "logout"
            || (open != kOpenBeforeLogin.end() && open->second.count(r.operation)))
            continue;
        const Caller asDemo{demo, "hr_demo", "", "k-" + rowName(r)};
        const std::string body = filled(r.body, kDemo);
        const quint64 before = qk::standin::writingRequests();
        const Answer first = platform.call(r.service, r.operation, body, asDemo);
        if (qk::standin::writingRequests() == before)
            continue; // it changed nothing: nothing to do twice
        ++tried;
        const quint64 written = qk::standin::writingRequests();
        const Answer again = platform.call(r.service, r.operation, body, asDemo);
        EXPECT_EQ(written, qk::standin::writingRequests()) << rowName(r) << " wrote again";
        EXPECT_EQ(first.status, again.status) << rowName(r);
        EXPECT_EQ(first.envelope(), again.envelope()) << rowName(r);
    }
    EXPECT_GT(tried, 20) << "the writes of the table wrote";

    const auto create = [&](const Caller& caller, const std::string& name) {
        const Answer a = platform.call("TalentpoolService", "createTalentCatalog",
                                       "<talentCatalogVo><ns16:catalogName>" + name + "</ns16:catalogName><ns16:hrId>"
                                           + kDemo.at("HR") + "</ns16:hrId></talentCatalogVo>",
                                       caller);
        return !a.fault() && a.text.find(">true<") != std::string::npos;
    };
    const auto named = [](const std::string& name) {
        return scalarText("SELECT count(*) FROM talent_catalog WHERE name = '" + name + "'");
    };
    const Caller once{demo, "hr_demo", "", "k-once"};
    EXPECT_TRUE(create(once, "一次"));
    EXPECT_TRUE(create(once, "一次")) << "tried again with its key: the first answer";
    EXPECT_EQ("1", named("一次"));
    EXPECT_TRUE(create(Caller{demo, "hr_demo", "", "k-twice"}, "一次"));
    EXPECT_EQ("2", named("一次")) << "a new key is a write of its own";
    EXPECT_TRUE(create(once, "另一个"));
    EXPECT_EQ("1", named("另一个")) << "another body under a used key is a write of its own";
    // hr_chen with hr_demo's key and request: his own request, refused.
    EXPECT_FALSE(create(Caller{chen, "hr_chen", "", "k-twice"}, "一次")) << "a key names its caller's write only";
    EXPECT_EQ("2", named("一次"));
}

TEST_F(StandinTrust, EveryOperationThatTakesAResumeFollowsTheResumeRule)
{
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(chen.empty());
    const Answer registered = platform.call(
        "AccountService", "registerUser",
        "<userVo><accountName>outsider</accountName><password>out12345</password></userVo>", Caller());
    ASSERT_NE(std::string::npos, registered.text.find("<errorNumber>0</errorNumber>")) << shown(registered);
    const std::string outsider = platform.login("outsider", "out12345");
    ASSERT_FALSE(outsider.empty());

    struct Case
    {
        const char* who;
        Caller caller;
        std::map<std::string, std::string> ids;
        std::vector<std::string> resumes;
        bool unusable; // the caller may not even see the resumes' names
    };
    const std::string chenHr = "h0000000-0000-4000-8000-000000000002";
    const std::string outsiderHr = scalarText("SELECT hr_user_id FROM account WHERE account_name = 'outsider'");
    for (const std::string& hr : {chenHr, outsiderHr}) {
        const std::string name = hr == chenHr ? "hr_chen" : "outsider";
        const Caller c{hr == chenHr ? chen : outsider, name};
        platform.call("TalentpoolService", "createTalentCatalog",
                      "<talentCatalogVo><ns16:catalogName>收来的</ns16:catalogName><ns16:hrId>" + hr
                          + "</ns16:hrId></talentCatalogVo>",
                      c);
        platform.call("FavoritesService", "createFavoritesCatalog",
                      "<favoritesCatalogVo><ns8:catalogName>收来的</ns8:catalogName><ns8:hrId>" + hr
                          + "</ns8:hrId></favoritesCatalogVo>",
                      c);
    }
    const auto own = [](const std::string& hr) {
        return std::map<std::string, std::string>{
            {"HR", hr},
            {"ACC", scalarText("SELECT id FROM account WHERE hr_user_id = '" + hr + "'")},
            {"CAT", scalarText("SELECT id FROM talent_catalog WHERE owner_id = '" + hr + "' AND name = '收来的'")},
            {"FAV", scalarText("SELECT id FROM favorites_catalog WHERE hr_id = '" + hr + "' AND name = '收来的'")},
            {"POS", scalarText("SELECT p.id FROM position p JOIN account a ON a.company_id = p.company_id "
                               "WHERE a.hr_user_id = '"
                               + hr + "' AND p.state = '1' ORDER BY p.id LIMIT 1")},
            {"FRIEND", "a0000000-0000-4000-8000-000000000001"},
        };
    };
    const std::vector<Case> cases = {
        // 赵敏 applied to hr_demo's position; 钱磊 is in hr_demo's pool only.
        {"hr_chen with hr_demo's private resumes",
         Caller{chen, "hr_chen"},
         own(chenHr),
         {"r5000000-0000-4000-8000-000000000001", "r5000000-0000-4000-8000-000000000002"},
         true},
        // The platform's 冯雪 and 孙磊, found by the resume search.
        {"a new account with the platform's resumes",
         Caller{outsider, "outsider"},
         own(outsiderHr),
         {"r0000000-0000-4000-8000-000000000607", "r0000000-0000-4000-8000-000000000602"},
         false},
    };
    ASSERT_FALSE(cases[0].ids.at("CAT").empty());
    ASSERT_FALSE(cases[0].ids.at("FAV").empty());
    ASSERT_FALSE(cases[0].ids.at("POS").empty());
    ASSERT_FALSE(cases[1].ids.at("CAT").empty());

    for (const Case& c : cases) {
        std::vector<std::string> contacts = contactsOf(c.resumes);
        ASSERT_GE(contacts.size(), c.resumes.size() * 2) << c.who;
        for (const std::string& resume : c.resumes)
            contacts.push_back(scalarText("SELECT a.account_name FROM account a JOIN resume r ON r.js_id = a.id "
                                          "WHERE r.id = '"
                                          + resume + "'"));
        std::vector<std::string> marks = contacts;
        for (const std::string& resume : c.resumes)
            if (c.unusable)
                marks.push_back(scalarText("SELECT name FROM resume WHERE id = '" + resume + "'"));
        for (const std::string& resume : c.resumes) {
            std::map<std::string, std::string> values = c.ids;
            values["RES"] = resume;
            values["JS"] = scalarText("SELECT js_id FROM resume WHERE id = '" + resume + "'");
            ASSERT_FALSE(scalarText("SELECT account_name FROM account WHERE id = '" + values["JS"] + "'").empty());
            for (const Row& r : kResumeRows) {
                const Answer a = platform.call(r.service, r.operation, filled(r.body, values), c.caller);
                ASSERT_NE(std::string::npos, a.text.find("HTTP/1.1 ")) << rowName(r);
                EXPECT_TRUE(a.text.find("is not implemented") == std::string::npos) << rowName(r);
                const std::string mark = shownMark(a, marks);
                if (!mark.empty())
                    ADD_FAILURE() << c.who << ": " << rowName(r) << " shows " << mark << ": " << shown(a);
            }
            for (const Row& r : kPersonViews) {
                const Answer a = platform.call(r.service, r.operation, filled(r.body, values), c.caller);
                EXPECT_NE(std::string::npos, a.text.find("<ns5:accountId>" + values["JS"])) << shown(a);
                const std::string mark = shownMark(a, contacts);
                if (!mark.empty())
                    ADD_FAILURE() << c.who << ": " << rowName(r) << " shows " << mark << ": " << shown(a);
            }
            for (const Row& r : kHolderViews) {
                const Answer a = platform.call(r.service, r.operation, filled(r.body, values), c.caller);
                const std::string mark = shownMark(a, marks);
                if (!mark.empty())
                    ADD_FAILURE() << c.who << ": " << rowName(r) << " shows " << mark << " afterwards: " << shown(a);
            }
        }
    }

    // Nothing of hr_chen's holds hr_demo's private resumes.
    const std::string privateIds = "('r5000000-0000-4000-8000-000000000001', 'r5000000-0000-4000-8000-000000000002')";
    const std::string chenCompany = "c0000000-0000-4000-8000-000000000801";
    const std::vector<std::pair<const char*, std::string>> holders = {
        {"a catalogue", "SELECT count(*) FROM catalog_resume WHERE owner_id = '" + chenHr
                            + "' AND del_flag = '0'"
                              " AND resume_id IN "
                            + privateIds},
        {"a pool relation, live or deleted",
         "SELECT count(*) FROM talent_pool_relation WHERE owner_id = '" + chenHr + "' AND resume_id IN " + privateIds},
        {"a position", "SELECT count(*) FROM applicant a JOIN position p ON p.id = a.position_id WHERE p.company_id = '"
                           + chenCompany + "' AND a.resume_id IN " + privateIds},
        {"a push", "SELECT count(*) FROM position_push x JOIN position p ON p.id = x.position_id WHERE p.company_id = '"
                       + chenCompany + "' AND x.resume_id IN " + privateIds},
        {"a favourite",
         "SELECT count(*) FROM favorites_resume WHERE hr_id = '" + chenHr + "' AND resume_id IN " + privateIds},
        {"a forward", "SELECT count(*) FROM applicant_forward WHERE resume_id IN " + privateIds},
        {"a notice",
         "SELECT count(*) FROM applicant_notice WHERE hr_id = '" + chenHr + "' AND resume_id IN " + privateIds},
        {"an evaluation",
         "SELECT count(*) FROM resume_comment WHERE hr_id = '" + chenHr + "' AND resume_id IN " + privateIds},
        {"an entry record",
         "SELECT count(*) FROM inaugural_record WHERE hr_id = '" + chenHr + "' AND res_id IN " + privateIds},
        {"a share", "SELECT count(*) FROM share_message_resume x JOIN share_message s ON s.id = x.msg_id "
                    "WHERE s.send_hr_id = '"
                        + chenHr + "' AND x.resume_id IN " + privateIds},
        {"an exchange",
         "SELECT count(*) FROM resume_exchange WHERE hr_id = '" + chenHr + "' AND resume_id IN " + privateIds},
    };
    for (const auto& h : holders)
        EXPECT_EQ("0", scalarText(h.second)) << "hr_demo's private resume is in " << h.first << " of hr_chen's";

    // The new account did take the platform's resumes into its pool: its
    // views above showed them, without their contacts.
    EXPECT_EQ("2", scalarText("SELECT count(*) FROM catalog_resume WHERE owner_id = '" + outsiderHr
                              + "' AND del_flag = '0'"));
    const Answer pool = platform.call("TalentpoolService", "getAllTalentCatalogResumesWithPage",
                                      "<hrId>" + outsiderHr + "</hrId>", Caller{outsider, "outsider"});
    EXPECT_NE(std::string::npos, pool.text.find("冯雪")) << shown(pool);
}

// A person's contacts on her or his card, and on a newer resume of a
// person in the pool: a job seeker's (her account name is her mobile) only
// under the resume rule, a recruiter's mobile and e-mail only to himself,
// his friends and his colleagues. The names stay on every card.
TEST_F(StandinTrust, CardsAndNewerResumesShowContactsOnlyToThoseWhoMaySeeThem)
{
    for (const char* name : {"stranger", "colleague"}) {
        const Answer registered = platform.call("AccountService", "registerUser",
                                                std::string("<userVo><accountName>") + name
                                                    + "</accountName><password>pass12345</password></userVo>",
                                                Caller());
        ASSERT_NE(std::string::npos, registered.text.find("<errorNumber>0</errorNumber>")) << shown(registered);
    }
    ASSERT_TRUE(QSqlQuery(qk::standin::database())
                    .exec(QStringLiteral("UPDATE account SET company_id = 'c0000000-0000-4000-8000-000000000001' "
                                         "WHERE account_name = 'colleague'")));
    struct Who
    {
        std::string name, password;
    };
    std::map<std::string, Caller> as;
    std::map<std::string, std::string> account;
    for (const Who& w : {Who{"hr_demo", "demo1234"}, Who{"hr_chen", "chen1234"}, Who{"stranger", "pass12345"},
                         Who{"colleague", "pass12345"}}) {
        as[w.name] = Caller{platform.login(w.name, w.password), w.name};
        ASSERT_FALSE(as[w.name].session.empty()) << w.name;
        account[w.name] = scalarText("SELECT id FROM account WHERE account_name = '" + w.name + "'");
    }
    const auto card = [&](const std::string& who, const std::string& of) {
        return platform.call("ChatService", "findFriendInfoById",
                             "<friendId>" + of + "</friendId><accountId>" + account.at(who) + "</accountId>",
                             as.at(who));
    };
    // 张伟, a resume of hr_demo's own (his pool), and hr_demo himself.
    const std::string zhang = "j0000000-0000-4000-8000-000000000001";
    struct Case
    {
        const char* who;
        std::string of;
        bool sees;
        std::vector<std::string> contacts;
        const char* name;
    };
    const std::vector<std::string> demoContacts = {"13800000001", "hr_demo@company.example.com"};
    const std::vector<Case> cases = {
        {"hr_demo", zhang, true, {"13900000001"}, "张伟"},
        {"hr_chen", zhang, false, {"13900000001"}, "张伟"},
        {"stranger", zhang, false, {"13900000001"}, "张伟"},
        {"hr_demo", account.at("hr_demo"), true, demoContacts, "王敏"},
        {"hr_chen", account.at("hr_demo"), true, demoContacts, "王敏"}, // a friend
        {"colleague", account.at("hr_demo"), true, demoContacts, "王敏"},
        {"stranger", account.at("hr_demo"), false, demoContacts, "王敏"},
    };
    for (const Case& c : cases) {
        const Answer a = card(c.who, c.of);
        ASSERT_FALSE(a.fault()) << c.who << ": " << shown(a);
        EXPECT_NE(std::string::npos, a.text.find(c.name)) << c.who << ": " << shown(a);
        for (const std::string& contact : c.contacts)
            EXPECT_EQ(c.sees, a.text.find(contact) != std::string::npos)
                << c.who << " with the card of " << c.of << ", " << contact << ": " << shown(a);
    }
    // The directory of recruiters shows a stranger no contact either.
    const Answer found = platform.call("ChatService", "findUserVoByName", "<name>hr_demo</name>", as.at("stranger"));
    EXPECT_NE(std::string::npos, found.text.find("hr_demo")) << shown(found);
    for (const std::string& contact : demoContacts)
        EXPECT_EQ(std::string::npos, found.text.find(contact)) << shown(found);

    // 张伟's newer resume (his own, never exchanged by hr_demo) beside the
    // one of hr_demo's pool.
    const Answer pairs = platform.call("UpdatableResumeService", "getUpdatableResume",
                                       filled("<hrId>{HR}</hrId>", kDemo), as.at("hr_demo"));
    ASSERT_NE(std::string::npos, pairs.text.find("张伟的简历（2024版）")) << shown(pairs);
    EXPECT_NE(std::string::npos, pairs.text.find("13900000001")) << "his own resume's: " << shown(pairs);
    // (Their e-mail addresses are those of hr_demo's own resumes.)
    for (const char* contact : {"13900000011", "13900000012"})
        EXPECT_EQ(std::string::npos, pairs.text.find(contact)) << contact << ": " << shown(pairs);
}

// A friendship, and with it the friend's positions, comes only from a
// waiting request of the other side: not on one side's word, not from
// one's own request, and once only.
TEST_F(StandinTrust, AFriendshipNeedsTheOtherSidesRequest)
{
    const Answer registered = platform.call(
        "AccountService", "registerUser",
        "<userVo><accountName>stranger</accountName><password>pass12345</password></userVo>", Caller());
    ASSERT_NE(std::string::npos, registered.text.find("<errorNumber>0</errorNumber>")) << shown(registered);
    const Caller asStranger{platform.login("stranger", "pass12345"), "stranger"};
    const Caller asDemo{platform.login("hr_demo", "demo1234"), "hr_demo"};
    ASSERT_FALSE(asStranger.session.empty());
    ASSERT_FALSE(asDemo.session.empty());
    const std::string stranger = scalarText("SELECT id FROM account WHERE account_name = 'stranger'");
    const std::string strangerHr = scalarText("SELECT hr_user_id FROM account WHERE account_name = 'stranger'");
    const std::string demo = kDemo.at("ACC");
    const auto befriend = [&](const Caller& as, const std::string& self, const std::string& other) {
        return platform
                   .call("ChatService", "saveFriendRelationShip",
                         "<accId>" + self + "</accId><friendAccId>" + other + "</friendAccId>", as)
                   .text.find("return>true</")
               != std::string::npos;
    };
    const auto friends = [&] {
        return scalarText("SELECT count(*) FROM friend WHERE del_flag = '0' AND ((account_id = '" + stranger
                          + "' AND friend_account_id = '" + demo + "') OR (account_id = '" + demo
                          + "' AND friend_account_id = '" + stranger + "'))");
    };
    const auto positions = [&] {
        return platform.call("ShareResumeService", "getFriendsPositionVoBy",
                             "<hrId>" + strangerHr + "</hrId><friendId>" + demo + "</friendId>", asStranger);
    };

    EXPECT_FALSE(befriend(asStranger, stranger, demo)) << "without a request";
    EXPECT_EQ("0", friends());
    EXPECT_EQ(std::string::npos, positions().text.find("C++开发工程师")) << shown(positions());

    // The stranger's own request is hr_demo's to accept, not his.
    const Answer asked = platform.call("ChatService", "sendAddFriendNotice",
                                       "<accId>" + stranger + "</accId><friendId>" + demo + "</friendId>", asStranger);
    ASSERT_NE(std::string::npos, asked.text.find("return>true</")) << shown(asked);
    EXPECT_FALSE(befriend(asStranger, stranger, demo)) << "from his own request";
    EXPECT_EQ("0", friends());
    EXPECT_TRUE(befriend(asDemo, demo, stranger));
    EXPECT_EQ("2", friends());
    EXPECT_NE(std::string::npos, positions().text.find("C++开发工程师")) << shown(positions());

    // Once ended, the old request makes no friendship again.
    platform.call("ChatService", "deleteFriend",
                  "<accId>" + demo + "</accId><friendAccId>" + stranger + "</friendAccId>", asDemo);
    EXPECT_EQ("0", friends());
    EXPECT_FALSE(befriend(asDemo, demo, stranger));
    EXPECT_FALSE(befriend(asStranger, stranger, demo));
    EXPECT_EQ("0", friends());
}

// hr_demo shares 赵敏, whom he took to an interview for his C++ position,
// with his friend hr_chen, who saves her to his own pool and makes her a
// candidate of his own position: hr_chen's pool row, its recruitment
// record and his position's history show none of hr_demo's stages,
// positions or steps.
TEST_F(StandinTrust, ASharedResumeBringsNoneOfTheSharersRecruitment)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    const Caller asDemo{demo, "hr_demo"}, asChen{chen, "hr_chen"};
    const std::string zhao = "r5000000-0000-4000-8000-000000000001";
    const std::string chenHr = "h0000000-0000-4000-8000-000000000002";
    const std::string chenPosition = "p0000000-0000-4000-8000-000000000801";
    const std::string demoPosition = scalarText("SELECT name FROM position WHERE id = '" + kDemo.at("POS") + "'");
    ASSERT_FALSE(demoPosition.empty());
    // hr_demo's own history of her, to tell it apart.
    const Answer demoLog = platform.call("ApplicantResumeService", "getApplicantLog",
                                         filled("<relId>{POS}</relId><resId>" + zhao + "</resId>", kDemo), asDemo);
    ASSERT_NE(std::string::npos, demoLog.text.find("applicantStatus")) << shown(demoLog);

    const Answer shared = platform.call("ShareResumeService", "shareAccountResumes",
                                        "<resIds>" + zhao
                                            + "</resIds><accountIds>a0000000-0000-4000-8000-000000000002"
                                              "</accountIds><hrId>"
                                            + kDemo.at("HR") + "</hrId>",
                                        asDemo);
    ASSERT_FALSE(shared.fault()) << shown(shared);
    const std::string chenCatalog = "k5000000-0000-4000-8000-000000000020";
    const Answer saved = platform.call(
        "TalentpoolService", "saveToTalentPool",
        "<hrId>" + chenHr + "</hrId><resIds>" + zhao + "</resIds><catalogId>" + chenCatalog + "</catalogId>", asChen);
    ASSERT_FALSE(saved.fault()) << shown(saved);
    const std::string relation = scalarText("SELECT id FROM talent_pool_relation WHERE owner_id = '" + chenHr
                                            + "' AND resume_id = '" + zhao + "' AND del_flag = '0'");
    ASSERT_FALSE(relation.empty());

    const Answer row = platform.call("SyncService", "queryHrResumeByTprIds",
                                     "<tprIds>" + relation + "</tprIds><hrId>" + chenHr + "</hrId>", asChen);
    ASSERT_NE(std::string::npos, row.text.find("赵敏")) << shown(row);
    EXPECT_EQ(std::string::npos, row.text.find("recruitmentStatus")) << shown(row);
    EXPECT_EQ(std::string::npos, row.text.find("positionName")) << shown(row);
    const Answer record = platform.call("TalentpoolService", "findApplicantLogByTprId",
                                        "<tprId>" + relation + "</tprId>", asChen);
    EXPECT_FALSE(record.fault()) << shown(record);
    EXPECT_TRUE(holdsNothing(record)) << shown(record);

    const Answer candidate = platform.call("ApplicantResumeService", "setToPositionCandidate",
                                           "<relId>" + chenPosition + "</relId><resIds>" + zhao + "</resIds>", asChen);
    ASSERT_NE(std::string::npos, candidate.text.find("true")) << shown(candidate);
    const Answer history = platform.call("ApplicantResumeService", "getApplicantLog",
                                         "<relId>" + chenPosition + "</relId><resId>" + zhao + "</resId>", asChen);
    ASSERT_NE(std::string::npos, history.text.find("applicantStatus")) << shown(history);
    EXPECT_EQ(std::string::npos, history.text.find(demoPosition)) << shown(history);
    // His own steps are his record.
    const Answer own = platform.call("TalentpoolService", "findApplicantLogByTprId", "<tprId>" + relation + "</tprId>",
                                     asChen);
    EXPECT_NE(std::string::npos, own.text.find("applicantStatus")) << shown(own);
    EXPECT_EQ(std::string::npos, own.text.find(demoPosition)) << shown(own);
}

// A friend sees a recruiter's released positions only: one saved, paused
// or ended is its company's, neither shown by its id nor taken as the
// position of a share (whose records would show it to the sharer).
TEST_F(StandinTrust, AFriendSeesOnlyTheReleasedPositionsOfAFriend)
{
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(chen.empty());
    const Caller asChen{chen, "hr_chen"};
    const std::string chenHr = "h0000000-0000-4000-8000-000000000002";
    // 姜雯, a resume of hr_chen's own pool that he may share.
    const std::string resume = "r5000000-0000-4000-8000-000000000031";
    const struct
    {
        const char* position;
        const char* state;
        bool open;
    } cases[] = {
        {"p0000000-0000-4000-8000-000000000001", "released", true},
        {"p0000000-0000-4000-8000-000000000002", "saved", false},
        {"p0000000-0000-4000-8000-000000000608", "paused", false},
        {"p0000000-0000-4000-8000-000000000610", "ended", false},
    };
    // A share of the resume with hr_demo for the position: whether it was made.
    const auto share = [&](const std::string& position) {
        const std::string before = scalarText("SELECT count(*) FROM share_message WHERE send_hr_id = '" + chenHr + "'");
        const Answer a = platform.call("ShareResumeService", "shareAccountResumes",
                                       "<resIds>" + resume
                                           + "</resIds><accountIds>a0000000-0000-4000-8000-000000000001</accountIds>"
                                             "<hrId>"
                                           + chenHr + "</hrId><relId>" + position + "</relId>",
                                       asChen);
        const bool made = a.text.find("return>true<") != std::string::npos;
        EXPECT_EQ(made, before != scalarText("SELECT count(*) FROM share_message WHERE send_hr_id = '" + chenHr + "'"))
            << shown(a);
        return made;
    };
    for (const auto& c : cases) {
        const std::string name = scalarText(std::string("SELECT name FROM position WHERE id = '") + c.position + "'");
        const std::string description = scalarText(std::string("SELECT description FROM position WHERE id = '")
                                                   + c.position + "'");
        ASSERT_FALSE(name.empty()) << c.position;
        ASSERT_FALSE(description.empty()) << c.position;
        const Answer seen = platform.call("ShareResumeService", "getPositionAndResumesBy",
                                          "<hrId>" + chenHr + "</hrId><relId>" + c.position + "</relId>", asChen);
        ASSERT_FALSE(seen.fault()) << c.state << ": " << shown(seen);
        EXPECT_NE(std::string::npos, seen.text.find("a0000000-0000-4000-8000-000000000001"))
            << c.state << ": the friend is named: " << shown(seen);
        EXPECT_EQ(c.open, seen.text.find(description) != std::string::npos) << c.state << ": " << shown(seen);

        const std::string before = scalarText("SELECT count(*) FROM share_message WHERE send_hr_id = '" + chenHr + "'");
        const Answer shared = platform.call("ShareResumeService", "shareResumesToFriend",
                                            "<hrId>" + chenHr
                                                + "</hrId><friendAccountId>a0000000-0000-4000-8000-000000000001"
                                                  "</friendAccountId><positionResumeIds>"
                                                + c.position + ":" + resume + "</positionResumeIds>",
                                            asChen);
        EXPECT_EQ(c.open, shared.text.find("return>true<") != std::string::npos) << c.state << ": " << shown(shared);
        const std::string after = scalarText("SELECT count(*) FROM share_message WHERE send_hr_id = '" + chenHr + "'");
        EXPECT_EQ(c.open, before != after) << c.state;
        EXPECT_EQ(c.open, share(c.position)) << c.state << ": shared for the position";
        // The sharer's records name only positions he may see.
        const Answer records = platform.call("ShareResumeService", "getShareRecordVos", "<hrId>" + chenHr + "</hrId>",
                                             asChen);
        EXPECT_EQ(c.open, records.text.find(name) != std::string::npos) << c.state << ": " << shown(records);
    }
    // Shared "for" a position, the position is the receiver's company's:
    // neither the sharer's own nor one that names nothing.
    EXPECT_FALSE(share("p0000000-0000-4000-8000-000000000801")) << "the sharer's own position";
    EXPECT_FALSE(share("p-nobody"));
    EXPECT_TRUE(share("")) << "a share for no position";
}

// Another company's released positions are public as postings (the chat
// lists a recruiter's, a friend's are searched and recommended), but not
// their recruiting figures: how many applied, are unread, at each stage,
// hired or pushed stays the company's own, on every road that lists them.
TEST_F(StandinTrust, AnotherCompanysReleasedPositionsComeWithoutTheirFigures)
{
    const Caller asDemo{platform.login("hr_demo", "demo1234"), "hr_demo"};
    const Caller asChen{platform.login("hr_chen", "chen1234"), "hr_chen"};
    ASSERT_FALSE(asDemo.session.empty());
    ASSERT_FALSE(asChen.session.empty());
    const std::string body = filled(
        "<searcher><ns12:hrId>{TO}</ns12:hrId></searcher><positionStatus>1</positionStatus>", kDemo);
    const Answer own = platform.call("ApplicantResumeService", "getPositionListInfos", body, asDemo);
    const std::string chenHr = scalarText("SELECT hr_user_id FROM account WHERE account_name = 'hr_chen'");
    const std::string chenAcc = scalarText("SELECT id FROM account WHERE account_name = 'hr_chen'");
    ASSERT_FALSE(chenHr.empty());
    // hr_chen, of another company, is a friend of hr_demo.
    const struct
    {
        const char* road;
        Answer answer;
    } others[] = {
        {"the company's list", platform.call("ApplicantResumeService", "getPositionListInfos", body, asChen)},
        {"a friend's positions",
         platform.call("ApplicantResumeService", "searchFriendPositions", "<hrId>" + chenHr + "</hrId>", asChen)},
        {"friends' positions the pool fits", platform.call("PushPositionsService", "getRecommendFriendsAndPosition",
                                                           "<accId>" + chenAcc + "</accId>", asChen)},
    };
    const std::string name = scalarText("SELECT name FROM position WHERE id = '" + kDemo.at("POS") + "'");
    ASSERT_FALSE(name.empty());
    ASSERT_FALSE(own.fault()) << shown(own);
    EXPECT_NE(std::string::npos, own.text.find(name)) << shown(own);
    for (const auto& other : others) {
        ASSERT_FALSE(other.answer.fault()) << other.road << ": " << shown(other.answer);
        EXPECT_NE(std::string::npos, other.answer.text.find("positionName>"))
            << other.road << ": " << shown(other.answer);
    }
    for (const char* figure : {"applicantResumeNums", "deliverCount", "noreadCount", "candidateCount",
                               "fristInterviewCount", "secondInterviewCount", "outInterviewCount", "injobCount",
                               "injobNums", "interviewNums", "pushCount", "completionRate"}) {
        EXPECT_NE(std::string::npos, own.text.find(std::string(figure) + ">")) << figure;
        for (const auto& other : others)
            EXPECT_EQ(std::string::npos, other.answer.text.find(std::string(figure) + ">"))
                << other.road << ", " << figure << ": " << shown(other.answer);
    }
}

// ---- guessing ------------------------------------------------------------------

// The answer to a login: "session" (logged in), "wrong" (refused as a
// wrong account or password) or "locked" (refused without a look at the
// password).
std::string loginOutcome(const Platform& platform, const std::string& operation, const std::string& account,
                         const std::string& password)
{
    const Answer a = platform.call("AccountService", operation,
                                   "<username>" + account + "</username><password>" + password + "</password>",
                                   Caller());
    if (a.fault())
        return a.text.find("Login locked") != std::string::npos ? "locked" : "fault";
    return a.text.find("<return>") != std::string::npos ? "session" : "wrong";
}

// The answer to a login sent with a device mark (or none): as loginOutcome;
// the new mark the answer gives, if any, into mark.
std::string loginWithMark(const Platform& platform, const std::string& name, const std::string& password,
                          const std::string& device, std::string* mark)
{
    const Answer a = platform.call("AccountService", "loginUser",
                                   "<username>" + name + "</username><password>" + password + "</password>",
                                   Caller{"", "", device});
    const std::string key = std::string("Set-Cookie: ") + qk::soap::kDeviceCookie + "=";
    const std::size_t at = a.text.find(key);
    if (mark)
        *mark = at == std::string::npos
                    ? std::string()
                    : a.text.substr(at + key.size(), a.text.find(';', at + key.size()) - at - key.size());
    if (a.fault())
        return std::string(a.text.find("Login locked") != std::string::npos ? "locked" : "fault");
    return std::string(a.text.find("<return>") != std::string::npos ? "session" : "wrong");
}

// The answer to a password change of hr_chen's, with his session:
// "changed", "wrong", "locked" (refused without a look) or "fault".
std::string changeOutcome(const Platform& platform, const std::string& session, const std::string& current)
{
    const Answer a = platform.call("AccountService", "modifyPassword",
                                   "<userVo><accountName>hr_chen</accountName><password>" + current
                                       + "</password></userVo><newPassword>taken</newPassword>",
                                   Caller{session, "hr_chen"});
    if (a.fault())
        return a.text.find("Login locked") != std::string::npos ? "locked" : "fault";
    return a.text.find(">true<") != std::string::npos ? "changed" : "wrong";
}

// Guessing is slowed, and nobody is locked out by it. 100 wrong passwords
// for hr_demo from one network are checked five times, the rest must
// wait; so must the right one from an address new to the account, but
// hr_demo's own client (it logged in from its address before) gets in at
// once. Twenty failures of one network at real accounts slow the addresses
// that made them, at the accounts each did not try yet, but not a client
// they knew, and never another address. The password change of a held
// session and a web site's binding are counted alike.
TEST_F(StandinTrust, PasswordGuessingIsSlowedWithoutLockingOutTheOwner)
{
    using namespace qk::standin;
    const std::uint32_t home = 0x0a000003, attacker = 0x0a000101, newPlace = 0x0a000201;
    setRequestAddress(home);
    ASSERT_EQ("session", loginOutcome(platform, "loginUser", "hr_demo", "demo1234"));
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(chen.empty());
    setRequestAddress(0x7f000001);
    ASSERT_EQ("session", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234"));

    setRequestAddress(attacker);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 100; ++i)
        ++outcomes[loginOutcome(platform, i % 2 ? "loginUser" : "validateUser", "hr_demo",
                                "guess" + std::to_string(i))];
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(100 - kAccountFreeFailures, outcomes["locked"]);
    EXPECT_EQ(2u, outcomes.size());
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "hr_demo", "demo1234")) << "the right one, early";
    setRequestAddress(newPlace);
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "hr_demo", "demo1234")) << "from a new address";
    setRequestAddress(home);
    for (const char* op : {"loginUser", "validateUser"})
        EXPECT_EQ("session", loginOutcome(platform, op, "hr_demo", "demo1234")) << op << " from the owner's address";

    // One network, a different address and account each time (job
    // seekers' accounts, two guesses each).
    for (int i = 0; i < kNetworkFreeFailures; ++i) {
        setRequestAddress(0x7f000002 + std::uint32_t(i) * 0x10101);
        const std::string seeker = "1370000060" + std::to_string(1 + i % 9); // 13700000601 … 609
        EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", seeker, "guess")) << i;
    }
    setRequestAddress(0x7f000002); // its first address, which tried 13700000601 only
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "13700000602", "guess")) << "the spray, further";
    setRequestAddress(0x7f0a0b0d);
    EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", "13700000601", "guess")) << "a new address: no spray";
    setRequestAddress(0x7f0a0b0c);
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234")) << "one it never tried";
    setRequestAddress(0x7f000001);
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234")) << "the client it knew";
    setRequestAddress(0x0a000301);
    EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", "13700000601", "guess")) << "another network";

    // hr_chen's session in other hands guesses his password at the change.
    setRequestAddress(0x0a000401);
    outcomes.clear();
    for (int i = 0; i < 30; ++i)
        ++outcomes[changeOutcome(platform, chen, "guess" + std::to_string(i))];
    ++outcomes[changeOutcome(platform, chen, "chen1234")];
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(31 - kAccountFreeFailures, outcomes["locked"]);
    setRequestAddress(home);
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_chen", "chen1234")) << "the password stayed";

    // A web site's account, guessed through the binding.
    const std::string demo = platform.login("hr_demo", "demo1234");
    const auto bind = [&](const std::string& password) {
        const Answer a = platform.call("WebBindResumeService", "webBind",
                                       "<hrId>" + kDemo.at("HR")
                                           + "</hrId><type>1</type><user>demo_corp</user>"
                                             "<username>wangmin</username><password>"
                                           + password + "</password>",
                                       Caller{demo, "hr_demo"});
        return a.text.find("密码错误次数过多") != std::string::npos ? std::string("locked")
               : a.text.find(">success<") != std::string::npos      ? std::string("bound")
                                                                    : std::string("wrong");
    };
    outcomes.clear();
    for (int i = 0; i < 30; ++i)
        ++outcomes[bind("guess" + std::to_string(i))];
    ++outcomes[bind("Cjol#2024")];
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(31 - kAccountFreeFailures, outcomes["locked"]);
    setRequestAddress(0);
}

// A web site's account guessed through the binding holds its guessers,
// never its owner: hr_demo's thirty guesses at cjol's wangmin are checked
// five times, the rest wait, and go on waiting from a new network. hr_zhou,
// who knows the password, binds it at once from the guesser's very address;
// hr_chen's first guess there is checked, his next waits with the network's
// failures, and his right password from another network binds it. One
// recruiter's spray over many site accounts waits for his own failures,
// from anywhere.
TEST_F(StandinTrust, AWebSitesAccountGuessedByOthersBindsForItsOwnerAtOnce)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    const std::uint32_t guesser = 0x0a000101;
    setRequestAddress(0x0a000003);
    struct Recruiter
    {
        std::string session, hrId;
    };
    const std::map<std::string, Recruiter> as = {
        {"hr_demo", {platform.login("hr_demo", "demo1234"), kDemo.at("HR")}},
        {"hr_zhou", {platform.login("hr_zhou", "zhou1234"), "h0000000-0000-4000-8000-000000000003"}},
        {"hr_chen", {platform.login("hr_chen", "chen1234"), "h0000000-0000-4000-8000-000000000002"}},
    };
    for (const auto& r : as)
        ASSERT_FALSE(r.second.session.empty()) << r.first;
    const auto bind = [&](const std::string& who, std::uint32_t address, const std::string& password) {
        setRequestAddress(address);
        const Answer a = platform.call("WebBindResumeService", "webBind",
                                       "<hrId>" + as.at(who).hrId
                                           + "</hrId><type>1</type><user>demo_corp</user>"
                                             "<username>wangmin</username><password>"
                                           + password + "</password>",
                                       Caller{as.at(who).session, who});
        return a.text.find("密码错误次数过多") != std::string::npos   ? std::string("locked")
               : a.text.find(">success<") != std::string::npos        ? std::string("bound")
               : a.text.find("用户名或密码错误") != std::string::npos ? std::string("wrong")
                                                                      : shown(a);
    };
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 30; ++i)
        ++outcomes[bind("hr_demo", guesser, "guess" + std::to_string(i))];
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(30 - kAccountFreeFailures, outcomes["locked"]);
    EXPECT_EQ(2u, outcomes.size());
    EXPECT_EQ("locked", bind("hr_demo", guesser, "Cjol#2024")) << "the guesser, rightly but early";
    EXPECT_EQ("locked", bind("hr_demo", 0x0a000301, "guess")) << "the guesser from a new network";
    EXPECT_EQ("bound", bind("hr_zhou", guesser, "Cjol#2024")) << "the owner, from the guesser's address";
    EXPECT_EQ("wrong", bind("hr_chen", guesser, "guess")) << "another's first guess there";
    EXPECT_EQ("locked", bind("hr_chen", guesser, "guess")) << "his next, with the network's failures";
    EXPECT_EQ("bound", bind("hr_chen", 0x0a000401, "Cjol#2024")) << "from another network, rightly";
    EXPECT_EQ("locked", bind("hr_demo", guesser, "guess")) << "the guesser still waits";
    EXPECT_EQ("2", scalarText("SELECT count(*) FROM web_bind WHERE username = 'wangmin' AND hr_user_id IN "
                              "('h0000000-0000-4000-8000-000000000003', 'h0000000-0000-4000-8000-000000000002')"));

    outcomes.clear();
    for (int i = 0; i < 12; ++i) {
        setRequestAddress(0x0a000501);
        const Answer a = platform.call("WebBindResumeService", "webBind",
                                       "<hrId>" + as.at("hr_zhou").hrId
                                           + "</hrId><type>3</type><user>demo51</user>"
                                             "<username>made_up"
                                           + std::to_string(i)
                                           + "</username>"
                                             "<password>guess</password>",
                                       Caller{as.at("hr_zhou").session, "hr_zhou"});
        ++outcomes[a.text.find("密码错误次数过多") != std::string::npos   ? std::string("locked")
                   : a.text.find("用户名或密码错误") != std::string::npos ? std::string("wrong")
                                                                          : shown(a)];
    }
    EXPECT_EQ(kAddressFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(12 - kAddressFreeFailures, outcomes["locked"]);
    EXPECT_EQ(2u, outcomes.size());
    EXPECT_EQ("locked", bind("hr_zhou", 0x0a000601, "guess")) << "the sprayer, from a new network";
    setRequestAddress(0);
}

// An account name is one name per person: a case variant, a full-width
// spelling or one with an invisible character is refused at registration
// and names the same account at login, whose failures are its own
// whatever the spelling. Accounts stored before names were folded that
// fold alike keep working under their exact names, and logging in to one
// of them makes its address known to that one only: guessing the other
// from there is slowed as from anywhere.
TEST_F(StandinTrust, AnAccountNameIsOneNameWhateverItsSpelling)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    setRequestAddress(0x0a000501);
    const std::string zeroWidth = "hr_d\u200bemo", fullWidth = "\uff48\uff52_demo";
    // A mark that composes with its letter is dropped as any other.
    const std::string composing = "hr_zhou\u0323\u0323", accented = "hr_de\u0301mo";
    for (const std::string& name : {std::string("HR_ZHOU"), std::string("Hr_Demo"), fullWidth, zeroWidth,
                                    std::string(" hr_chen"), std::string("\u200b"), composing, accented}) {
        const Answer registered = platform.call(
            "AccountService", "registerUser",
            "<userVo><accountName>" + name + "</accountName><password>mine1234</password></userVo>", Caller());
        EXPECT_EQ(std::string::npos, registered.text.find("<errorNumber>0<")) << name << ": " << shown(registered);
    }
    EXPECT_EQ("0", scalarText("SELECT count(*) FROM account WHERE account_name IN ('HR_ZHOU', 'Hr_Demo')"));
    for (const std::string& spelling : {std::string("HR_DEMO"), fullWidth, zeroWidth, accented})
        EXPECT_EQ("session", loginOutcome(platform, "loginUser", spelling, "demo1234")) << spelling;
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", composing, "zhou1234"));

    // An attacker's account of before, HR_ZHOU beside hr_zhou.
    const QString salt = QStringLiteral("0011223344556677");
    QSqlQuery q(database());
    q.prepare(QStringLiteral("INSERT INTO account (id, account_name, folded_name, password_salt, password_hash, "
                             "hr_user_id, data_owner_id, credits, create_time) "
                             "VALUES ('a-upper', 'HR_ZHOU', 'hr_zhou', ?, ?, 'h-upper', 'h-upper', 0, '2024-06-01')"));
    q.addBindValue(salt);
    q.addBindValue(saltedHash(salt, QStringLiteral("mine1234")));
    ASSERT_TRUE(q.exec());
    const std::uint32_t attacker = 0x0a000601;
    setRequestAddress(attacker);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 40; ++i) {
        if (i % 8 == 0) { // his own account, rightly: known from here, to it only
            EXPECT_EQ("session", loginOutcome(platform, "loginUser", "HR_ZHOU", "mine1234")) << i;
        }
        ++outcomes[loginOutcome(platform, "loginUser", "hr_zhou", "guess" + std::to_string(i))];
    }
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(40 - kAccountFreeFailures, outcomes["locked"]);
    EXPECT_GT(passwordWaitFor(accountKey(QStringLiteral("hr_zhou")), attacker), 0) << "hr_zhou's guesses wait";
    EXPECT_EQ(0, passwordWaitFor(accountKey(QStringLiteral("HR_ZHOU")), attacker));
    setRequestAddress(0x0a000701);
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234")) << "guessed: waits";
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "HR_ZHOU", "mine1234")) << "the stored one, by its name";
    setLoginLockSeconds(300);
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234")) << "and hr_zhou by his";
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "Hr_Zhou", "zhou1234")) << "a third spelling: the first";
    setRequestAddress(0);
}

// A database where an older build let in a look-alike of hr_zhou (a name
// it folded otherwise): the restart folds it as hr_zhou, and every
// spelling of hr_zhou's but the look-alike's exact one still names him,
// who held the name first; the look-alike logs in by its exact name.
TEST_F(StandinTrust, ARefoldLeavesTheRealAccountReachableByItsSpellings)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    const std::string lookAlike = "hr_zhou\u0323";
    const QString salt = QStringLiteral("8899aabbccddeeff");
    QSqlQuery q(database());
    q.prepare(QStringLiteral("INSERT INTO account (id, account_name, folded_name, password_salt, password_hash, "
                             "hr_user_id, data_owner_id, credits, create_time) "
                             "VALUES ('a-look-alike', ?, ?, ?, ?, 'h-look-alike', 'h-look-alike', 0, '2024-06-01')"));
    q.addBindValue(QString::fromStdString(lookAlike));
    q.addBindValue(QString::fromStdString(lookAlike).normalized(QString::NormalizationForm_C)); // the older fold
    q.addBindValue(salt);
    q.addBindValue(saltedHash(salt, QStringLiteral("mine1234")));
    ASSERT_TRUE(q.exec());
    q.finish();
    ASSERT_TRUE(platform.reopen()) << platform.error().toStdString(); // the restart refolds every name
    ASSERT_EQ("hr_zhou", scalarText("SELECT folded_name FROM account WHERE id = 'a-look-alike'"));
    setRequestAddress(0x0a000801);
    for (const std::string& spelling :
         {std::string("hr_zhou"), std::string("HR_ZHOU"), std::string("Hr_Zhou"), std::string("\uff48\uff52_zhou"),
          std::string("hr_\u200bzhou"), std::string("hr_zho\u0301u")})
        EXPECT_EQ("session", loginOutcome(platform, "loginUser", spelling, "zhou1234")) << spelling;
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", lookAlike, "mine1234")) << "the look-alike, exactly";
    EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", "HR_ZHOU", "mine1234")) << "not by hr_zhou's spellings";
    setRequestAddress(0);
}

// The owner's client gets in whatever others do: a right login gives it a
// device mark, and its holder is slowed by its own failures only. Guesses
// from new addresses everywhere, from the owner's own address (a shared
// network's), and a network's flood of names (over-long ones waiting as
// any other) wait; the client with the mark gets in from any of those
// addresses, until its own wrong passwords make it wait too. A forged mark
// or another account's is none. An account keeps its own latest addresses:
// logins from many more push out its oldest only.
TEST_F(StandinTrust, TheOwnersClientGetsInWhateverOthersDo)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    const auto loginWith = [&](const std::string& name, const std::string& password, const std::string& device,
                               std::string* mark) { return loginWithMark(platform, name, password, device, mark); };
    const std::uint32_t home = 0x0a001001;
    setRequestAddress(home);
    std::string mark, again, chenMark;
    ASSERT_EQ("session", loginWith("hr_zhou", "zhou1234", "", &mark));
    ASSERT_EQ(32u, mark.size());
    EXPECT_EQ("session", loginWith("hr_zhou", "zhou1234", mark, &again));
    EXPECT_EQ("", again) << "a client that holds its mark keeps it";
    ASSERT_EQ("session", loginWith("hr_chen", "chen1234", "", &chenMark));

    std::map<std::string, int> outcomes;
    for (int i = 0; i < 60; ++i) { // a new address, of a new network, each time
        setRequestAddress(0x0b000001 + (std::uint32_t(i) << 8));
        ++outcomes[loginWith("hr_zhou", "guess" + std::to_string(i), "", nullptr)];
    }
    setRequestAddress(home); // the owner's own address, shared
    for (int i = 0; i < 30; ++i)
        ++outcomes[loginWith("hr_zhou", "guess" + std::to_string(i), "", nullptr)];
    EXPECT_EQ(kAccountFreeFailures + kKnownAddressFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(90 - kAccountFreeFailures - kKnownAddressFreeFailures, outcomes["locked"]);
    // A network's flood of names, over-long ones too.
    setRequestAddress(0x7f000101);
    for (int i = 0; i < kNetworkFreeFailures; ++i)
        loginWith("nobody" + std::to_string(i), "guess", "", nullptr);
    EXPECT_EQ("locked", loginWith(std::string(200, 'x'), "guess", "", nullptr)) << "an over-long name waits too";

    for (const std::uint32_t from : {home, 0x0b000501u, 0x7f000102u}) {
        setRequestAddress(from);
        EXPECT_EQ("locked", loginWith("hr_zhou", "zhou1234", "", nullptr)) << from << ": without the mark";
        EXPECT_EQ("locked", loginWith("hr_zhou", "zhou1234", chenMark, nullptr)) << from << ": another's mark";
        EXPECT_EQ("locked", loginWith("hr_zhou", "zhou1234", std::string(32, 'a'), nullptr)) << from << ": forged";
        EXPECT_EQ("session", loginWith("hr_zhou", "zhou1234", mark, nullptr)) << from << ": the owner's client";
    }
    setRequestAddress(home);
    EXPECT_EQ("locked", loginWith("hr_zhou", "guess", "", nullptr)) << "his logins let nobody off at his address";
    // Its own wrong passwords slow it as anyone's.
    for (int i = 0; i < kDeviceFreeFailures; ++i)
        EXPECT_EQ("wrong", loginWith("hr_zhou", "typo", mark, nullptr)) << i;
    EXPECT_EQ("locked", loginWith("hr_zhou", "zhou1234", mark, nullptr));

    // hr_chen's latest addresses are his: logins from many more push out
    // his oldest, and his newest stays known while strangers lock him.
    setLoginLockSeconds(300);
    for (int i = 0; i < kKnownAddressesPerAccount + 5; ++i) {
        setRequestAddress(0x0c000001 + (std::uint32_t(i) << 8));
        ASSERT_EQ("session", loginWith("hr_chen", "chen1234", "", nullptr)) << i;
    }
    setRequestAddress(0x0d000001);
    for (int i = 0; i < kAccountFreeFailures; ++i)
        loginWith("hr_chen", "guess", "", nullptr);
    setRequestAddress(0x0c000001 + (std::uint32_t(kKnownAddressesPerAccount + 4) << 8));
    EXPECT_EQ("session", loginWith("hr_chen", "chen1234", "", nullptr)) << "his newest address";
    setRequestAddress(0x0c000001);
    EXPECT_EQ("locked", loginWith("hr_chen", "chen1234", "", nullptr)) << "his oldest went";
    setLoginLockSeconds(300);
    setRequestAddress(0);
}

// A failure at a name that is no account's guesses nobody's password:
// while a network sends made-up and over-long names, those wait, and every
// right login from new addresses of that network without a mark (a fresh
// install, a second PC) gets in.
TEST_F(StandinTrust, MadeUpNamesKeepNoRealLoginOut)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 3 * kNetworkFreeFailures; ++i) {
        setRequestAddress(0x0e000001 + std::uint32_t(i));
        const std::string name = i % 3 ? "nobody" + std::to_string(i) : std::string(200, 'x');
        ++outcomes[loginOutcome(platform, "loginUser", name, "guess")];
    }
    EXPECT_EQ(kNetworkFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(2 * kNetworkFreeFailures, outcomes["locked"]);
    const std::pair<const char*, const char*> accounts[] = {
        {"hr_chen", "chen1234"}, {"hr_zhou", "zhou1234"}, {"hr_demo", "demo1234"}, {"hr_rival", "demo1234"}};
    int in = 0;
    for (int i = 0; i < 20; ++i) {
        setRequestAddress(0x0e000081 + std::uint32_t(i));
        in += loginOutcome(platform, "loginUser", accounts[i % 4].first, accounts[i % 4].second) == "session";
    }
    EXPECT_EQ(20, in) << "right logins without a mark from new addresses of the network";
    setRequestAddress(0x0e0000f0);
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "nobody-else", "guess")) << "made-up names still wait";
    setRequestAddress(0);
}

// Nobody keeps another's login out through failures at accounts he owns,
// or at accounts of others he guesses a little each: while a network's
// addresses fail at accounts it registered itself, or at job seekers'
// accounts, every right login without a mark from new addresses of that
// network gets in. A network's count still slows its spraying addresses
// at the accounts they did not try yet, and one address's failures at
// several accounts slow that address, never the next one.
TEST_F(StandinTrust, NoNetworkKeepsOutALoginItsFailuresWereNotAimedAt)
{
    using namespace qk::standin;
    std::vector<std::string> own, seekers;
    setLoginLockSeconds(300);
    setRequestAddress(0x0f000105);
    for (int i = 0; i < 6; ++i) {
        own.push_back("guesser_" + std::to_string(i));
        const Answer registered = platform.call(
            "AccountService", "registerUser",
            "<userVo><accountName>" + own.back() + "</accountName><password>mine1234</password></userVo>", Caller());
        ASSERT_NE(std::string::npos, registered.text.find("<errorNumber>0<")) << shown(registered);
    }
    for (int i = 1; i <= 9; ++i)
        seekers.push_back("1370000060" + std::to_string(i));
    struct Case
    {
        const char* what;
        const std::vector<std::string>& accounts;
        int failures; // spread evenly, below each account's own bound
        int checked;  // those checked (each from an address of its own)
    };
    for (const Case& c : {Case{"his own accounts", own, 24, 24}, Case{"job seekers' accounts", seekers, 27, 27}}) {
        SCOPED_TRACE(c.what);
        if (&c.accounts == &seekers)
            setLoginLockSeconds(300);
        int checked = 0;
        for (int i = 0; i < c.failures; ++i) { // a new address each time
            setRequestAddress(0x0f000110 + std::uint32_t(i));
            checked += loginOutcome(platform, "loginUser", c.accounts[std::size_t(i) % c.accounts.size()], "guess")
                       == "wrong";
        }
        EXPECT_EQ(c.checked, checked);
        int in = 0;
        for (int i = 0; i < 60; ++i) {
            setRequestAddress(0x0f000140 + std::uint32_t(i));
            in += loginOutcome(platform, "loginUser", i % 2 ? "hr_chen" : "hr_zhou", i % 2 ? "chen1234" : "zhou1234")
                  == "session";
        }
        EXPECT_EQ(60, in) << "right logins without a mark from new addresses of the network";
    }
    setRequestAddress(0x0f000110); // the spray's first address, which tried seekers[0] only
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", seekers[1], "guess")) << "the network's spray waits";

    // One address, round the job seekers' accounts.
    setLoginLockSeconds(300);
    setRequestAddress(0x0f000201);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 30; ++i)
        ++outcomes[loginOutcome(platform, "loginUser", seekers[std::size_t(i) % seekers.size()], "guess")];
    EXPECT_EQ(kAddressFreeFailures, outcomes["wrong"]);
    EXPECT_EQ(30 - kAddressFreeFailures, outcomes["locked"]);
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "hr_demo", "demo1234")) << "the spray waits at every one";
    setRequestAddress(0x0f000202);
    EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", seekers[1], "guess")) << "from the next address";
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_demo", "demo1234")) << "from the next address";
    setRequestAddress(0);
}

// A spray is slowed at the spray itself, never at the accounts it named:
// one wrong password at every account (from one address, then from many
// addresses of one network, one each) holds none of those accounts for
// their owners. Right logins without a mark from new addresses of the
// same network all get in, while the spraying addresses wait at the
// accounts they have not tried yet; an account is held only by its own
// failures (five from addresses it does not know).
TEST_F(StandinTrust, ASprayIsSlowedAtItselfAndHoldsNoAccountItNamed)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    std::vector<std::string> accounts;
    const QStringList names = QString::fromStdString(
                                  scalarText("SELECT group_concat(account_name, char(10)) FROM account "
                                             "WHERE account_name NOT IN ('hr_chen') ORDER BY account_name"))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& name : names)
        accounts.push_back(name.toStdString());
    ASSERT_GT(accounts.size(), std::size_t(2 * kNetworkFreeFailures));
    const std::pair<const char*, const char*> owners[] = {
        {"hr_zhou", "zhou1234"}, {"hr_demo", "demo1234"}, {"hr_chen", "chen1234"}};
    const auto ownersGetIn = [&](std::uint32_t firstAddress, int logins) {
        int in = 0;
        for (int i = 0; i < logins; ++i) {
            setRequestAddress(firstAddress + std::uint32_t(i));
            in += loginOutcome(platform, "loginUser", owners[i % 3].first, owners[i % 3].second) == "session";
        }
        return in;
    };

    struct Case
    {
        const char* what;
        std::uint32_t (*from)(std::size_t); // the address of the spray's i-th guess
        int checked;                        // guesses checked before the spray waits
    };
    for (const Case& c : {
             Case{"from one address", [](std::size_t) { return 0x10000005u; }, kAddressFreeFailures},
             Case{"one guess from each address of a network",
                  [](std::size_t i) { return 0x11000000u + std::uint32_t(i + 1); }, int(accounts.size())},
         }) {
        SCOPED_TRACE(c.what);
        setLoginLockSeconds(300);
        int checked = 0;
        for (std::size_t i = 0; i < accounts.size(); ++i) {
            setRequestAddress(c.from(i));
            checked += loginOutcome(platform, "loginUser", accounts[i], "guess") == "wrong";
        }
        EXPECT_EQ(c.checked, checked);
        const std::uint32_t network = c.from(0) & 0xffffff00u;
        EXPECT_EQ(30, ownersGetIn(network + 0x80, 30)) << "right logins from new addresses of the network";
        // The spray goes on from its addresses: each waits at an account
        // it did not try (a right password too: it cannot tell whose).
        int held = 0;
        for (std::size_t i = 0; i < 10; ++i) {
            setRequestAddress(c.from(i));
            held += loginOutcome(platform, "loginUser", accounts[(i + 1) % accounts.size()], "guess") == "locked";
        }
        EXPECT_EQ(10, held) << "the spraying addresses, at the next account";
    }

    // Its own five failures hold an account, from any address it does not
    // know; one of the spray's addresses may still try the one account it
    // tried (its own count is the account's).
    setLoginLockSeconds(300);
    for (int i = 0; i < kAccountFreeFailures; ++i) {
        setRequestAddress(0x12000001 + std::uint32_t(i));
        EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", "hr_zhou", "guess")) << i;
    }
    setRequestAddress(0x12000080);
    EXPECT_EQ("locked", loginOutcome(platform, "loginUser", "hr_zhou", "zhou1234")) << "held by its own failures";
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_demo", "demo1234"));
    setLoginLockSeconds(300);
    setRequestAddress(0);
}

// A device mark in other hands: its wrong passwords count for the account
// as anyone's and make it stand for nobody, so it buys no guesses beyond a
// stranger's, and the owner's right password with it takes it back and
// gives a new one, so the copy is worth nothing from then on.
TEST_F(StandinTrust, AStolenMarkIsWorthNothingOnceItsOwnerLogsIn)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    const std::uint32_t home = 0x0a002001, thief = 0x0b002001;
    setRequestAddress(home);
    std::string mark, renewed;
    ASSERT_EQ("session", loginWithMark(platform, "hr_chen", "chen1234", "", &mark));
    ASSERT_EQ(32u, mark.size());
    setRequestAddress(thief);
    std::map<std::string, int> outcomes;
    for (int i = 0; i < 30; ++i)
        ++outcomes[loginWithMark(platform, "hr_chen", "guess" + std::to_string(i), mark, nullptr)];
    EXPECT_EQ(kAccountFreeFailures, outcomes["wrong"]) << "no more than a stranger's";
    EXPECT_EQ(30 - kAccountFreeFailures, outcomes["locked"]);
    setRequestAddress(0x0b002101);
    EXPECT_EQ("locked", loginWithMark(platform, "hr_chen", "guess", "", nullptr)) << "and strangers wait after them";

    setRequestAddress(home);
    ASSERT_EQ("session", loginWithMark(platform, "hr_chen", "chen1234", mark, &renewed)) << "the owner's client";
    ASSERT_EQ(32u, renewed.size()) << "a new mark";
    EXPECT_NE(mark, renewed);
    for (const std::uint32_t from : {thief, 0x0c002001u}) {
        setRequestAddress(from);
        EXPECT_EQ("locked", loginWithMark(platform, "hr_chen", "chen1234", mark, nullptr)) << from << ": the copy";
        EXPECT_EQ("session", loginWithMark(platform, "hr_chen", "chen1234", renewed, nullptr)) << from;
    }
    setRequestAddress(0);
}

// Device marks outlast a restart of the platform on its database: the
// owner's client is judged by its own failures again, so strangers'
// guessing at the account keeps it out no more than before the restart,
// and a mark the owner's login took back stays worth nothing.
TEST_F(StandinTrust, ADeviceMarkOutlastsARestart)
{
    using namespace qk::standin;
    setLoginLockSeconds(300);
    const std::uint32_t home = 0x0a003001;
    setRequestAddress(home);
    std::string taken, mark, renewed;
    ASSERT_EQ("session", loginWithMark(platform, "hr_zhou", "zhou1234", "", &taken));
    setRequestAddress(0x0b003001);
    ASSERT_EQ("wrong", loginWithMark(platform, "hr_zhou", "guess", taken, nullptr));
    setRequestAddress(home);
    ASSERT_EQ("session", loginWithMark(platform, "hr_zhou", "zhou1234", taken, &mark)) << "takes the copy back";
    ASSERT_EQ(32u, mark.size());

    setLoginLockSeconds(300); // the guard's memory goes with the run
    ASSERT_TRUE(platform.reopen()) << platform.error().toStdString();
    for (int i = 0; i < 3 * kAccountFreeFailures; ++i) {
        setRequestAddress(0x0b003101 + (std::uint32_t(i) << 8));
        loginWithMark(platform, "hr_zhou", "guess" + std::to_string(i), "", nullptr);
    }
    EXPECT_EQ("locked", loginWithMark(platform, "hr_zhou", "zhou1234", "", nullptr)) << "strangers wait";
    setRequestAddress(home);
    EXPECT_EQ("locked", loginWithMark(platform, "hr_zhou", "zhou1234", taken, nullptr)) << "the mark taken back";
    EXPECT_EQ("session", loginWithMark(platform, "hr_zhou", "zhou1234", mark, &renewed))
        << "the owner's client after the restart";
    setRequestAddress(0);
}

// A name longer than any account's is refused as a wrong account and
// nothing of it is kept but its network's failure: from a network of its
// own each time, it is never slowed.
TEST_F(StandinTrust, OverLongAccountNamesLeaveNothingBehind)
{
    using namespace qk::standin;
    const std::string name(100 * 1024, 'x');
    for (int i = 0; i < 2 * kAccountFreeFailures; ++i) {
        setRequestAddress(0x0b000001 + (std::uint32_t(i) << 8)); // a network of its own each time
        EXPECT_EQ("wrong", loginOutcome(platform, "loginUser", name, "guess")) << i;
    }
    EXPECT_EQ(0, passwordWaitFor(accountKey(QString::fromStdString(name)), 0x0c000001));
    const Answer registered = platform.call("AccountService", "registerUser",
                                            "<userVo><accountName>" + name
                                                + "</accountName><password>x</password>"
                                                  "</userVo>",
                                            Caller());
    EXPECT_EQ(std::string::npos, registered.text.find("<errorNumber>0<")) << "no account of that name";
    setRequestAddress(0);
}

// After the wait the right password works again, from the address that
// guessed (a wait of 2 seconds here, a setting of the server).
TEST_F(StandinTrust, TheRightPasswordWorksOnceTheWaitHasPassed)
{
    using namespace qk::standin;
    setLoginLockSeconds(2);
    const std::uint32_t attacker = 0x0a000101;
    setRequestAddress(attacker);
    for (int i = 0; i < kAccountFreeFailures; ++i)
        loginOutcome(platform, "loginUser", "hr_demo", "guess");
    EXPECT_GT(passwordWaitFor(accountKey(QStringLiteral("hr_demo")), attacker), 0);
    QElapsedTimer waited;
    waited.start();
    while (passwordWaitFor(accountKey(QStringLiteral("hr_demo")), attacker) > 0 && waited.elapsed() < 20000)
        QThread::msleep(50);
    EXPECT_EQ("session", loginOutcome(platform, "loginUser", "hr_demo", "demo1234"));
    setLoginLockSeconds(300);
    setRequestAddress(0);
}

// Logging out needs no password and is never refused to its own session:
// while the account's logins must wait, each of its sessions logs out,
// with an empty or a wrong password, and the chat credential issued with
// it goes too. Another account's session cannot log it out.
TEST_F(StandinTrust, LogoutEndsItsOwnSessionWhateverTheFailedLogins)
{
    using namespace qk::standin;
    const std::string first = platform.login("hr_demo", "demo1234");
    const std::string second = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(first.empty() || second.empty() || chen.empty());
    for (int i = 0; i < 3 * kAccountFreeFailures; ++i)
        loginOutcome(platform, "loginUser", "hr_demo", "guess");
    ASSERT_EQ("locked", loginOutcome(platform, "loginUser", "hr_demo", "demo1234"));

    const auto logout = [&](const std::string& session, const std::string& name, const std::string& password) {
        return platform.call("AccountService", "logout", "<arg0>" + name + "</arg0><arg1>" + password + "</arg1>",
                             Caller{session, ""});
    };
    const auto credentials = [](const std::string& session) {
        return scalarText("SELECT count(*) FROM chat_credential WHERE session_key = '"
                          + sessionKey(QString::fromStdString(session)).toStdString() + "'");
    };
    const auto live = [&](const std::string& session) {
        return !platform.call("SyncService", "queryCatalogs", filled("<hrId>{HR}</hrId>", kDemo), Caller{session, ""})
                    .fault();
    };
    EXPECT_FALSE(logout(chen, "hr_demo", "demo1234").fault());
    EXPECT_TRUE(live(first)) << "another account's session logs out no one";
    for (const auto& c : {std::make_pair(first, std::string()), std::make_pair(second, std::string("wrong"))}) {
        ASSERT_EQ("1", credentials(c.first));
        const Answer a = logout(c.first, "hr_demo", c.second);
        EXPECT_NE(std::string::npos, a.text.find(">true<")) << shown(a);
        EXPECT_FALSE(live(c.first));
        EXPECT_EQ("0", credentials(c.first));
    }
    EXPECT_EQ("1", credentials(chen));

    // A job seeker's login: its session serves no recruiter's service, and
    // her logout revokes the chat credential it issued, noted for the chat
    // server to end what is open with it.
    const std::string her = platform.login("13700000021", "lin12345");
    ASSERT_FALSE(her.empty());
    ASSERT_EQ("1", credentials(her));
    EXPECT_TRUE(platform.call("SyncService", "getServerCurrTime", "", Caller{her, ""}).fault());
    EXPECT_TRUE(
        platform.call("UserInfoService", "getUserCredits", "<hrId>x</hrId>", Caller{her, "13700000021"}).fault());
    const std::string revokedBefore = scalarText("SELECT count(*) FROM chat_credential_revoked");
    const Answer out = logout(her, "13700000021", "");
    EXPECT_NE(std::string::npos, out.text.find(">true<")) << shown(out);
    EXPECT_EQ("0", credentials(her));
    EXPECT_EQ(std::to_string(std::stoi(revokedBefore.empty() ? "0" : revokedBefore) + 1),
              scalarText("SELECT count(*) FROM chat_credential_revoked"));
}

// What a login was issued for the file server and the chat server lasts
// as long as its session, whichever way the session ends. Newer logins end
// the account's least recently used session, which loses both (its chat
// credential set aside, for its holder to hear why), while the oldest
// issued, used since, keeps both; an idle end revokes them.
TEST_F(StandinTrust, ALoginsCredentialsLastAsLongAsItsSession)
{
    using namespace qk::standin;
    const auto rows = [](const char* table, const std::string& session) {
        return scalarText(std::string("SELECT count(*) FROM ") + table + " WHERE session_key = '"
                          + sessionKey(QString::fromStdString(session)).toStdString() + "'");
    };
    // Its file identity and its chat credential.
    const auto issued = [&](const std::string& session) {
        return rows("upload_credential", session) + rows("chat_credential", session);
    };
    const auto live = [&](const std::string& session) {
        return !platform.call("SyncService", "getServerCurrTime", "", Caller{session, "hr_demo"}).fault();
    };
    std::vector<std::string> own;
    for (int i = 0; i < kMaxSessionsPerAccount; ++i)
        own.push_back(platform.login("hr_demo", "demo1234"));
    ASSERT_EQ(0, int(std::count(own.begin(), own.end(), std::string())));
    ASSERT_TRUE(live(own.front()));
    const std::string newest = platform.login("hr_demo", "demo1234");
    ASSERT_FALSE(newest.empty());
    EXPECT_TRUE(live(own.front())) << "used after the others";
    EXPECT_EQ("11", issued(own.front()));
    EXPECT_FALSE(live(own.at(1)));
    EXPECT_EQ("00", issued(own.at(1))) << "the session the newest login ended";
    EXPECT_EQ("1", rows("chat_credential_superseded", own.at(1)));
    for (std::size_t i = 2; i < own.size(); ++i)
        EXPECT_EQ("11", issued(own.at(i))) << i;
    EXPECT_EQ("11", issued(newest));

    const auto revoked = [] {
        const std::string n = scalarText("SELECT count(*) FROM chat_credential_revoked");
        return n.empty() ? 0 : std::stoi(n);
    };
    const int revokedBefore = revoked();
    setSessionIdleSeconds(0);
    platform.call("SyncService", "getServerCurrTime", "", Caller());
    setSessionIdleSeconds(24 * 3600);
    EXPECT_FALSE(live(newest));
    own.erase(own.begin() + 1);
    for (const std::string& session : own)
        EXPECT_EQ("00", issued(session)) << "after the idle end";
    EXPECT_EQ("00", issued(newest));
    EXPECT_EQ(revokedBefore + kMaxSessionsPerAccount, revoked()) << "noted for the chat server";
}

// A restart ends every session but cuts no chat session open with one of
// their credentials; such a chat session ends with the account's next
// logout after the restart (the owner's renewed login logging out), not
// with another account's, or at the latest once a session's idle limit
// has passed since the restart, so that no chat outlives the login it
// came with for long.
TEST_F(StandinTrust, AChatOpenBeforeARestartEndsWithTheAccountsNextLogout)
{
    using namespace qk::standin;
    const auto hashOf = [](const std::string& session) {
        return scalarText("SELECT secret_hash FROM chat_credential WHERE session_key = '"
                          + sessionKey(QString::fromStdString(session)).toStdString() + "'");
    };
    const auto revoked = [](const std::string& hash) {
        return scalarText("SELECT count(*) FROM chat_credential_revoked WHERE secret_hash = '" + hash + "'");
    };
    const auto logout = [&](const std::string& session, const std::string& name) {
        return platform.call("AccountService", "logout", "<arg0>" + name + "</arg0>", Caller{session, ""});
    };
    const std::string before = platform.login("hr_demo", "demo1234");
    const std::string herBefore = platform.login("13700000021", "lin12345");
    const std::string zhouBefore = platform.login("hr_zhou", "zhou1234");
    ASSERT_FALSE(before.empty() || herBefore.empty() || zhouBefore.empty());
    const std::string demoHash = hashOf(before), herHash = hashOf(herBefore), zhouHash = hashOf(zhouBefore);
    ASSERT_FALSE(demoHash.empty() || herHash.empty() || zhouHash.empty());

    ASSERT_TRUE(platform.reopen()) << platform.error().toStdString();
    endEarlierRunsSessions();
    EXPECT_EQ("0", revoked(demoHash)) << "the restart itself cuts no chat session";
    const std::string renewed = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(renewed.empty() || chen.empty());
    EXPECT_NE(std::string::npos, logout(chen, "hr_chen").text.find(">true<"));
    EXPECT_EQ("0", revoked(demoHash)) << "another account's logout";
    EXPECT_NE(std::string::npos, logout(renewed, "hr_demo").text.find(">true<"));
    EXPECT_EQ("1", revoked(demoHash)) << "the account's logout after the restart";
    EXPECT_EQ("0", revoked(herHash));
    // A job seeker's chat too.
    const std::string herRenewed = platform.login("13700000021", "lin12345");
    ASSERT_FALSE(herRenewed.empty());
    EXPECT_NE(std::string::npos, logout(herRenewed, "13700000021").text.find(">true<"));
    EXPECT_EQ("1", revoked(herHash));

    // Nobody of hr_zhou's logs in or out after the restart.
    EXPECT_EQ("0", revoked(zhouHash));
    setSessionIdleSeconds(0);
    platform.call("SyncService", "getServerCurrTime", "", Caller());
    setSessionIdleSeconds(24 * 3600);
    EXPECT_EQ("1", revoked(zhouHash)) << "a session's idle limit after the restart";
}

// No flood of sessions keeps a login out: a network registers a few
// accounts an hour, an account holds a few sessions (its oldest goes at
// the next login), and when the server's sessions are all taken the one
// used least recently of all goes; the login gets in.
TEST_F(StandinTrust, ALoginIsNeverRefusedForOtherAccountsSessions)
{
    using namespace qk::standin;
    setRegistrationsPerHour(3);
    const auto registered = [&](const std::string& name) {
        const Answer a = platform.call(
            "AccountService", "registerUser",
            "<userVo><accountName>" + name + "</accountName><password>flood1234</password></userVo>", Caller());
        return a.text.find("<errorNumber>0<") != std::string::npos;
    };
    setRequestAddress(0x0a000801);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(registered("flood" + std::to_string(i))) << i;
    EXPECT_FALSE(registered("flood3")) << "a fourth from the network in the hour";
    const Answer taken = platform.call(
        "AccountService", "registerUser",
        "<userVo><accountName>hr_demo</accountName><password>flood1234</password></userVo>", Caller());
    EXPECT_NE(std::string::npos, taken.text.find("<errorNumber>4<"))
        << "a taken name, past the bound: " << shown(taken);
    setRequestAddress(0x0a000802);
    EXPECT_FALSE(registered("flood4")) << "another address of the network";
    setRequestAddress(0x0a000901);
    EXPECT_TRUE(registered("flood5")) << "another network";
    setRegistrationsPerHour(kRegistrationsPerNetworkHour);

    const auto live = [&](const std::string& session, const char* name) {
        return !platform.call("SyncService", "getServerCurrTime", "", Caller{session, name}).fault();
    };
    // Three accounts fill the table; hr_demo's login still gets in.
    setMaxSessions(3 * kMaxSessionsPerAccount);
    std::vector<std::string> flood;
    for (const char* name : {"flood0", "flood1", "flood5"})
        for (int i = 0; i < kMaxSessionsPerAccount; ++i)
            flood.push_back(platform.login(name, "flood1234"));
    ASSERT_EQ(3 * kMaxSessionsPerAccount,
              int(std::count_if(flood.begin(), flood.end(), [](const std::string& s) { return !s.empty(); })));
    ASSERT_TRUE(live(flood.back(), "flood5"));
    const std::string demo = platform.login("hr_demo", "demo1234");
    ASSERT_FALSE(demo.empty()) << "refused for other accounts' sessions";
    EXPECT_TRUE(live(demo, "hr_demo"));
    EXPECT_FALSE(live(flood.front(), "flood0")) << "the one used least recently went";
    EXPECT_TRUE(live(flood.back(), "flood5"));

    // An account's own logins end its own oldest, nobody else's.
    setMaxSessions(200000);
    std::vector<std::string> own{demo};
    for (int i = 0; i < kMaxSessionsPerAccount; ++i)
        own.push_back(platform.login("hr_demo", "demo1234"));
    EXPECT_FALSE(live(own.front(), "hr_demo"));
    EXPECT_TRUE(live(own.at(1), "hr_demo"));
    EXPECT_TRUE(live(flood.back(), "flood5"));
    setRequestAddress(0);
}

// Whether an address has an account is told to a logged-in caller only:
// before login every address gets the same answer.
TEST_F(StandinTrust, WhetherAnAddressIsRegisteredIsToldOnlyAfterLogin)
{
    const std::string known = scalarText("SELECT email FROM account WHERE account_name = 'hr_demo'");
    ASSERT_FALSE(known.empty());
    const auto found = [&](const std::string& email, const Caller& caller) {
        const Answer a = platform.call("AccountService", "findUserByEmail", "<email>" + email + "</email>", caller);
        return a.text.find(">true<") != std::string::npos ? "true" : a.fault() ? "fault" : "false";
    };
    EXPECT_STREQ(found(known, Caller()), found("nobody@nowhere.example.com", Caller()));
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(chen.empty());
    EXPECT_STREQ("true", found(known, Caller{chen, "hr_chen"}));
    EXPECT_STREQ("false", found("nobody@nowhere.example.com", Caller{chen, "hr_chen"}));

    // A login asks about a few addresses an hour, another login's count
    // apart; before login nothing is told, so nothing is counted.
    const Caller asChen{chen, "hr_chen", ""};
    std::map<std::string, int> answers;
    for (int i = 0; i < 100; ++i)
        ++answers[found("guess" + std::to_string(i) + "@mail.example.com", asChen)];
    EXPECT_EQ(qk::standin::kAddressLookUpsPerAccountHour - 2, answers["false"]);
    EXPECT_EQ(100 - qk::standin::kAddressLookUpsPerAccountHour + 2, answers["fault"]);
    EXPECT_STREQ("fault", found(known, asChen));
    const std::string zhou = platform.login("hr_zhou", "zhou1234");
    EXPECT_STREQ("true", found(known, Caller{zhou, "hr_zhou", ""}));
    EXPECT_STREQ("true", found(known, Caller()));
}

// A position import's default never names another's catalogue: an id of
// another recruiter's catalogue is refused and the stored default stays;
// his own catalogue, or the base folder his client keeps there, is stored.
TEST_F(StandinTrust, TheAutomaticImportsDefaultCatalogueIsTheCallersOwn)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    ASSERT_FALSE(demo.empty());
    const auto save = [&](const std::string& catalog) {
        return platform.call("PositionService", "saveAutoImportPositionResumeCatalog",
                             "<vo><ns11:defaultCatalog>" + catalog + "</ns11:defaultCatalog><ns11:hrId>"
                                 + kDemo.at("HR") + "</ns11:hrId></vo>",
                             Caller{demo, "hr_demo"});
    };
    const std::string stored = "SELECT default_catalog FROM position_import_catalog WHERE company_id = "
                               "'c0000000-0000-4000-8000-000000000001'";
    const std::string before = scalarText(stored);
    ASSERT_FALSE(before.empty());
    for (const std::string& foreign :
         {std::string("k5000000-0000-4000-8000-000000000020"), std::string("k5000000-0000-4000-8000-000000000021")}) {
        const Answer a = save(foreign);
        EXPECT_EQ(std::string::npos, a.text.find(">true<")) << foreign << ": " << shown(a);
        EXPECT_EQ(before, scalarText(stored)) << foreign;
    }
    // His own catalogue, or the base folder his client keeps there.
    for (const std::string& own : {kDemo.at("CAT"), std::string("/home/hr/简历")}) {
        const Answer a = save(own);
        EXPECT_NE(std::string::npos, a.text.find(">true<")) << shown(a);
        EXPECT_EQ(own, scalarText(stored));
    }
}

// ---- uploaded files and limits ------------------------------------------------------

// An import reads only a folder of the caller's own upload run: another
// recruiter's upload folder (already imported by its uploader) and the
// file server's other folders (the seed's source files) are refused, for a
// catalogue and for a position alike. A file above the client's 10 MB
// limit is refused unread, and so is a catalogue name above its 30
// characters.
TEST_F(StandinTrust, ImportsReadOnlyTheCallersOwnUploadsWithinTheClientsLimits)
{
    QTemporaryDir files;
    const QString root = files.path();
    qk::standin::setFileRoot(root);
    const QString run = QStringLiteral("/import/2024-5-1(9-0-0-0)");
    const std::string demoHr = kDemo.at("HR"), chenHr = "h0000000-0000-4000-8000-000000000002";
    const QString demoUploads = root + QStringLiteral("/users/") + QString::fromStdString(demoHr);
    const QString chenUploads = root + QStringLiteral("/users/") + QString::fromStdString(chenHr);
    ASSERT_TRUE(QDir().mkpath(demoUploads + run));
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/httpd/rsm/source")));
    for (const QString& file :
         {demoUploads + run + QStringLiteral("/王五_Java.txt"), root + QStringLiteral("/httpd/rsm/source/马六.txt")}) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("姓名：王五\n手机：13911110000\n邮箱：wangwu@example.com\n");
    }
    QFile big(demoUploads + run + QStringLiteral("/大文件.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(10240) * 1024 + 1)); // a byte above 10 MB; sparse: nothing is written
    big.close();

    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    const auto importInto = [&](const Caller& caller, const std::string& hr, const std::string& catalog,
                                const QString& folder) {
        return platform.call("TalentpoolService", "importResumeCatalog",
                             "<filePath>" + folder.toStdString() + "/</filePath><id>" + catalog + "</id><hrId>" + hr
                                 + "</hrId>",
                             caller);
    };
    const Answer own = importInto(Caller{demo, "hr_demo"}, demoHr, kDemo.at("CAT"), run);
    ASSERT_NE(std::string::npos, own.text.find("<ns10:successNum>1</ns10:successNum>")) << shown(own);
    EXPECT_NE(std::string::npos, own.text.find("文件超过10M")) << shown(own);

    const std::string chenCatalog = "k5000000-0000-4000-8000-000000000020";
    for (const QString& folder :
         {run, QStringLiteral("/httpd/rsm/source"), QStringLiteral("/import/../httpd/rsm/source")}) {
        const Answer theirs = importInto(Caller{chen, "hr_chen"}, chenHr, chenCatalog, folder);
        EXPECT_FALSE(theirs.fault()) << shown(theirs);
        EXPECT_NE(std::string::npos, theirs.text.find("<ns10:flag>false</ns10:flag>")) << folder.toStdString();
        EXPECT_EQ(std::string::npos, theirs.text.find("王五")) << folder.toStdString();
        EXPECT_EQ(std::string::npos, theirs.text.find("马六")) << folder.toStdString();
        const Answer asApplicants = platform.call("ApplicantResumeService", "importPositinResume",
                                                  "<relId>p0000000-0000-4000-8000-000000000801</relId><filePath>"
                                                      + folder.toStdString() + "/</filePath>",
                                                  Caller{chen, "hr_chen"});
        EXPECT_TRUE(asApplicants.fault() || asApplicants.text.find("flag>false<") != std::string::npos)
            << folder.toStdString() << ": " << shown(asApplicants);
        EXPECT_EQ(std::string::npos, asApplicants.text.find("王五")) << folder.toStdString();
    }
    EXPECT_EQ("0",
              scalarText("SELECT count(*) FROM resume WHERE name IN ('王五', '马六') AND owner_id = '" + chenHr + "'"));
    // His own upload run is his to import.
    ASSERT_TRUE(QDir().mkpath(chenUploads + QStringLiteral("/import/2024-5-2(9-0-0-0)")));
    QFile(demoUploads + run + QStringLiteral("/王五_Java.txt"))
        .copy(chenUploads + QStringLiteral("/import/2024-5-2(9-0-0-0)/王五_Java.txt"));
    const Answer his = importInto(Caller{chen, "hr_chen"}, chenHr, chenCatalog,
                                  QStringLiteral("/import/2024-5-2(9-0-0-0)"));
    EXPECT_NE(std::string::npos, his.text.find("<ns10:successNum>1</ns10:successNum>")) << shown(his);

    // A run planted in the file server's shared folder is nobody's: a
    // recruiter without an own folder of that name imports nothing of it,
    // into a catalogue or a position.
    const QString planted = QStringLiteral("/import/2024-5-3(9-0-0-0)");
    ASSERT_TRUE(QDir().mkpath(root + planted));
    {
        QFile upload(root + planted + QStringLiteral("/孙七_测试.txt"));
        ASSERT_TRUE(upload.open(QIODevice::WriteOnly));
        upload.write(QStringLiteral("姓名：孙七\n").toUtf8());
    }
    for (const auto& caller : {std::make_pair(Caller{demo, "hr_demo"}, std::make_pair(demoHr, kDemo.at("CAT"))),
                               std::make_pair(Caller{chen, "hr_chen"}, std::make_pair(chenHr, chenCatalog))}) {
        const Answer taken = importInto(caller.first, caller.second.first, caller.second.second, planted);
        EXPECT_NE(std::string::npos, taken.text.find("<ns10:flag>false</ns10:flag>")) << shown(taken);
        const Answer asApplicants = platform.call("ApplicantResumeService", "importPositinResume",
                                                  "<relId>p0000000-0000-4000-8000-000000000801</relId><filePath>"
                                                      + planted.toStdString() + "/</filePath>",
                                                  caller.first);
        EXPECT_EQ(std::string::npos, asApplicants.text.find("孙七")) << shown(asApplicants);
    }
    EXPECT_EQ("0", scalarText("SELECT count(*) FROM resume WHERE name = '孙七'"));
    // In each recruiter's own uploads a run's name binds nobody: hr_chen
    // uploading and importing a run of the name hr_demo's client is about
    // to use keeps hr_demo's own run from nobody.
    const QString same = QStringLiteral("/import/2024-5-4(9-0-0-0)");
    for (const auto& upload :
         {std::make_pair(chenHr, QStringLiteral("吴九")), std::make_pair(demoHr, QStringLiteral("郑十"))}) {
        const QString dir = root + QStringLiteral("/users/") + QString::fromStdString(upload.first) + same;
        ASSERT_TRUE(QDir().mkpath(dir));
        QFile f(dir + QLatin1Char('/') + upload.second + QStringLiteral("_测试.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringLiteral("姓名：") + upload.second + QLatin1Char('\n')).toUtf8());
    }
    const Answer chensRun = importInto(Caller{chen, "hr_chen"}, chenHr, chenCatalog, same);
    EXPECT_NE(std::string::npos, chensRun.text.find("<ns10:successNum>1</ns10:successNum>")) << shown(chensRun);
    const Answer demosRun = importInto(Caller{demo, "hr_demo"}, demoHr, kDemo.at("CAT"), same);
    EXPECT_NE(std::string::npos, demosRun.text.find("<ns10:successNum>1</ns10:successNum>")) << shown(demosRun);
    EXPECT_NE(std::string::npos, demosRun.text.find("郑十")) << shown(demosRun);
    EXPECT_EQ(std::string::npos, demosRun.text.find("吴九")) << shown(demosRun);
    // And a position's import of it reads his own run, not hr_demo's.
    const Answer chensApplicants = platform.call("ApplicantResumeService", "importPositinResume",
                                                 "<relId>p0000000-0000-4000-8000-000000000801</relId><filePath>"
                                                     + same.toStdString() + "/</filePath>",
                                                 Caller{chen, "hr_chen"});
    EXPECT_FALSE(chensApplicants.fault()) << shown(chensApplicants);
    EXPECT_EQ(std::string::npos, chensApplicants.text.find("郑十")) << shown(chensApplicants);
    qk::standin::setFileRoot(QString());

    // A catalogue name longer than the client allows is stored nowhere.
    const std::string tooLong = QString(31, QChar(0x540D)).toStdString();
    const std::string thirty = QString(30, QChar(0x540D)).toStdString();
    for (const std::string& name : {tooLong, thirty}) {
        platform.call("TalentpoolService", "createTalentCatalog",
                      "<talentCatalogVo><ns16:catalogName>" + name + "</ns16:catalogName><ns16:fatherCatalogId>"
                          + kDemo.at("CAT") + "</ns16:fatherCatalogId><ns16:hrId>" + demoHr
                          + "</ns16:hrId></talentCatalogVo>",
                      Caller{demo, "hr_demo"});
        platform.call("SyncService", "updateCatalogs",
                      "<catalogs><ns4:catalogName>" + name + "</ns4:catalogName><ns4:hrId>" + demoHr
                          + "</ns4:hrId><ns4:id>k-sync-" + std::to_string(name.size())
                          + "</ns4:id><ns4:opFlag>U</ns4:opFlag></catalogs>",
                      Caller{demo, "hr_demo"});
        platform.call("FavoritesService", "createFavoritesCatalog",
                      "<favoritesCatalogVo><ns8:catalogName>" + name + "</ns8:catalogName><ns8:hrId>" + demoHr
                          + "</ns8:hrId></favoritesCatalogVo>",
                      Caller{demo, "hr_demo"});
    }
    // Stored as it was checked: without the spaces around it.
    const std::string padded = "  " + thirty + std::string(500, ' ');
    const Answer synced = platform.call("SyncService", "updateCatalogs",
                                        "<catalogs><ns4:catalogName>" + padded + "</ns4:catalogName><ns4:hrId>" + demoHr
                                            + "</ns4:hrId><ns4:id>k-sync-padded</ns4:id><ns4:opFlag>U</ns4:opFlag>"
                                              "</catalogs>",
                                        Caller{demo, "hr_demo"});
    EXPECT_NE(std::string::npos, synced.text.find("true")) << shown(synced);
    EXPECT_EQ(thirty, scalarText("SELECT name FROM talent_catalog WHERE id = 'k-sync-padded'"));
    EXPECT_EQ("0", scalarText("SELECT count(*) FROM talent_catalog WHERE length(name) > 30"));
    EXPECT_EQ("0", scalarText("SELECT count(*) FROM favorites_catalog WHERE length(name) > 30"));
    EXPECT_EQ("3", scalarText("SELECT count(*) FROM talent_catalog WHERE length(name) = 30"));
    EXPECT_EQ("1", scalarText("SELECT count(*) FROM favorites_catalog WHERE length(name) = 30"));
    const Answer renamed = platform.call("TalentpoolService", "modifyTalentCatalog",
                                         "<talentCatalogVo><ns16:catalogName>" + tooLong
                                             + "</ns16:catalogName><ns16:hrId>" + demoHr + "</ns16:hrId><ns16:id>"
                                             + kDemo.at("CAT") + "</ns16:id></talentCatalogVo>",
                                         Caller{demo, "hr_demo"});
    EXPECT_NE(std::string::npos, renamed.text.find("false")) << shown(renamed);
}


// A site's check code belongs to the login that asked for it: the address
// of its picture renews the code for that recruiter alone, so nobody else
// who learnt the address can read it or spoil the one he was shown.
TEST_F(StandinTrust, ASitesCheckCodeIsRenewedOnlyForTheLoginThatAskedForIt)
{
    const std::string demo = platform.login("hr_demo", "demo1234");
    const std::string chen = platform.login("hr_chen", "chen1234");
    ASSERT_FALSE(demo.empty());
    ASSERT_FALSE(chen.empty());
    const Caller asDemo{demo, "hr_demo"};
    const Caller asChen{chen, "hr_chen"};
    const std::string hr = kDemo.at("HR");
    ASSERT_FALSE(platform
                     .call("WebBindResumeService", "webBind",
                           "<hrId>" + hr
                               + "</hrId><type>1</type><user>demo_corp</user>"
                                 "<username>wangmin</username><password>Cjol#2024</password>",
                           asDemo)
                     .fault());
    platform.call("WebLoginService", "login", "<hrId>" + hr + "</hrId><type>1</type>", asDemo); // asks for a code
    const std::string token = scalarText("SELECT token FROM web_check_code WHERE hr_user_id = '" + hr + "'");
    const auto code = [&] { return scalarText("SELECT code FROM web_check_code WHERE token = '" + token + "'"); };
    const std::string shownToDemo = code();
    ASSERT_FALSE(token.empty());
    ASSERT_FALSE(shownToDemo.empty());
    const std::string body = "<url>http://site.example.com/code?token=" + token + "</url>";

    const Answer other = platform.call("WebLoginService", "getRelatedWebCheckCode", body, asChen);
    EXPECT_TRUE(other.fault() || holdsNothing(other)) << shown(other);
    EXPECT_EQ(shownToDemo, code()) << "another recruiter renewed hr_demo's check code";

    const Answer own = platform.call("WebLoginService", "getRelatedWebCheckCode", body, asDemo);
    EXPECT_FALSE(own.fault() || holdsNothing(own)) << "the owner's own renewal: " << shown(own);
}

} // namespace
