#pragma once
// Request side of the converters: a record text goes back to a server as
// plain UTF-8. The record field is rewritten in place with its plain form and
// the value object borrows its characters, so the record must outlive the
// request (the call functions convert private copies).

#include <string>

#include "convert/QtText.h"
#include "convert/RecordText.h"

// Bytes that are not UTF-8 go out as U+FFFD; a text ends at its first zero
// byte, in the request and in the record alike.
inline char* toRequestText(std::string& field)
{
    const std::string plain = qk::toStdString(fromRecordTextToQString(field.substr(0, field.find('\0'))));
    field.assign(plain); // in place: the field's buffer is reused when it fits
    return qk::soapText(field);
}

// A kind number where -1 means "no kind": not sent then. Every other
// number of a request is always sent (the element points at the field).
inline int* toRequestKind(int& field)
{
    return field == -1 ? nullptr : &field;
}
