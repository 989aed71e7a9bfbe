#pragma once
// Text of the launcher's helpers: splitting and checked number reading.

#include <QString>
#include <QStringList>

// Splits at every occurrence of the separator; no empty piece after a final
// separator, an empty text gives no piece.
QStringList splitText(const QString& text, const QString& separator);

// Decimal conversion; the receiver is written only on success.
bool toIntChecked(const QString& text, int& receiver);
