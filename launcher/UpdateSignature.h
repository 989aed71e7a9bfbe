#pragma once
#include <QString>

// Update packages are signed with Ed25519 over the whole archive file; the
// signature (64 raw bytes) travels beside the package as "<package>.sig",
// and the public key (PEM) is shipped in the application folder. The
// private key never is: see scripts/sign-update.sh.

// The public key file of an application folder.
QString updatePublicKeyPath(const QString& appDir);
// The signature file of a package.
QString signaturePathFor(const QString& packagePath);

// True only when the signature file holds a valid Ed25519 signature of the
// package's bytes by the key in publicKeyPath.
bool verifyPackageSignature(const QString& packagePath, const QString& signaturePath, const QString& publicKeyPath);
