/*
 * Holds named settings in memory over two files, the text lines of "ini/system.ini" and the
 * fixed-width block of "ini/user.dat". load fills the map, the kept lines and the block; getValue
 * asks the map before the block, and setValue changes whichever of them holds the key. Secrets sit
 * in the map in clear and are sealed with AES-256-GCM for the disk, under a key kept in a file of
 * its own. Lines are rewritten in place, so comments and unrecognised lines survive. Methods
 * ending in Locked expect the caller to hold m_lock already.
 */
#include "data/center/ConfigOpt.h"

#include "data/center/SettingsFile.h"

#include "platform/AppDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSaveFile>
#include <QtEndian>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// AES-256 takes a key of 32 bytes. A sealed text is the nonce, the ciphertext and the tag in that
// order, so a change to any of these sizes makes the secrets already stored unreadable.
const int kKeyBytes = 32;
const int kNonceBytes = 12;
const int kTagBytes = 16;

// Reads the secret key; with create, makes a new one (mode 0600) when the
// file is missing or unusable. Empty on failure.
QByteArray secretKey(bool create)
{
    const QString path = ConfigOpt::keyFilePath();
    const QByteArray native = QFile::encodeName(path);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        // One byte more than a key is asked for, so that a file that is too long shows up as 33
        // bytes and is refused rather than cut down to a key.
        const QByteArray key = f.read(kKeyBytes + 1);
        f.close();
        if (key.size() == kKeyBytes) {
            // Any right of group or others (mask 077) is taken away: a key file found with mode
            // 0644 becomes 0600.
            struct stat st;
            if (::stat(native.constData(), &st) == 0 && (st.st_mode & 077))
                ::chmod(native.constData(), 0600);
            return key;
        }
    }
    // Callers that only decrypt stop here, since a fresh key could not open a text sealed under
    // another one.
    if (!create)
        return QByteArray();
    unsigned char fresh[kKeyBytes];
    if (RAND_bytes(fresh, kKeyBytes) != 1)
        return QByteArray();
    QDir().mkpath(QFileInfo(path).absolutePath());
    ::unlink(native.constData());
    // O_EXCL fails when the name exists, which is why the unusable file is unlinked first. The
    // mode is given at creation, so the key is never on disk with wider rights.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return QByteArray();
    const bool ok = ::write(fd, fresh, kKeyBytes) == kKeyBytes;
    ::close(fd);
    if (!ok) {
        ::unlink(native.constData());
        return QByteArray();
    }
    return QByteArray(reinterpret_cast<const char*>(fresh), kKeyBytes);
}

// Marks a protected value in "ini/system.ini", so that a value in clear is
// told apart without the key, and a protected one whose key is lost reads
// as empty rather than as its own text.
const QLatin1String kProtectedMark("{aes-gcm}");

const char* const kSecretKeys[] = {"pwd", "ftp_pwd", "clientSecret", "chatPassword", "clientKey"};

// Splits a settings line into key and value as written (after the "=");
// false for comments and lines that are no setting.
bool splitLine(const QByteArray& line, QString* key, QString* value)
{
    if (line.startsWith(';'))
        return false;
    QString text = QString::fromUtf8(line);
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    // The split is at the first "=", so the value may hold more of them, as Base64 padding does:
    // "pwd=ab==" gives "pwd" and "ab==".
    const int eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = text.left(eq);
    *value = text.mid(eq + 1);
    return true;
}

// The line end of a kept line ("\r\n", "\n" or none).
QByteArray lineEnd(const QByteArray& line)
{
    // The longer ending is tested first, because a line ending in "\r\n" ends in "\n" as well.
    if (line.endsWith("\r\n"))
        return "\r\n";
    return line.endsWith('\n') ? QByteArray("\n") : QByteArray();
}

// A secret as written in "ini/system.ini": marked, or (as written before the
// mark) a bare protected text that decrypts; else it is in clear.
bool isProtectedForm(const QString& value)
{
    // The mark settles it without decrypting. For a bare text the tag check inside revealSecret
    // decides, which ordinary clear text does not pass.
    return value.startsWith(kProtectedMark) || (!value.isEmpty() && !ConfigOpt::revealSecret(value).isEmpty());
}

