#pragma once
// Request side of the converters: a record text goes back to a server as
// plain UTF-8. The record field is rewritten in place with its plain form and
// the value object borrows its characters, so the record must outlive the
// request (the call functions convert private copies).

#include <string>

#include "convert/RecordText.h"

inline char* toRequestText(std::string& field)
{
    field = fromRecordText(field);
    return const_cast<char*>(field.c_str());
}
