#pragma once
// Request side of the converters: a record text goes back to a server as
// plain UTF-8. The record field is rewritten in place with its plain form and
// the value object borrows its characters, so the record must outlive the
// request (the call functions convert private copies).

#include <QByteArray>
#include <QString>

#include <string>

#include "convert/RecordText.h"

// Bytes that are not UTF-8 go out as U+FFFD; a text ends at its first zero
// byte, in the request and in the record alike.
inline char* toRequestText(std::string& field)
{
    const QByteArray plain = fromRecordTextToQString(field.substr(0, field.find('\0'))).toUtf8();
    field.assign(plain.constData(), size_t(plain.size()));
    return const_cast<char*>(field.c_str());
}
