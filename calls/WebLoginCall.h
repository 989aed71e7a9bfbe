#pragma once
// Calls of the web login service (endpoint setting "WebLoginService"): the
// check-code picture of an outside job site and the login on it.

#include "calls/CallSupport.h"
#include "data/center/WebLoginCalls.h"

class WebLoginCall : public WebLoginCalls
{
public:
    explicit WebLoginCall(const qk::calls::CallContext& context) : m_context(context) {}

    /// The site's answer code of an accepted login.
    static constexpr int kLoggedIn = 200;

    bool getRelatedWebCheckCode(const std::string& hrId, int type, const std::string& url, std::string& path) override;
    bool login(const std::string& hrId, int type, const std::string& macAdd, const std::string& checkCode,
               std::string& message, int& code, QVector<CookieRecord>& cookies) override;

private:
    const qk::calls::CallContext& m_context;
};
