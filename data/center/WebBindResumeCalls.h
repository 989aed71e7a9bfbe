#pragma once
#include <QMap>
#include <QString>
#include <QVector>

#include "convert/PositionRecords.h"

#include <string>

struct CookieRecord;
struct RelatedUserInfoRecord;
struct MyExceptionRecord;
struct CjolDepartmentRecord;
struct PositionRecord;
struct PosAndMsgRecord;
struct SearcherConditionRecord;
struct SearcherQueryParam;
struct ResumeRecord;

// What the data center needs of the outside job-site binding service's
// calls. Sites are coded 1 "cjol", 2 "zhaopin", 3 "51job", 0 any other.
// Cookies are the site's login cookies from the web login; they are read
// only. Answer texts come back page-safe.
class WebBindResumeCalls
{
public:
    virtual ~WebBindResumeCalls() = default;

    // Binding and unbinding: true when the server answered "success"; the
    // answer text is handed back whenever the server sent one. The password
    // goes only into the request.
    virtual bool webBind(const std::string& hrId, int type, const std::string& user, const std::string& username,
                         const std::string& password, std::string& answer) = 0;
    virtual bool webUnBind(const std::string& hrId, int type, std::string& answer) = 0;
    // Status per site ("cjol", "51job", "zhaopin") as the server reports it;
    // the map is cleared first.
    virtual bool getRelatedWebStatus(const std::string& hrId, QMap<QString, int>& status) = 0;
    // The bound site account's state; the record is filled only when the
    // answer has one.
    virtual bool getUserinfo(const std::string& hrId, int type, const std::string& macAdd,
                             const QVector<CookieRecord>& cookies, RelatedUserInfoRecord& info) = 0;
    // The user's exception entry: true only for an entry with a url.
    virtual bool loadMyException(const std::string& hrId, const std::string& macAdd, MyExceptionRecord& entry) = 0;
    virtual bool deleteMyExceptionById(const std::string& id) = 0;

    // The positions the bound sites hold for the user, appended; false when
    // there are none.
    virtual bool getRelatedWebPos(const std::string& hrId, const std::string& macAdd,
                                  const QVector<CookieRecord>& cookies, QVector<PositionRecord>& positions) = 0;
    // The "cjol" account's departments with their folders, appended; false
    // when the answer holds none.
    virtual bool getCjolDepartmentVos(const std::string& hrId, const std::string& macAdd,
                                      const QVector<CookieRecord>& cookies,
                                      QVector<CjolDepartmentRecord>& departments) = 0;
    // True when the site took the position (the answer's error code empty).
    virtual bool sendPosToRelatedWebRedo(const std::string& hrId, const PositionRecord& position, int type,
                                         const QVector<CookieRecord>& cookies, PosAndMsgRecord& result) = 0;

    // The site account's resume folders as one text (replaced only when the
    // answer has one).
    virtual bool getResumeFolderString(const QVector<CookieRecord>& cookies, std::string& folders) = 0;
    // Fetching the bound sites' resumes, all or one position's: the
    // "success" rule of webBind.
    virtual bool getRelatedWebRsm(const std::string& hrId, const QVector<CookieRecord>& cookies,
                                  const std::string& macAdd, std::string& answer) = 0;
    virtual bool getRelatedWebRsmByPos(const std::string& hrId, const std::string& posId, const std::string& macAdd,
                                       const QVector<CookieRecord>& cookies, std::string& answer) = 0;
    // One-way: true when the request was sent and acknowledged.
    virtual bool getRelatedWebRsmByLibary(const std::string& hrId, int type, const std::string& macAdd,
                                          const QVector<CookieRecord>& cookies) = 0;
    // Resumes found on the bound sites, appended; the page becomes page 1
    // of 1 holding the whole list.
    virtual bool searchWebResume(const QVector<CookieRecord>& cookies, const std::string& macAdd,
                                 const SearcherConditionRecord& condition, SearcherQueryParam& page,
                                 const std::string& type, QVector<ResumeRecord>& resumes) = 0;
};
