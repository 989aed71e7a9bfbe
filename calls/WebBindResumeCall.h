#pragma once
// Calls of the outside job-site binding service (endpoint setting
// "WebBindResumeService"): binding site accounts, their state and exception
// entries, the positions and departments of the bound sites, and their
// resumes.

#include "calls/CallSupport.h"
#include "data/center/WebBindResumeCalls.h"

class WebBindResumeCall : public WebBindResumeCalls
{
public:
    explicit WebBindResumeCall(const qk::calls::CallContext& context) : m_context(context) {}

    // Binding, status and exception entries.
    bool webBind(const std::string& hrId, int type, const std::string& user, const std::string& username,
                 const std::string& password, std::string& answer) override;
    bool webUnBind(const std::string& hrId, int type, std::string& answer) override;
    bool getRelatedWebStatus(const std::string& hrId, QMap<QString, int>& status) override;
    bool getUserinfo(const std::string& hrId, int type, const std::string& macAdd, const QVector<CookieRecord>& cookies,
                     RelatedUserInfoRecord& info) override;
    bool loadMyException(const std::string& hrId, const std::string& macAdd, MyExceptionRecord& entry) override;
    bool deleteMyExceptionById(const std::string& id) override;

    // Positions and departments.
    bool getRelatedWebPos(const std::string& hrId, const std::string& macAdd, const QVector<CookieRecord>& cookies,
                          QVector<PositionRecord>& positions) override;
    bool getCjolDepartmentVos(const std::string& hrId, const std::string& macAdd, const QVector<CookieRecord>& cookies,
                              QVector<CjolDepartmentRecord>& departments) override;
    bool sendPosToRelatedWebRedo(const std::string& hrId, const PositionRecord& position, int type,
                                 const QVector<CookieRecord>& cookies, PosAndMsgRecord& result) override;

    // Resumes of the bound sites.
    bool getResumeFolderString(const QVector<CookieRecord>& cookies, std::string& folders) override;
    bool getRelatedWebRsm(const std::string& hrId, const QVector<CookieRecord>& cookies, const std::string& macAdd,
                          std::string& answer) override;
    bool getRelatedWebRsmByPos(const std::string& hrId, const std::string& posId, const std::string& macAdd,
                               const QVector<CookieRecord>& cookies, std::string& answer) override;
    bool getRelatedWebRsmByLibary(const std::string& hrId, int type, const std::string& macAdd,
                                  const QVector<CookieRecord>& cookies) override;
    bool searchWebResume(const QVector<CookieRecord>& cookies, const std::string& macAdd,
                         const SearcherConditionRecord& condition, SearcherQueryParam& page, const std::string& type,
                         QVector<ResumeRecord>& resumes) override;

private:
    const qk::calls::CallContext& m_context;
};
