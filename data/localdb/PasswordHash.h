#pragma once
#include <QString>

// Protected form of a stored account password:
//   pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>
// (PBKDF2-HMAC-SHA256, 16-byte random salt, 32-byte hash). The local account
// table keeps only this text; the clear password is never stored.
namespace passwordhash {

constexpr int kDefaultIterations = 100000;
constexpr int kMinIterations = 100000;

// A new protected form with a fresh random salt; empty only when the
// system's random source fails.
QString hashPassword(const QString& password, int iterations = kDefaultIterations);

// True when `password` matches the protected form `stored`. Malformed,
// empty or weaker-than-allowed stored texts never match.
bool verifyPassword(const QString& password, const QString& stored);

} // namespace passwordhash
