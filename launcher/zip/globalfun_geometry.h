#pragma once
// Geometry of the launcher's helpers: angles and turned rectangles.

#include <QRectF>
#include <QSizeF>

#include <utility>

// Brings an angle (radians) into [0, 2π].
double normalizeAngle(double angle);
// The rectangle as it lies in the frame after a turn by 90, 180 or 270
// degrees; all zeros for any other angle or an empty rectangle.
QRectF rotateRectInFrame(const QSizeF& frame, const QRectF& rect, int angle);
// The two mirror flags after a turn by 90, 180 or 270 degrees.
std::pair<int, int> rotateFlipFlags(int first, int second, int angle);
