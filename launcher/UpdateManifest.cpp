/*
 * Reads and checks the signed version file of a release, holds a package against it, and reads or
 * writes the version recorded in the settings. One strict parser serves both the version file and
 * the settings, so versions are compared as four numbers and never as text. readSignedManifest
 * verifies the signature over the raw bytes before it parses them; the size and hash it yields are
 * what packageMatches then needs. The functions share no state, and an out version or manifest is
 * written only on success.
 */
#include "launcher/UpdateManifest.h"

#include "launcher/UpdateSignature.h"

#include "data/center/SettingsFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>

bool parseVersion(const QString& text, Version* out)
{
    // Empty parts are kept by split, so "1..5.1" has four parts and fails on the empty one below,
    // while "1.0.5" fails here with three.
    const QStringList parts = text.trimmed().split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    Version v{};
    for (int i = 0; i < 4; ++i) {
        const QString& part = parts.at(i);
        // Nine digits always fit an int; anything else (letters, signs,
        // full-width digits, white space inside) is no version.
        if (part.isEmpty() || part.size() > 9)
            return false;
        int value = 0;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
            value = value * 10 + (c.unicode() - '0');
        }
        v[size_t(i)] = value;
    }
    *out = v;
    return true;
}

int compareVersions(const Version& a, const Version& b)
{
    for (size_t i = 0; i < 4; ++i) {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

QString versionText(const Version& v)
{
    return QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

ManifestRead readSignedManifest(const QString& path, const QString& publicKeyPath, UpdateManifest* out,
                                QString* problem)
{
    const auto malformed = [problem](const char* what) {
        if (problem)
            *problem = QString::fromUtf8(what);
        return ManifestRead::Malformed;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ManifestRead::Missing;
    // One byte more than allowed is asked for: 513 bytes back means the file is too long, without
    // loading the rest of it.
    const QByteArray bytes = file.read(kManifestMaxBytes + 1);
    if (bytes.size() > kManifestMaxBytes)
        return ManifestRead::TooLong;
    QFile sigFile(signaturePathFor(path));
    if (!sigFile.open(QIODevice::ReadOnly))
        return ManifestRead::BadSignature;
    // A signature has 64 bytes; asking for 65 lets a longer file show itself and fail the length
    // check instead of being cut to a fitting size.
    if (!verifySignature(bytes, sigFile.read(65), publicKeyPath))
        return ManifestRead::BadSignature;

    // Even empty input splits into one (empty) piece, so first() below has an element to return.
    const QList<QByteArray> lines = bytes.split('\n');
    UpdateManifest m;
    // The first line is the version and nothing else: no byte after it (a
    // NUL included) is read past; only its line end may follow.
    QByteArray first = lines.first();
    if (first.endsWith('\r'))
        first.chop(1);
    // parseVersion forgives white space around the text, so it is refused here first. The explicit
    // size carries a NUL into the string, where the digit check stops it.
    if (first.trimmed() != first || !parseVersion(QString::fromLatin1(first.constData(), first.size()), &m.version))
        return malformed("第一行不是版本号(四组数字,如1.0.5.1)");
    bool haveSize = false;
    for (int i = 1; i < lines.size(); ++i) {
        // Unknown lines are skipped, and when a key is repeated the last readable value wins.
        const QByteArray line = lines.at(i).trimmed();
        if (line.startsWith("size=")) {
            const QByteArray digits = line.mid(5);
            // Fifteen digits stay far below the limit of 64 bits, so the conversion cannot
            // overflow.
            bool ok = !digits.isEmpty() && digits.size() <= 15;
            for (const char c : digits)
                ok = ok && c >= '0' && c <= '9';
            if (ok) {
                m.size = digits.toULongLong(&ok);
                haveSize = ok;
            }
        } else if (line.startsWith("sha256=")) {
            const QByteArray hex = line.mid(7).toLower();
            bool ok = hex.size() == 64;
            // QByteArray::fromHex skips characters that are not hex digits, so they have to be
            // refused before the conversion.
            for (const char c : hex)
                ok = ok && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
            if (ok)
                m.sha256 = QByteArray::fromHex(hex);
        }
    }
    if (!haveSize)
        return malformed("没有可读的更新包大小(size=)");
    if (m.sha256.size() != 32)
        return malformed("没有可读的更新包校验值(sha256=)");
    *out = m;
    return ManifestRead::Ok;
}

bool packageMatches(const QString& packagePath, const UpdateManifest& manifest)
{
    QFile package(packagePath);
    return package.open(QIODevice::ReadOnly) && packageMatches(package, manifest);
}

bool packageMatches(QIODevice& package, const UpdateManifest& manifest)
{
    if (!package.isReadable() || !package.seek(0) || quint64(package.size()) != manifest.size)
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    quint64 count = 0;
    while (!package.atEnd()) {
        const QByteArray block = package.read(256 * 1024);
        // Nothing read before the end means a read error; going on would loop forever.
        if (block.isEmpty())
            return false;
        count += quint64(block.size());
        // The file grew while it was read: not the package that was signed.
        if (count > manifest.size)
            return false;
        hash.addData(block);
    }
    // The count is checked again because the file may have shrunk since its size was taken.
    return count == manifest.size && hash.result() == manifest.sha256;
}

bool readInstalledVersion(const QString& iniPath, Version* out)
{
    QString text;
    return settingsfile::readValue(iniPath, QStringLiteral("version"), &text) && parseVersion(text, out);
}

bool writeInstalledVersion(const QString& iniPath, const Version& version)
{
    QList<QByteArray> lines;
    {
        QFile ini(iniPath);
        // A missing file is fine and yields one with the version line alone. One that exists but
        // cannot be read must stop here, or its other settings would be lost in the rewrite.
        if (ini.exists() && !ini.open(QIODevice::ReadOnly))
            return false;
        while (ini.isOpen() && !ini.atEnd())
            lines.append(ini.readLine());
    }
    QByteArray setting = "version=" + versionText(version).toLatin1() + "\r\n";
    // The line the client reads is the one that changes, so it sees what
    // was laid; the lines split where the client's reading splits them.
    const int at = settingsfile::lineOf(lines, QStringLiteral("version"));
    if (at >= 0) {
        // The byte order mark belongs to the first line, so replacing that line would drop it from
        // the file.
        if (at == 0 && lines.first().startsWith("\xEF\xBB\xBF"))
            setting.prepend("\xEF\xBB\xBF");
        lines[at] = setting;
    } else {
        // Without a line end the new setting would run into the last line, "a=1" becoming
        // "a=1version=...".
        if (!lines.isEmpty() && !lines.last().endsWith('\n'))
            lines.last().append("\r\n");
        lines.append(setting);
    }
    QSaveFile out(iniPath);
    // Unbuffered, so that a full disk fails the write instead of committing
    // an empty file over the settings.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    // The settings hold the setup's secrets: the owner's alone.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QByteArray& line : lines) {
        if (out.write(line) != line.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}
