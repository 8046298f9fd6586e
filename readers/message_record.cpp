/*
 * Reads the fields in stored order through one position and compares it with Limit, because a
 * reused buffer can be longer than the record.
 */
#include "readers/message_record.h"

TMessageRecord DecodeMessageRecord(const TBuffer& Buf, std::int32_t Limit) {
    TMessageRecord r;
    std::int32_t pos = 0;
    const std::uint8_t direction = ReadByte(Buf, pos);
    if (direction > 1) throw Exception("Incorrect type");
    r.Outgoing = direction == 1;
    r.Nick = ReadString(Buf, pos);
    if (pos > Limit) throw Exception("Incorrect nick");
    r.Text = ReadString(Buf, pos);
    if (pos > Limit) throw Exception("Incorrect text");
    r.Time = ReadDateTime(Buf, pos);
    // ReadDateTime reports an unreadable date as 0.
    if (pos > Limit || r.Time == 0) throw Exception("Incorrect date");
    return r;
}
