#pragma once
// What a recruiter is told of a write whose request went and got no answer
// (ResultUnanswered): the platform may have done it. Doing it again is safe:
// the platform knows the same write tried again and does it once.

#include <QString>

/// "平台没有应答，不知道是否已<done>；<look>，再<again>不会重复。"
inline QString unansweredWriteText(const QString& done, const QString& look, const QString& again)
{
    return QStringLiteral("平台没有应答，不知道是否已%1；%2，再%3不会重复。").arg(done, look, again);
}