// An empty result stands for an empty secret as well as for a failed sealing; the mark is never
// returned alone.
QString protectedForm(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const QString sealed = ConfigOpt::protectSecret(plain);
    return sealed.isEmpty() ? QString() : kProtectedMark + sealed;
}

} // namespace

// ---------------------------------------------------------------------------

UserDatBlock::UserDatBlock() : bytes(Size, '\0')
{
    // These defaults remain in force when user.dat is missing, and for the part of the block that
    // a shorter file does not reach, because load copies the file over a fresh block.
    setField(RememberUserOffset, RememberUserWidth, "0");
    setField(WarmPromptOffset, WarmPromptWidth, "1");
    setField(TailOffset, TailWidth, "0");
}

// The text up to the first zero byte. A field without one gives its full width, so a read does not
// run on into the next field.
QByteArray UserDatBlock::field(int offset, int width) const
{
    const QByteArray raw = bytes.mid(offset, width);
    const int zero = raw.indexOf('\0');
    return zero < 0 ? raw : raw.left(zero);
}

bool UserDatBlock::setField(int offset, int width, const QByteArray& text)
{
    // One byte is reserved for the closing zero: a field of width 2 takes a single byte of text. A
    // text with a zero inside is refused because field would return it cut off there.
    if (text.size() > width - 1 || text.contains('\0'))
        return false;
    // The whole width is written, so nothing of a longer earlier value stays behind the new one.
    for (int i = 0; i < width; ++i)
        bytes[offset + i] = i < text.size() ? text.at(i) : '\0';
    return true;
}

// ---------------------------------------------------------------------------

ConfigOpt::ConfigOpt() = default;

QString ConfigOpt::systemIniPath()
{
    return platform::appDirPath() + "/ini/system.ini";
}
QString ConfigOpt::defaultIniPath()
{
    return platform::appDirPath() + "/ini/system.default.ini";
}
QString ConfigOpt::userDatPath()
{
    return platform::appDirPath() + "/ini/user.dat";
}
QString ConfigOpt::keyFilePath()
{
    return platform::appDirPath() + "/ini/user.key";
}

QString ConfigOpt::scramble(const QString& plain)
{
    return settingsfile::scramble(plain);
}
QString ConfigOpt::unscramble(const QString& scrambled)
{
    return settingsfile::unscramble(scrambled);
}

// Decides which values are sealed on disk: storeLocked reveals the values of these keys, setValue
// and protectClearSecretLinesLocked seal them. The comparison is case-sensitive.
bool ConfigOpt::isSecretKey(const QString& key)
{
    for (const char* secret : kSecretKeys)
        if (key == QLatin1String(secret))
            return true;
    // The device marks the platform gave this client, one per account.
    return key.startsWith(QLatin1String("deviceMark_"));
}

// Gives the Base64 text of nonce, ciphertext and tag, without the mark, or "" for empty input and
// on failure. One byte of text becomes 12 + 1 + 16 = 29 bytes, which is 40 characters.
QString ConfigOpt::protectSecret(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    const QByteArray key = secretKey(true);
    if (key.isEmpty())
        return QString();
    const QByteArray in = plain.toUtf8();
    // A new random nonce for each call, since GCM loses its protection when a nonce repeats under
    // one key. The same text sealed twice therefore gives two different results, so sealed texts
    // cannot be compared for equality.
    QByteArray nonce(kNonceBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceBytes) != 1)
        return QString();
    QByteArray out(in.size() + 16, '\0');
    QByteArray tag(kTagBytes, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    // The order matters: cipher, then nonce length, then key and nonce, as the length has to be
    // known before the nonce is read. The chain stops at the first failure, a null context
    // included, and freeing a null context does nothing.
    bool ok = ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
              && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                    reinterpret_cast<const unsigned char*>(nonce.constData()))
                     == 1
              && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                   reinterpret_cast<const unsigned char*>(in.constData()), in.size())
                     == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    // The tag can be fetched only after the final step has run.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return QString();
    out.truncate(total);
    return QString::fromUtf8((nonce + out + tag).toBase64());
}

