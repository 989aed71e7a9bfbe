/*
 * Turns a password into a self-describing text and checks a password against one. Both ways share
 * one derivation; checking takes salt and iteration count from the text, so texts made with
 * different allowed counts keep matching.
 */
#include "data/localdb/PasswordHash.h"

#include <QByteArray>
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace passwordhash {
namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
// Stored texts with absurd counts are refused rather than run.
constexpr int kMaxIterations = 10000000;
const char kScheme[] = "pbkdf2-sha256";

bool derive(const QByteArray& password, const QByteArray& salt, int iterations, QByteArray& out)
{
    // Sized first, since the size is passed on as the key length and the data as the output
    // buffer.
    out.resize(kHashBytes);
    return PKCS5_PBKDF2_HMAC(password.constData(), password.size(),
                             reinterpret_cast<const unsigned char*>(salt.constData()), salt.size(), iterations,
                             EVP_sha256(), out.size(), reinterpret_cast<unsigned char*>(out.data()))
           == 1;
}

} // namespace

QString hashPassword(const QString& password, int iterations)
{
    // A lower count would give a text that verifyPassword refuses: 5000 becomes 100000.
    if (iterations < kMinIterations)
        iterations = kMinIterations;
    QByteArray salt(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt.size()) != 1)
        return QString();
    QByteArray hash;
    if (!derive(password.toUtf8(), salt, iterations, hash))
        return QString();
    // Base64 holds neither $ nor %, so the text splits back into four and later arg calls find
    // only their own markers.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(QLatin1String(kScheme))
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()))
        .arg(QString::fromLatin1(hash.toBase64()));
}

bool verifyPassword(const QString& password, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != QLatin1String(kScheme))
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The hash length is settled here because the comparison below reads kHashBytes from both
    // buffers.
    if (salt.size() < kSaltBytes || expected.size() != kHashBytes)
        return false;
    QByteArray actual;
    if (!derive(password.toUtf8(), salt, iterations, actual))
        return false;
    // Takes the same time wherever the first difference lies.
    return CRYPTO_memcmp(actual.constData(), expected.constData(), kHashBytes) == 0;
}

} // namespace passwordhash
