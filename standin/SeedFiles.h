#pragma once
// The files that the seed data names on the file server (head pictures,
// works, audio introductions, source documents): table seed_file of the
// stand-in's database, written below the file server's folder.

#include <QString>

namespace qk::standin {

/// Writes every seed file that is not in the folder yet (the file server's
/// own changes are kept); the number written. Paths that would leave the
/// folder are skipped. Nothing happens without a folder.
int writeSeedFiles(const QString& folder);

/// A short sound as a WAV file: 16-bit mono PCM at 8 kHz, a tone of the
/// given pitch rising and falling in loudness.
QByteArray toneWav(int milliseconds, double hertz);

} // namespace qk::standin
