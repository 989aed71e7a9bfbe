#include "launcher/zip/globalfun_geometry.h"

#include <cmath>

namespace {

const double kTwoPi = 6.283185307179586;

} // namespace

double normalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return angle;
    // Far-off angles are brought near first so the loops stay short.
    if (std::fabs(angle) > 1000 * kTwoPi)
        angle = std::fmod(angle, kTwoPi);
    while (angle < 0)
        angle += kTwoPi;
    while (angle > kTwoPi)
        angle -= kTwoPi;
    return angle;
}

QRectF rotateRectInFrame(const QSizeF& frame, const QRectF& rect, int angle)
{
    const double W = frame.width(), H = frame.height();
    const double x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    if (W < 0 || H < 0 || w <= 0 || h <= 0)
        return QRectF(0, 0, 0, 0);
    const double X1 = W - x - w;
    const double Y1 = H - y - h;
    switch (angle) {
    case 180: return QRectF(std::trunc(Y1), std::trunc(X1), w, h);
    case 90: return QRectF(std::trunc(Y1), std::trunc(x), h, w);
    case 270: return QRectF(std::trunc(y), std::trunc(X1), h, w);
    default: return QRectF(0, 0, 0, 0);
    }
}

std::pair<int, int> rotateFlipFlags(int first, int second, int angle)
{
    const auto toggle = [](int v) { return int((qint64(v) + 1) % 2); };
    switch (angle) {
    case 90: return {toggle(first), toggle(second)};
    case 180: return {first, toggle(second)};
    case 270: return {toggle(first), second};
    default: return {first, second};
    }
}
