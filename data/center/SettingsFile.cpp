#include "data/center/SettingsFile.h"

#include <QFile>
#include <QStringList>
#include <QTextCodec>

namespace settingsfile {

namespace {

const char kScrambleKey[] = "Qk#hr-Client!2014";
const int kPrintableFirst = 0x20;
const int kPrintableCount = 95; // 0x20 .. 0x7e

int scrambleShift(int index)
{
    const int keyLen = int(sizeof(kScrambleKey)) - 1;
    return (int(uchar(kScrambleKey[index % keyLen])) + 7 * index) % kPrintableCount;
}

QString shiftText(const QString& in, int direction)
{
    QString out = in;
    for (int i = 0; i < out.size(); ++i) {
        const ushort c = out.at(i).unicode();
        if (c < kPrintableFirst || c >= kPrintableFirst + kPrintableCount)
            continue;
        int v = (c - kPrintableFirst + direction * scrambleShift(i)) % kPrintableCount;
        if (v < 0)
            v += kPrintableCount;
        out[i] = QChar(ushort(kPrintableFirst + v));
    }
    return out;
}

} // namespace

QString scramble(const QString& plain)
{
    return shiftText(plain, 1);
}

QString unscramble(const QString& scrambled)
{
    return shiftText(scrambled, -1);
}

bool readLines(const QString& path, QList<QByteArray>* lines)
{
    QFile ini(path);
    if (!ini.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    while (!ini.atEnd()) {
        QByteArray line = ini.readLine();
        if (line.isEmpty())
            break; // a read error: what came before is all there is
        const bool hadEnd = line.endsWith('\n');
        const int zero = line.indexOf('\0');
        if (zero >= 0) {
            line.truncate(zero);
            if (hadEnd)
                line.append('\n');
        }
        lines->append(line);
    }
    return true;
}

bool parseSetting(const QString& rawLine, QString* key, QString* value)
{
    QString line = rawLine;
    line.remove(QLatin1Char('\r'));
    line.remove(QLatin1Char('\n'));
    if (line.isEmpty())
        return false;
    // The key ends at the first "="; the value is everything after it, so
    // values that themselves hold "=" (URLs with queries, base64) survive.
    const int eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = line.left(eq);
    *value = line.mid(eq + 1);
    if (value->startsWith(QLatin1Char('?')))
        *value = unscramble(value->mid(1));
    return true;
}

bool parseLine(const QByteArray& line, QString* key, QString* value)
{
    // A byte order mark before the first line is dropped by the decoding.
    return !line.startsWith(';') && parseSetting(QString::fromUtf8(line), key, value);
}

int lineOf(const QList<QByteArray>& lines, const QString& key)
{
    for (int i = lines.size() - 1; i >= 0; --i) {
        // A line read raw is cut where the reading cuts it.
        const QByteArray& line = lines.at(i);
        const int zero = line.indexOf('\0');
        QString k, v;
        if (parseLine(zero < 0 ? line : line.left(zero), &k, &v) && k == key)
            return i;
    }
    return -1;
}

bool readableSettings(const QByteArray& bytes)
{
    if (bytes.contains('\0'))
        return false;
    QTextCodec::ConverterState state;
    const QString text = QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0)
        return false;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int eq = line.indexOf(QLatin1Char('='));
        if (!line.startsWith(QLatin1Char(';')) && eq > 0)
            return true;
    }
    return false;
}

bool readValue(const QString& path, const QString& key, QString* value)
{
    QFile ini(path);
    if (!ini.open(QIODevice::ReadOnly) || !readableSettings(ini.readAll()))
        return false;
    ini.close();
    QList<QByteArray> lines;
    if (!readLines(path, &lines))
        return false;
    const int at = lineOf(lines, key);
    QString k;
    return at >= 0 && parseLine(lines.at(at), &k, value);
}

} // namespace settingsfile
