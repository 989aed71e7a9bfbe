#pragma once
#include <QString>

// Local files as page objects hand them on: play, print, and the picture
// chooser of the pages (opening with the desktop: DesktopOpen.h).

// Plays a media file or address in the companion player, stopping a
// running one first.
void playMedia(int kind, const QString& location);
// Hands an existing file to the print tool; false when it does not exist.
bool printFile(const QString& path);
// Why a print document for printing or exporting (`action`: 打印, 导出)
// was not had, by DataCenterOpt::getPrintDocument's result.
QString printDocumentFailure(int result, const QString& action);
// The file dialog of the pages' picture fields; "" when cancelled.
QString chooseImageFile();
