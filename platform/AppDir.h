#pragma once
#include <QString>

namespace platform {

// The application folder: where the programs, "html/", "ini/", "log/",
// "downloads/" and the database file live. Normally the folder of the
// running program; tests point it at a temporary folder.
QString appDirPath();

// Overrides the application folder for this process (empty text restores
// the default). Meant for tests and tools that work on another folder.
void setAppDirOverride(const QString& path);

} // namespace platform
