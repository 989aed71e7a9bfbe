#pragma once
#include <QVector>

#include <string>

struct CookieRecord;

// What the data center needs of the web login service's calls: the check
// code picture of an outside site and the login on it, which hands back the
// site's login cookies.
class WebLoginCalls
{
public:
    virtual ~WebLoginCalls() = default;

    // Stores the picture at the address in a new file of "downloads/temp/"
    // and sets its path; false when no bytes came.
    virtual bool getRelatedWebCheckCode(const std::string& hrId, int type, const std::string& url,
                                        std::string& path) = 0;
    // True when the site accepted the login: the cookies (cleared first)
    // then hold its login cookies. On a refusal the message and the code
    // hold the server's (-44 a check code wanted, -55 the site not bound).
    virtual bool login(const std::string& hrId, int type, const std::string& macAdd, const std::string& checkCode,
                       std::string& message, int& code, QVector<CookieRecord>& cookies) = 0;
};
