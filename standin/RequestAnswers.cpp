#include "standin/RequestAnswers.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cstring>

#include "standin/HandlerSupport.h"
#include "standin/StandinDb.h"
#include "standin/StandinRegistry.h"

namespace qk::standin {
namespace {

constexpr qint64 kKeptSeconds = 24 * 3600;

const RequestUser* keyedCaller(struct soap* soap)
{
    const auto* user = soap ? static_cast<const RequestUser*>(soap->user) : nullptr;
    if (!user || !user->proven || user->name.isEmpty() || !user->request)
        return nullptr;
    // A key is a token of the caller's own making, never long.
    if (user->requestKey.isEmpty() || user->requestKey.size() > 128)
        return nullptr;
    return user;
}

// The request's body (its envelope, after the HTTP header): what makes two
// tries the same request.
QString bodyHash(const std::string& request)
{
    const std::size_t at = request.find("\r\n\r\n");
    const std::size_t from = at == std::string::npos ? 0 : at + 4;
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::fromRawData(request.data() + from, int(request.size() - from)),
                                 QCryptographicHash::Sha256)
            .toHex());
}

// An answer may hold secrets (an outside site's session cookies): it is
// kept sealed under the request's key, which the platform does not keep
// (its rows are found by a hash of it), so only the caller that sent the
// key can have it again. AES-256-GCM; the row holds nonce, tag and text.
QByteArray keyBytes(const QString& requestKey, const char* use)
{
    return QCryptographicHash::hash(QByteArray(use) + requestKey.toUtf8(), QCryptographicHash::Sha256);
}

QByteArray sealed(const QString& requestKey, const std::string& answer)
{
    const QByteArray key = keyBytes(requestKey, "answer:");
    unsigned char nonce[12];
    if (RAND_bytes(nonce, sizeof nonce) != 1)
        return QByteArray();
    QByteArray out(int(sizeof nonce + 16 + answer.size()), '\0');
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    std::memcpy(o, nonce, sizeof nonce);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, sizeof nonce, nullptr) == 1
              && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                    nonce)
                     == 1
              && EVP_EncryptUpdate(ctx, o + sizeof nonce + 16, &n,
                                   reinterpret_cast<const unsigned char*>(answer.data()), int(answer.size()))
                     == 1
              && EVP_EncryptFinal_ex(ctx, o + sizeof nonce + 16 + n, &n) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, o + sizeof nonce) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? out : QByteArray();
}

std::string opened(const QString& requestKey, const QByteArray& row)
{
    if (row.size() < 12 + 16)
        return std::string();
    const QByteArray key = keyBytes(requestKey, "answer:");
    const auto* in = reinterpret_cast<const unsigned char*>(row.constData());
    std::string out(std::size_t(row.size() - 28), '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, 12, nullptr) == 1
              && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()), in)
                     == 1
              && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(&out[0]), &n, in + 28, row.size() - 28) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, 16, const_cast<unsigned char*>(in + 12)) == 1
              && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(&out[0]) + n, &n) == 1;
    EVP_CIPHER_CTX_free(ctx);
    return ok ? out : std::string();
}

// The row's name for a caller's key.
QString rowKey(const RequestUser& user)
{
    return QString::fromLatin1(keyBytes(user.requestKey, "row:").toHex());
}

// A kept answer goes again on a connection that closes after it: the first
// request may have asked to keep its connection, this one not.
std::string closing(std::string answer)
{
    const std::size_t end = answer.find("\r\n\r\n");
    const std::string keep = "\r\nConnection: keep-alive\r\n";
    const std::size_t at = answer.find(keep);
    if (at != std::string::npos && at < end)
        answer.replace(at, keep.size(), "\r\nConnection: close\r\n");
    return answer;
}

} // namespace

bool keepRequestAnswers(QSqlDatabase& db, QString* error)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS request_answer (request_key TEXT NOT NULL, "
                               "account TEXT NOT NULL, body_hash TEXT NOT NULL, answer BLOB NOT NULL, "
                               "kept_at INTEGER NOT NULL, PRIMARY KEY (account, request_key))"))
        || !q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_request_answer_kept ON request_answer (kept_at)"))
        || !q.exec(QStringLiteral("DELETE FROM request_answer WHERE kept_at < %1")
                       .arg(QDateTime::currentSecsSinceEpoch() - kKeptSeconds))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool takeKeptAnswer(struct soap* soap)
{
    const RequestUser* user = keyedCaller(soap);
    if (!user)
        return false;
    std::string answer;
    {
        Statement s(QStringLiteral("SELECT answer, body_hash FROM request_answer WHERE account = ? AND "
                                   "request_key = ? AND kept_at >= ?"),
                    {user->name, rowKey(*user), QDateTime::currentSecsSinceEpoch() - kKeptSeconds});
        if (!s.ok() || !s.query().next() || s.query().value(1).toString() != bodyHash(*user->request))
            return false;
        answer = opened(user->requestKey, s.query().value(0).toByteArray());
    }
    if (answer.empty())
        return false;
    answer = closing(std::move(answer));
    // The request is read to its end, as the operation would have read it,
    // so that the context serves the next request from a clean state. The
    // body is the one answered before: how its reading ends changes nothing.
    (void)(soap_ignore(soap) || soap_body_end_in(soap) || soap_envelope_end_in(soap) || soap_end_recv(soap));
    soap->error = SOAP_OK;
    static_cast<RequestUser*>(soap->user)->replay = std::move(answer);
    return true;
}

void keepAnswerOf(struct soap* soap, const std::string& answer)
{
    const RequestUser* user = keyedCaller(soap);
    if (!user || !requestWrites() || answer.rfind("HTTP/", 0) != 0)
        return;
    const QByteArray kept = sealed(user->requestKey, answer);
    if (kept.isEmpty())
        return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    changed(QStringLiteral("DELETE FROM request_answer WHERE kept_at < ?"), {now - kKeptSeconds});
    changed(QStringLiteral("INSERT OR REPLACE INTO request_answer (request_key, account, body_hash, answer, kept_at) "
                           "VALUES (?, ?, ?, ?, ?)"),
            {rowKey(*user), user->name, bodyHash(*user->request), kept, now});
}

} // namespace qk::standin
