#pragma once
#include <QString>

namespace social {

// Plays a fetched voice message in the companion player. `location` is the
// address a page was given for it ("../downloads/temp/..." or
// "file:///..."); only an existing file of the local mirror of the server's
// files is played, anything else is refused. True when the player started.
bool playVoice(const QString& location);

} // namespace social
