#pragma once
#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

#include "data/center/CallSettings.h"

// The remembered-login block of "ini/user.dat" (408 bytes after a 4-byte
// little-endian length word). Each field is zero-terminated inside its width.
struct UserDatBlock
{
    enum : int {
        Size = 408,
        RememberUserOffset = 0,
        RememberUserWidth = 8,
        UserOffset = 8,
        UserWidth = 128,
        PwdOffset = 136,
        PwdWidth = 128,
        ReservedOffset = 264,
        ReservedWidth = 128,
        WarmPromptOffset = 392,
        WarmPromptWidth = 8,
        TailOffset = 400,
        TailWidth = 8
    };
    QByteArray bytes; // always Size bytes

    UserDatBlock();                                // the defaults: "0", "", "", 0, "1", "0"
    QByteArray field(int offset, int width) const; // text up to the zero byte
    // Copies text into a field; false (field left alone) when it does not fit.
    bool setField(int offset, int width, const QByteArray& text);
};

// The program's settings: key=value lines of "ini/system.ini" and the
// remembered-login block of "ini/user.dat". Loaded once at start-up, saved
// once at shutdown; thread-safe.
class ConfigOpt : public CallSettings
{
public:
    ConfigOpt();

    // Reads both files; a missing file leaves its settings empty. Always true.
    // A "ini/system.ini" that is missing, or holds no setting or bytes that
    // are no text, is rebuilt from the shipped "ini/system.default.ini"
    // first (a damaged one is kept aside); rebuiltNotice() then says so.
    bool load();
    // What load() rebuilt, for the recruiter; empty when nothing was.
    QString rebuiltNotice() const;
    // Writes "ini/system.ini" when a setting it holds changed, and always
    // "ini/user.dat"; false only when "ini/user.dat" is written short.
    bool save();
    // Parses one line into the map; true when it was a setting.
    bool parseLine(const QString& line);

    QString getValue(const QString& key) const override;
    bool hasValue(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;

    // The reversible per-character scramble of values stored as "?text".
    static QString scramble(const QString& plain);
    static QString unscramble(const QString& scrambled);

    // Protection of the secret settings (the remembered password, the file
    // server, chat and client secrets): AES-256-GCM under a random key
    // kept in "ini/user.key" (mode 0600) of the application folder.
    // protect() gives "" when the key cannot be made; reveal() gives "" for
    // a text that does not decrypt. A secret found in clear in
    // "ini/system.ini" is protected there as soon as it is read.
    static bool isSecretKey(const QString& key);
    static QString protectSecret(const QString& plain);
    static QString revealSecret(const QString& protectedText);
    static QString keyFilePath();

    static QString systemIniPath();
    static QString defaultIniPath();
    static QString userDatPath();

private:
    bool parseLineLocked(const QString& line);
    void storeLocked(const QString& key, const QString& value);
    bool protectClearSecretLinesLocked();
    bool writeSystemIniLocked() const;
    void rebuildSystemIniLocked();
    static int blockOffset(const QString& key, int* width);

    mutable QMutex m_lock;
    QMap<QString, QString> m_map; // plain values; files hold secrets protected
    QList<QByteArray> m_lines;    // every line as read, with its line end
    UserDatBlock m_block;
    bool m_modified = false;
    QString m_rebuilt;
};
