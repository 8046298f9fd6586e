// The message record that every phone record store holds: direction, nick,
// text and date-time, checked against the record's length field by field.
#pragma once

#include <cstdint>
#include <string>

#include "readers/record_fields.h"

struct TMessageRecord {
    bool Outgoing = false;
    std::string Nick;  // UTF-8, as stored
    std::string Text;  // UTF-8, as stored
    TDateTime Time = 0;
};

// Decodes the record at position 0 of the buffer; Limit is the record's
// length. Throws Exception "Incorrect type" (direction above 1),
// "Incorrect nick", "Incorrect text" or "Incorrect date" (a field ending
// beyond Limit, or a date that is not valid); a field may end at Limit.
TMessageRecord DecodeMessageRecord(const TBuffer& Buf, std::int32_t Limit);
