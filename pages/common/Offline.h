#pragma once
#include <QString>

// What needs the platform is refused offline before anything else (no
// dialog, no question): "离线模式下无法<action>!". True when refused.
bool refusedOffline(const QString& action);

// True when the client works offline (what is shown is the local copy).
bool workingOffline();