// The reverse of protectSecret, for a text whose mark has been removed. It returns "" for every
// failure alike: no key, a text too short, or one altered or sealed under another key.
QString ConfigOpt::revealSecret(const QString& protectedText)
{
    if (protectedText.isEmpty())
        return QString();
    // fromBase64 skips characters outside its alphabet by default, so arbitrary text gets through
    // this line; the length check and the tag check turn it away.
    const QByteArray raw = QByteArray::fromBase64(protectedText.toUtf8());
    if (raw.size() < kNonceBytes + kTagBytes)
        return QString();
    const QByteArray key = secretKey(false);
    if (key.isEmpty())
        return QString();
    const QByteArray nonce = raw.left(kNonceBytes);
    const QByteArray tag = raw.right(kTagBytes);
    const QByteArray body = raw.mid(kNonceBytes, raw.size() - kNonceBytes - kTagBytes);
    QByteArray out(body.size() + 16, '\0');
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int len = 0, total = 0;
    bool ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
              && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceBytes, nullptr) == 1
              && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.constData()),
                                    reinterpret_cast<const unsigned char*>(nonce.constData()))
                     == 1
              && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &len,
                                   reinterpret_cast<const unsigned char*>(body.constData()), body.size())
                     == 1;
    total = len;
    // The expected tag must be set before the final call, which does the comparison. Until that
    // call succeeds the bytes in out are unverified and must not be returned.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagBytes, const_cast<char*>(tag.constData())) == 1;
    ok = ok && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return QString();
    out.truncate(total);
    return QString::fromUtf8(out);
}

// Maps the four keys that have a field in user.dat to its offset. For other keys the result is -1
// and width is left as it was.
int ConfigOpt::blockOffset(const QString& key, int* width)
{
    if (key == QLatin1String("rememberUser")) {
        *width = UserDatBlock::RememberUserWidth;
        return UserDatBlock::RememberUserOffset;
    }
    if (key == QLatin1String("user")) {
        *width = UserDatBlock::UserWidth;
        return UserDatBlock::UserOffset;
    }
    if (key == QLatin1String("pwd")) {
        *width = UserDatBlock::PwdWidth;
        return UserDatBlock::PwdOffset;
    }
    if (key == QLatin1String("showWarmPrompt")) {
        *width = UserDatBlock::WarmPromptWidth;
        return UserDatBlock::WarmPromptOffset;
    }
    return -1;
}

// Starts from an empty state, so loading again drops changes that were not saved. The rebuild
// comes before the reading, so that the lines come from the file it may have put in place.
bool ConfigOpt::load()
{
    QMutexLocker lock(&m_lock);
    m_map.clear();
    m_lines.clear();
    m_block = UserDatBlock();
    m_modified = false;
    rebuildSystemIniLocked();

    // The launcher reads the installed version through the same reading.
    if (settingsfile::readLines(systemIniPath(), &m_lines)) {
        // A key that stands on several lines ends up with the value of the last one.
        for (const QByteArray& line : m_lines) {
            QString key, value;
            if (settingsfile::parseLine(line, &key, &value))
                storeLocked(key, value);
        }
        // Secrets found in clear are replaced on disk at once. m_modified is set as well, so save
        // writes the lines again even if this write fails.
        if (protectClearSecretLinesLocked()) {
            m_modified = true;
            writeSystemIniLocked();
        }
    }

    QFile dat(userDatPath());
    if (dat.open(QIODevice::ReadOnly)) {
        // The file starts with a 32-bit little-endian length, followed by the block. The length is
        // capped at the block size, so a larger number cannot write past the block.
        const QByteArray word = dat.read(4);
        if (word.size() == 4) {
            const qint32 n = qFromLittleEndian<qint32>(word.constData());
            if (n > 0) {
                const QByteArray data = dat.read(qMin<qint32>(n, UserDatBlock::Size));
                for (int i = 0; i < data.size(); ++i)
                    m_block.bytes[i] = data.at(i);
            }
        }
    }
    return true;
}

