#pragma once
// A key pair of the test's own for releases: the public half goes to an
// application folder, the private half signs as the release script does
// (Ed25519 over a file's bytes, "<file>.sig"): the version file that names
// the package's version, size and SHA-256.
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pem.h>

namespace signing {

class KeyPair
{
public:
    KeyPair()
    {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        if (ctx && EVP_PKEY_keygen_init(ctx) == 1)
            EVP_PKEY_keygen(ctx, &m_key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~KeyPair() { EVP_PKEY_free(m_key); }
    KeyPair(const KeyPair&) = delete;
    KeyPair& operator=(const KeyPair&) = delete;

    // Writes the public key where an application folder keeps it.
    bool installPublicKey(const QString& appDir) const
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_PUBKEY(bio, m_key);
        char* data = nullptr;
        const long n = BIO_get_mem_data(bio, &data);
        const QByteArray pem(data, int(n));
        BIO_free(bio);
        QDir().mkpath(appDir + "/ini");
        QFile f(appDir + "/ini/update_public.pem");
        return !pem.isEmpty() && f.open(QIODevice::WriteOnly) && f.write(pem) == pem.size();
    }

    QByteArray sign(const QByteArray& message) const
    {
        QByteArray signature(64, 0);
        size_t length = size_t(signature.size());
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        const bool ok = EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, m_key) == 1
                        && EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &length,
                                          reinterpret_cast<const unsigned char*>(message.constData()),
                                          size_t(message.size()))
                               == 1;
        EVP_MD_CTX_free(ctx);
        return ok ? signature.left(int(length)) : QByteArray();
    }

    // Writes a file and its signature "<path>.sig".
    bool writeSigned(const QString& path, const QByteArray& bytes) const
    {
        {
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
                return false;
        }
        return signFile(path);
    }

    // Writes "<archive>.sig" for the archive as it is now.
    bool signFile(const QString& archive) const
    {
        QFile in(archive);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        const QByteArray signature = sign(in.readAll());
        QFile out(archive + ".sig");
        return signature.size() == 64 && out.open(QIODevice::WriteOnly) && out.write(signature) == 64;
    }

private:
    EVP_PKEY* m_key = nullptr;
};

// A version file as the release script writes it, for a package's bytes.
inline QByteArray versionFile(const QByteArray& version, const QByteArray& package)
{
    return version + "\r\nsize=" + QByteArray::number(package.size())
           + "\r\nsha256=" + QCryptographicHash::hash(package, QCryptographicHash::Sha256).toHex() + "\r\n";
}

inline QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace signing
