#pragma once
// Shorthand for the converters' field lists: one element and the record
// field of the same name, through the one text rule of each direction
// (RecordText.h on the way in, SendText.h on the way out). Used inside a
// converter whose arguments are named `r` (the record) and `vo`.

#include "convert/RecordText.h"
#include "convert/SendText.h"

#define QK_TEXT_TO_RECORD(field) r.field = toRecordText(vo->field);
#define QK_TEXT_TO_REQUEST(field) vo->field = toRequestText(r.field);