// Replaces a missing or unreadable system.ini with the shipped defaults; without a shipped file
// nothing is touched. m_rebuilt is filled only after the commit, so a notice means that the
// rebuild was completed.
void ConfigOpt::rebuildSystemIniLocked()
{
    m_rebuilt.clear();
    QFile shipped(defaultIniPath());
    if (!shipped.exists())
        return;
    const QString path = systemIniPath();
    QFile ini(path);
    const bool missing = !ini.exists();
    if (!missing) {
        if (!ini.open(QIODevice::ReadOnly))
            return; // there, but not ours to read: left as it is
        const bool readable = settingsfile::readableSettings(ini.readAll());
        ini.close();
        if (readable)
            return;
    }
    // The defaults are opened before the damaged file is renamed, so that file stays in its place
    // when they cannot be.
    if (!shipped.open(QIODevice::ReadOnly))
        return;
    const QByteArray defaults = shipped.readAll();
    shipped.close();
    // The damaged file is kept for whoever wants to see what it held.
    QString kept;
    if (!missing) {
        kept = path + QStringLiteral(".damaged-")
               + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        if (!QFile::rename(path, kept))
            return;
    }
    // The content goes to a temporary file that takes the name only at commit. After a failure
    // here system.ini is absent, not half written, and the next load tries again.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    // It will hold the secrets of a setup: the owner's alone.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (out.write(defaults) != defaults.size() || !out.commit())
        return;
    m_rebuilt = missing ? QStringLiteral("设置文件ini/system.ini缺失，已按程序自带的默认设置重建。")
                        : QStringLiteral("设置文件ini/system.ini已损坏，已另存为%1，并按程序自带的默认设置重建。")
                              .arg(QFileInfo(kept).fileName());
}

QString ConfigOpt::rebuiltNotice() const
{
    QMutexLocker lock(&m_lock);
    return m_rebuilt;
}

// Takes the setting into memory alone: the kept lines are not changed, so this by itself puts
// nothing on disk.
bool ConfigOpt::parseLine(const QString& line)
{
    QMutexLocker lock(&m_lock);
    return parseLineLocked(line);
}

bool ConfigOpt::parseLineLocked(const QString& line)
{
    QString key, value;
    if (!settingsfile::parseSetting(line, &key, &value))
        return false;
    storeLocked(key, value);
    return true;
}

void ConfigOpt::storeLocked(const QString& key, const QString& value)
{
    // A protected secret is opened before it enters the map, and reads as "" if that fails. A
    // secret still in clear is stored as it stands.
    if (isSecretKey(key) && isProtectedForm(value))
        m_map[key] = revealSecret(value.startsWith(kProtectedMark) ? value.mid(kProtectedMark.size()) : value);
    else
        m_map[key] = value;
}

// Rewrites, in the kept lines, every secret setting that is in clear (or
// only scrambled) in its protected form. True when a line changed.
bool ConfigOpt::protectClearSecretLinesLocked()
{
    bool changed = false;
    for (QByteArray& line : m_lines) {
        QString key, value;
        if (!splitLine(line, &key, &value) || !isSecretKey(key) || value.isEmpty())
            continue;
        // A leading "?" marks a scrambled value. It is unscrambled first, so that the sealed form
        // holds the plain secret.
        if (value.startsWith(QLatin1Char('?')))
            value = unscramble(value.mid(1));
        if (isProtectedForm(value))
            continue;
        const QString sealed = protectedForm(value);
        if (sealed.isEmpty())
            continue; // no key can be made here; nothing better to write
        line = (key + QLatin1Char('=') + sealed).toUtf8() + lineEnd(line);
        changed = true;
    }
    return changed;
}

bool ConfigOpt::writeSystemIniLocked() const
{
    QSaveFile ini(systemIniPath());
    // Unbuffered: a buffered save file whose last flush fails on a full
    // disk still commits, and an empty file takes the settings' place.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    for (const QByteArray& line : m_lines) {
        // After a short write the temporary file is dropped and the former system.ini stays as it
        // was.
        if (ini.write(line) != line.size()) {
            ini.cancelWriting();
            return false;
        }
    }
    return ini.commit();
}

