#pragma once
// Text between Qt (QString), the records (UTF-8 std::string) and the SOAP
// runtime (UTF-8 char*). Every conversion is explicit UTF-8; malformed bytes
// become U+FFFD on the way into a QString. The one place for these helpers:
// do not define local copies.

#include <QByteArray>
#include <QString>

#include <string>

namespace qk {

inline QString toQString(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), int(utf8.size()));
}

/// A null pointer gives an empty string.
inline QString toQString(const char* utf8)
{
    return utf8 ? QString::fromUtf8(utf8) : QString();
}

inline std::string toStdString(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

/// A null pointer gives an empty string.
inline std::string toStdString(const char* utf8)
{
    return utf8 ? std::string(utf8) : std::string();
}

/// A request field that borrows the caller's characters: valid while the
/// string lives and is not changed. The runtime only reads request text.
inline char* soapText(const std::string& utf8)
{
    return const_cast<char*>(utf8.c_str());
}

/// Whether a text the platform answered is written for the recruiter: one
/// in Chinese. Its other texts are a developer's words, for the log only.
inline bool isTextForTheUser(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    return false;
}

} // namespace qk
