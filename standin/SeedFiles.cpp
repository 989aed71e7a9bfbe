/*
 * Writes the rows of seed_file out as files, taking the bytes from the row itself or, for a
 * generated one, from a WAV tone built in memory through the little-endian helpers.
 */
#include "standin/SeedFiles.h"

#include "standin/HandlerSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QtEndian>

#include <cmath>

namespace qk::standin {

namespace {

void put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

} // namespace

QByteArray toneWav(int milliseconds, double hertz)
{
    const int rate = 8000;
    const int samples = rate * milliseconds / 1000;
    QByteArray pcm;
    pcm.reserve(samples * 2);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < samples; ++i) {
        const double envelope = std::sin(pi * i / samples); // in and out without a click
        const double v = 0.4 * envelope * std::sin(2 * pi * hertz * i / rate);
        // The 0.4 factor keeps the sample within ±13107, so it fits 16 bits; the unsigned cast
        // keeps its bit pattern.
        put16(pcm, static_cast<quint16>(static_cast<qint16>(v * 32767)));
    }
    QByteArray out("RIFF");
    // The RIFF size leaves out its own first 8 bytes: 1500 ms gives 12000 samples, 24000 bytes of
    // PCM and 24036 here.
    put32(out, 36 + pcm.size());
    out.append("WAVEfmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data");
    put32(out, pcm.size());
    out.append(pcm);
    return out;
}

int writeSeedFiles(const QString& folder)
{
    if (folder.isEmpty())
        return 0;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QSqlQuery q(database());
    if (!runQuery(q, QStringLiteral("SELECT path, content, generator FROM seed_file ORDER BY path")))
        return 0;
    int written = 0;
    while (q.next()) {
        const QString target = QDir::cleanPath(root + QLatin1Char('/') + q.value(0).toString());
        // cleanPath has already resolved any "..", and the trailing slash keeps a sibling such as
        // "files2" from matching root "files".
        if (!target.startsWith(root + QLatin1Char('/')) || QFileInfo::exists(target))
            continue;
        QByteArray bytes = q.value(1).toByteArray();
        if (q.value(2).toString() == QLatin1String("tone"))
            bytes = toneWav(1500, 440.0);
        QDir().mkpath(QFileInfo(target).absolutePath());
        // The target appears only on commit, so a failed write leaves nothing that the exists
        // check would skip next time.
        QSaveFile out(target);
        if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && out.write(bytes) == bytes.size() && out.commit())
            ++written;
    }
    return written;
}

} // namespace qk::standin