QString ConfigOpt::getValue(const QString& key) const
{
    QMutexLocker lock(&m_lock);
    const bool isPwd = key == QLatin1String("pwd");
    // The map comes first, so a "user" line in system.ini hides the field of that name in
    // user.dat.
    auto it = m_map.constFind(key);
    if (it != m_map.constEnd())
        return it.value();
    int width = 0;
    const int offset = blockOffset(key, &width);
    if (offset >= 0) {
        // In the block the password stays sealed, without the mark, and is opened at each read;
        // the other fields are plain text.
        const QString text = QString::fromUtf8(m_block.field(offset, width));
        return isPwd ? revealSecret(text) : text;
    }
    return QString();
}

// The keys with a field in the block count as present even while the field is empty.
bool ConfigOpt::hasValue(const QString& key) const
{
    QMutexLocker lock(&m_lock);
    int width = 0;
    return m_map.contains(key) || blockOffset(key, &width) >= 0;
}

void ConfigOpt::setValue(const QString& key, const QString& value)
{
    QMutexLocker lock(&m_lock);
    // A device mark the platform gave is written at once, protected: the
    // client must still hold it after a crash or a restart.
    if (key.startsWith(QLatin1String("deviceMark_"))) {
        // A new mark first gets an empty line, which the loop below then fills. The last kept line
        // is ended if it has no line break, or the new setting would run on from it.
        if (!m_map.contains(key)) {
            if (!m_lines.isEmpty() && !m_lines.last().endsWith('\n'))
                m_lines.last().append("\r\n");
            m_lines.append((key + QLatin1Char('=')).toUtf8() + "\r\n");
        }
        m_map[key] = value;
        const QString stored = protectedForm(value);
        for (QByteArray& line : m_lines) {
            const int eq = line.indexOf('=');
            if (!line.startsWith(';') && eq >= 0 && QString::fromUtf8(line.left(eq)) == key)
                line = (key + QLatin1Char('=') + stored).toUtf8() + "\r\n";
        }
        m_modified = true;
        writeSystemIniLocked();
        return;
    }
    if (m_map.contains(key)) {
        m_map[key] = value;
        m_modified = true;
        // The map keeps the value in clear while the lines get the sealed form. Nothing reaches
        // the disk before save.
        const QString stored = isSecretKey(key) ? protectedForm(value) : value;
        // Every line of the key: the last one is what the next start reads.
        for (QByteArray& line : m_lines) {
            if (line.startsWith(';'))
                continue;
            const int eq = line.indexOf('=');
            if (eq < 0 || QString::fromUtf8(line.left(eq)) != key)
                continue;
            line = (key + QLatin1Char('=') + stored).toUtf8() + "\r\n";
        }
        return;
    }
    int width = 0;
    const int offset = blockOffset(key, &width);
    if (offset >= 0) {
        // A value that does not fit its field is refused; the field is
        // emptied rather than left holding an older value.
        const QString stored = key == QLatin1String("pwd") ? protectSecret(value) : value;
        // For the password the sealed length counts, not the typed one: 8 bytes become 12 + 8 + 16
        // = 36, which is 48 characters, and the closing zero asks for a width of 49.
        if (!m_block.setField(offset, width, stored.toUtf8()))
            m_block.setField(offset, width, QByteArray());
        return;
    }
    // A key with neither a map entry nor a field lives in memory only: no line is added, so it is
    // gone after the next load.
    m_map[key] = value;
}

bool ConfigOpt::save()
{
    QMutexLocker lock(&m_lock);
    if (m_modified)
        writeSystemIniLocked();

    // The block holds the remembered login: the owner's alone.
    QSaveFile dat(userDatPath());
    if (!dat.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return true;
    dat.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    char word[4];
    // The length word that load reads back, in the same byte order on every machine.
    qToLittleEndian<qint32>(UserDatBlock::Size, word);
    // An incomplete write is cancelled, so the former user.dat remains.
    if (dat.write(word, 4) != 4 || dat.write(m_block.bytes) != UserDatBlock::Size) {
        dat.cancelWriting();
        return false;
    }
    return dat.commit();
}
