#include "launcher/UpdateSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

QString updatePublicKeyPath(const QString& appDir)
{
    return appDir + QStringLiteral("/ini/update_public.pem");
}

QString signaturePathFor(const QString& packagePath)
{
    return packagePath + QStringLiteral(".sig");
}

bool verifyPackageSignature(const QString& packagePath, const QString& signaturePath, const QString& publicKeyPath)
{
    QFile keyFile(publicKeyPath);
    QFile sigFile(signaturePath);
    if (!keyFile.open(QIODevice::ReadOnly) || !sigFile.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = keyFile.read(16 * 1024);
    const QByteArray signature = sigFile.read(1024);
    if (signature.size() != 64)
        return false;

    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), &BIO_free);
    if (!bio)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr),
                                                            &EVP_PKEY_free);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;

    // Ed25519 signs the message whole: the archive is mapped, not read
    // into memory.
    QFile package(packagePath);
    if (!package.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = package.size();
    const uchar empty = 0;
    const uchar* data = size > 0 ? package.map(0, size) : &empty;
    if (!data)
        return false;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1
                    && EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                        size_t(signature.size()), data, size_t(size))
                           == 1;
    return ok;
}
