#pragma once
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <array>

// A release is announced by its version file, which is also its manifest:
//   1.0.5.1
//   size=<bytes of the package>
//   sha256=<64 hex digits of the package>
// signed whole beside it ("<version file>.sig", see UpdateSignature.h). The
// first line alone is what clients before the manifest read.

// The signed version file of a release laid whose version could not be
// recorded in the settings, kept in the application folder until it is.
constexpr char kLaidManifestName[] = "update_laid.manifest";

// Longer version files are refused unread.
constexpr int kManifestMaxBytes = 512;

using Version = std::array<int, 4>;

// Four dot-separated parts of one to nine ASCII digits each; surrounding
// white space is allowed. False for anything else.
bool parseVersion(const QString& text, Version* out);
// <0, 0 or >0 as a is older than, equal to or newer than b.
int compareVersions(const Version& a, const Version& b);
QString versionText(const Version& v);

struct UpdateManifest
{
    Version version{};
    quint64 size = 0;
    QByteArray sha256; // 32 raw bytes
};

enum class ManifestRead {
    Ok,
    Missing,      // no version file
    TooLong,      // longer than kManifestMaxBytes
    BadSignature, // no signature, no key, or not the release key's
    Malformed,    // signed, but no version, size or checksum in it
};

// Reads a version file and checks its signature (signaturePathFor(path))
// with the key in publicKeyPath before anything in it is believed.
// With Malformed, *problem (when given) says in Chinese what is wrong.
ManifestRead readSignedManifest(const QString& path, const QString& publicKeyPath, UpdateManifest* out,
                                QString* problem = nullptr);

// True when the file has the manifest's size and SHA-256.
bool packageMatches(const QString& packagePath, const UpdateManifest& manifest);
// The same for a file already open for reading, read from its start: the
// caller goes on with these very bytes, whatever the name now points to.
bool packageMatches(QIODevice& package, const UpdateManifest& manifest);

// The "version" setting of a settings file, read as the client reads it
// (see SettingsFile.h); false when there is none or it is no version.
bool readInstalledVersion(const QString& iniPath, Version* out);
// Sets "version" in a settings file on the line the client reads it from,
// every other line kept as it is.
bool writeInstalledVersion(const QString& iniPath, const Version& version);
