// Stand-in web login service (sql/92_webbind.sql): logs an HR user in on a
// bound outside site and hands back the site's session cookies. A site that
// asks for a check code (cjol) first answers -44 and files an exception
// entry whose url names the check-code picture; the picture shows a fresh
// code each time it is fetched, and the next login must send the last one.
// Codes: 200 logged in, -44 check code wanted or wrong, -55 the site is not
// bound, -1 unknown site. Session cookies are stored only as hashes.

#include <QUrl>
#include <QUrlQuery>

#include "WebLoginServiceServer.h"
#include "standin/HandlerSupport.h"

QK_STANDIN_SERVICE(WebLoginService::WebLoginServiceSoap11BindingService, WebLoginService::serviceDescription,
                   "/hr_basicbusiness/services/WebLoginService.WebLoginServiceHttpSoap11Endpoint/")
QK_STANDIN_SERVICE(WebLoginService::WebLoginServiceSoap11BindingService, WebLoginService::serviceDescription,
                   "/hr_basicbusiness/services/WebLoginService")

namespace WebLoginService {
namespace {

using namespace qk::standin;
using Service = WebLoginServiceSoap11BindingService;

/// Letters and digits that cannot be mistaken for each other.
QString newCheckCode()
{
    static const char kAlphabet[] = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    QString code;
    const QString random = randomHex(4);
    for (int i = 0; i < 4; ++i)
        code += QLatin1Char(kAlphabet[random.midRef(2 * i, 2).toInt(nullptr, 16) % (sizeof kAlphabet - 1)]);
    return code;
}

/// The check-code picture: an SVG with the code between noise lines.
QByteArray checkCodePicture(const QString& code)
{
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"32\">"
                                 "<rect width=\"90\" height=\"32\" fill=\"#eef2f7\"/>");
    const QString noise = randomHex(8);
    for (int i = 0; i < 4; ++i) {
        const int a = noise.midRef(4 * i, 2).toInt(nullptr, 16) % 32,
                  b = noise.midRef(4 * i + 2, 2).toInt(nullptr, 16) % 32;
        svg += QStringLiteral("<line x1=\"0\" y1=\"%1\" x2=\"90\" y2=\"%2\" stroke=\"#9ab\"/>").arg(a).arg(b);
    }
    svg += QStringLiteral("<text x=\"10\" y=\"24\" font-family=\"monospace\" font-size=\"20\" letter-spacing=\"4\" "
                          "fill=\"#234\">%1</text></svg>")
               .arg(code);
    return svg.toUtf8();
}

/// Files the entry that asks the client for a check code, with a new code
/// behind its picture.
void askForCheckCode(const QString& hrId, int site, const QString& mac, const QString& baseUrl)
{
    const QString token = newId();
    changed(QStringLiteral("DELETE FROM web_check_code WHERE hr_user_id = ? AND site_type = ?"), {hrId, site});
    changed(QStringLiteral("INSERT INTO web_check_code (token, hr_user_id, site_type, code, issue_time) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {token, hrId, site, newCheckCode(), now()});
    QUrl url(baseUrl);
    url.setQuery(QUrlQuery({{QStringLiteral("token"), token}}));
    changed(
        QStringLiteral("INSERT INTO web_exception (id, hr_user_id, mac_address, type, error_code, url, create_time) "
                       "VALUES (?, ?, ?, ?, -44, ?, ?)"),
        {newId(), hrId, mac.isEmpty() ? QVariant(QVariant::String) : QVariant(mac), site,
         url.toString(QUrl::FullyEncoded), now()});
}

/// Whether the code is the last one shown for the user's login on the site;
/// a code is good for one try.
bool checkCodeMatches(const QString& hrId, int site, const QString& typed)
{
    const QString code = scalar(
                             QStringLiteral("SELECT code FROM web_check_code WHERE hr_user_id = ? AND site_type = ?"),
                             {hrId, site})
                             .toString();
    changed(QStringLiteral("DELETE FROM web_check_code WHERE hr_user_id = ? AND site_type = ?"), {hrId, site});
    return !code.isEmpty() && code.compare(typed.trimmed(), Qt::CaseInsensitive) == 0;
}

ns2__CookieVo* cookie(struct soap* soap, const char* name, const QString& value, int type)
{
    auto* c = soap_new_ns2__CookieVo(soap);
    c->name = soap_strdup(soap, name);
    c->value = dup(soap, value);
    c->type = qk::standin::value(soap, type);
    return c;
}

ns2__WebLoginResultVo* result(struct soap* soap, int code, const QString& message)
{
    auto* r = soap_new_ns2__WebLoginResultVo(soap);
    r->returnCode = value(soap, code);
    r->returnMsg = dup(soap, message);
    return r;
}

} // namespace

// The picture of the code behind the address's token; an address that
// names no waiting code gets no picture.
int Service::getRelatedWebCheckCode(_ns1__getRelatedWebCheckCode* req, _ns1__getRelatedWebCheckCodeResponse& resp)
{
    const QString token =
        QUrlQuery(QUrl(toQString(req ? req->url : nullptr)).query()).queryItemValue(QStringLiteral("token"));
    // The address reaches the caller's own code only: another's is no more
    // his to read or renew than that login's site session.
    const QString hrId = requestHrId(this);
    if (token.isEmpty() || hrId.isEmpty()
        || !exists(QStringLiteral("SELECT 1 FROM web_check_code WHERE token = ? AND hr_user_id = ?"), {token, hrId}))
        return SOAP_OK;
    const QString code = newCheckCode();
    changed(QStringLiteral("UPDATE web_check_code SET code = ?, issue_time = ? WHERE token = ?"), {code, now(), token});
    const QByteArray picture = checkCodePicture(code);
    auto* b = soap_new_xsd__base64Binary(this);
    b->__size = picture.size();
    b->__ptr = static_cast<unsigned char*>(soap_malloc(this, size_t(picture.size())));
    memcpy(b->__ptr, picture.constData(), size_t(picture.size()));
    resp.return_ = b;
    return SOAP_OK;
}

int Service::login(_ns1__login* req, _ns1__loginResponse& resp)
{
    const QString hrId = toQString(req ? req->hrId : nullptr);
    if (!mayActFor(this, hrId))
        return soap_senderfault("Not your data", nullptr);
    const int site = req && req->type ? *req->type : 0;
    const QString mac = toQString(req ? req->macAdd : nullptr);
    QSqlQuery s(database());
    if (!runQuery(s, QStringLiteral("SELECT needs_check_code, check_code_url FROM web_site WHERE type = ?"), {site})
        || !s.next()) {
        resp.return_ = result(this, -1, QStringLiteral("不支持的网站"));
        return SOAP_OK;
    }
    const QString account = scalar(QStringLiteral("SELECT site_account_id FROM web_bind WHERE hr_user_id = ? AND "
                                                  "site_type = ?"),
                                   {hrId, site})
                                .toString();
    if (account.isEmpty()) {
        resp.return_ = result(this, -55, QStringLiteral("未绑定该网站账号"));
        return SOAP_OK;
    }
    // A site that asks for a check code knows a device it let in before
    // (a session of the same account from the same machine): it asks again
    // only of a new one, not at every login.
    const bool knownDevice = !mac.trimmed().isEmpty()
                             && exists(
                                 QStringLiteral("SELECT 1 FROM web_session WHERE hr_user_id = ? AND site_type = ? AND "
                                                "site_account_id = ? AND mac_address = ?"),
                                 {hrId, site, account, mac});
    if (s.value(0).toInt() != 0 && !knownDevice) {
        const QString typed = toQString(req->checkcode);
        if (typed.trimmed().isEmpty() || !checkCodeMatches(hrId, site, typed)) {
            askForCheckCode(hrId, site, mac, s.value(1).toString());
            resp.return_ = result(
                this, -44, typed.trimmed().isEmpty() ? QStringLiteral("请输入验证码") : QStringLiteral("验证码错误"));
            return SOAP_OK;
        }
    }
    const QString session = randomHex(16);
    changed(QStringLiteral("INSERT INTO web_session (cookie_hash, hr_user_id, site_type, site_account_id, mac_address, "
                           "login_time) VALUES (?, ?, ?, ?, ?, ?)"),
            {saltedHash(QString(), session), hrId, site, account, mac, now()});
    auto* r = result(this, 200, QStringLiteral("登录成功"));
    std::vector<ns2__CookieVo*> cookies{cookie(this, "JSESSIONID", session, 1),
                                        cookie(this, "site", QString::number(site), 0)};
    r->__sizecookies = fillArray(this, cookies, &r->cookies);
    resp.return_ = r;
    return SOAP_OK;
}

} // namespace WebLoginService
