#pragma once
#include <QByteArray>
#include <QString>

// Releases are signed with Ed25519; the public key (PEM) is shipped in the
// application folder, the private key never is: see scripts/sign-update.sh.

// The public key file of an application folder.
QString updatePublicKeyPath(const QString& appDir);
// The signature file of a signed file: "<file>.sig", 64 raw bytes.
QString signaturePathFor(const QString& signedPath);

// True only when signature is a valid Ed25519 signature of message by the
// key in publicKeyPath.
bool verifySignature(const QByteArray& message, const QByteArray& signature, const QString& publicKeyPath);
