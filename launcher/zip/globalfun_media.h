#pragma once
// Picture and video conversion in the launcher's helpers.

#include <QRect>
#include <QSize>
#include <QString>

// Crops (unless the rectangle is the whole picture), scales to the size and
// saves in the format of the target's suffix; the result of the save.
bool ConvertImage(const QString& source, const QRect& rect, const QString& target, const QSize& size);
// Starts the outside encoder "Tools/mencoder" of the application folder to
// crop, scale and re-encode a video; it runs on by itself. Always false.
bool ConvertVideo(const QString& source, const QRect& rect, const QString& target, const QSize& size);
