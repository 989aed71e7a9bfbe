/*
 * Verifies Ed25519 signatures with OpenSSL against a public key read from a PEM file. The key is
 * loaded anew for each check, and a failure at any step, from an unreadable key file to a
 * signature that does not match, comes back as the same plain false.
 */
#include "launcher/UpdateSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

QString updatePublicKeyPath(const QString& appDir)
{
    return appDir + QStringLiteral("/ini/update_public.pem");
}

QString signaturePathFor(const QString& signedPath)
{
    return signedPath + QStringLiteral(".sig");
}

namespace {

bool verifyRaw(const uchar* data, size_t size, const QByteArray& signature, const QString& publicKeyPath)
{
    if (signature.size() != 64)
        return false;
    QFile keyFile(publicKeyPath);
    if (!keyFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = keyFile.read(16 * 1024);
    // The memory BIO reads straight from pem without a copy, so pem must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    // A key of another type is refused, even when its PEM is well formed.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // No digest is named because Ed25519 does its own hashing and takes the message in one call.
    // Only 1 means valid; errors may be 0 or negative.
    return ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1
           && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                               size_t(signature.size()), data, size)
                  == 1;
}

} // namespace

bool verifySignature(const QByteArray& message, const QByteArray& signature, const QString& publicKeyPath)
{
    static const uchar empty = 0;
    const uchar* data = message.isEmpty() ? &empty : reinterpret_cast<const uchar*>(message.constData());
    return verifyRaw(data, size_t(message.size()), signature, publicKeyPath);
}
