/*
 * Checks the field readers that turn bytes of a TBuffer into numbers, strings, dates and a nick.
 * The number, string and date readers take a position by reference and move it on, so calls chain,
 * and the tests compare that position as well as the value. Number reads outside the buffer throw
 * ERangeError, while ReadString and ReadDateTime answer with an empty string or 0. FindNickOption
 * keeps its own position and takes a limit instead.
 */
#include "readers/record_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "support/rms_builders.h"

namespace {

// A buffer of `size` bytes holding `bytes` from index 0, cut at its end.
TBuffer BufferOf(std::string_view bytes, std::int32_t size = TBuffer::kDefaultSize) {
    TBuffer b(size);
    // The smaller size bounds the copy: 18 bytes given to a 10-byte buffer lose their last 8,
    // which is how the tests cut a field short.
    std::memcpy(b.Data(), bytes.data(), std::min(bytes.size(), static_cast<std::size_t>(size)));
    return b;
}

}  // namespace

TEST(RecordFields, NumbersAreBigEndian) {
    // The length 11 is spelled out because the literal holds zero bytes, and the first would end
    // it. It splits as 07, FF FE, 80 00 00 00, 7F FF, 80 00.
    const TBuffer b = BufferOf(std::string("\x07\xFF\xFE\x80\x00\x00\x00\x7F\xFF\x80\x00", 11));
    std::int32_t pos = 0;
    EXPECT_EQ(ReadByte(b, pos), 7);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(ReadSmall(b, pos), -2);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(ReadInt(b, pos), -2147483647 - 1);
    EXPECT_EQ(pos, 7);
    EXPECT_EQ(ReadSmall(b, pos), 32767);
    EXPECT_EQ(ReadSmall(b, pos), -32768);
    // The byte FF that began the number -2 reads as 255 on its own: single bytes are unsigned.
    pos = 1;
    EXPECT_EQ(ReadByte(b, pos), 255);
    Skip10(pos);
    EXPECT_EQ(pos, 12);
    Skip8(pos);
    EXPECT_EQ(pos, 20);
}

TEST(RecordFields, NumberReadsOutsideTheBufferFailAndKeepThePosition) {
    const TBuffer b(8);
    // One step before the buffer, one past its last index 7, and the value at which adding the
    // field's size would overflow.
    for (std::int32_t start : {-1, 8, 2147483647}) {
        std::int32_t pos = start;
        EXPECT_THROW(ReadByte(b, pos), ERangeError) << start;
        EXPECT_EQ(pos, start);
    }
    std::int32_t pos = 7;
    EXPECT_THROW(ReadSmall(b, pos), ERangeError);
    pos = 5;
    EXPECT_THROW(ReadInt(b, pos), ERangeError);
    EXPECT_EQ(pos, 5);
    // Bytes 4 to 7 are the last four, so a field may end exactly at the buffer's end; from 5 it
    // would need byte 8.
    pos = 4;
    EXPECT_NO_THROW(ReadInt(b, pos));
    EXPECT_EQ(pos, 8);
    pos = 2147483640;
    Skip10(pos);  // no overflow: the position only has to stay outside the buffer
    EXPECT_GT(pos, 8);
}

TEST(RecordFields, ReadString) {
    struct Case {
        const char* name;
        std::string bytes;
        std::int32_t bufferSize;
        std::int32_t start;
        std::string result;
        // Start plus 2 plus the stored length, even where less text was there: length 5 with 3
        // bytes left still gives 7, and length -3 gives 0 + 2 - 3 = -1. If the length itself
        // cannot be read, the position stays.
        std::int32_t end;
    } cases[] = {
        {"empty", rms::Str(""), 3999, 0, "", 2},
        {"plain", rms::Str("nick") + "xx", 3999, 0, "nick", 6},
        {"cut at the buffer's end", std::string("\x00\x05", 2) + "abc", 5, 0, "abc", 7},
        {"negative length moves back", rms::BE16(-3), 3999, 0, "", -1},
        {"length unreadable", "", 3999, 3998, "", 3998},
        {"length before the buffer", "", 3999, -1, "", -1},
        {"text starts at the buffer's end", rms::BE16(4), 2, 0, "", 6},
    };
    for (const auto& c : cases) {
        const TBuffer b = BufferOf(c.bytes, c.bufferSize);
        std::int32_t pos = c.start;
        EXPECT_EQ(ReadString(b, pos), c.result) << c.name;
        EXPECT_EQ(pos, c.end) << c.name;
    }
}

TEST(RecordFields, ReadDateTime) {
    struct Case {
        std::string text;
        int y, mo, d, h, mi, s;  // y = 0: failure
    } cases[] = {
        {"31.12.2007 23:59", 2007, 12, 31, 23, 59, 0},
        {"05.03.2008 07:15:42", 2008, 3, 5, 7, 15, 42},
        {"01/02/2008-10:20", 2008, 2, 1, 10, 20, 0},  // separators play no part
        {"29.02.2008 10:00", 2008, 2, 29, 10, 0, 0},
        {"29.02.2007 10:00", 0, 0, 0, 0, 0, 0},
        {"01.13.2007 10:00", 0, 0, 0, 0, 0, 0},
        {"00.01.2007 10:00", 0, 0, 0, 0, 0, 0},
        {"01.01.0000 10:00", 0, 0, 0, 0, 0, 0},
        {"01.01.2007 24:00", 0, 0, 0, 0, 0, 0},
        {"01.01.2007 10:60", 0, 0, 0, 0, 0, 0},
        {"01.01.2007 10:00:60", 0, 0, 0, 0, 0, 0},
        {"01.01.2007 10:00:0", 0, 0, 0, 0, 0, 0},  // length 18
        {"01.01.2007 10:00:00x", 0, 0, 0, 0, 0, 0},  // length 20
        {"01.01.2007 10:0", 0, 0, 0, 0, 0, 0},  // length 15
        {"0:.01.2007 10:00", 2007, 1, 10, 10, 0, 0},  // digits are not checked: ':' is 10
        {"/1.01.2007 10:00", 0, 0, 0, 0, 0, 0},  // '/' is -1: 65526 in 16 bits
    };
    for (const auto& c : cases) {
        const TBuffer b = BufferOf(rms::Str(c.text));
        std::int32_t pos = 0;
        const TDateTime t = ReadDateTime(b, pos);
        if (c.y == 0) {
            EXPECT_EQ(t, 0) << c.text;
            // A rejected date leaves the position behind the 2-byte length, not behind the text.
            EXPECT_EQ(pos, 2) << c.text;
        } else {
            EXPECT_DOUBLE_EQ(t, EncodeDate(c.y, c.mo, c.d) + EncodeTime(c.h, c.mi, c.s)) << c.text;
            EXPECT_EQ(pos, 2 + static_cast<std::int32_t>(c.text.size())) << c.text;
        }
    }
}

TEST(RecordFields, ReadDateTimeOfDayZeroIsZero) {
    // A valid text, but its value is 0, which the readers reject as a bad date.
    const TBuffer b = BufferOf(rms::Str("30.12.1899 00:00"));
    std::int32_t pos = 0;
    EXPECT_EQ(ReadDateTime(b, pos), 0);
    // 2 + 16: the text was consumed, so the position tells this 0 from a failure, which leaves 2.
    EXPECT_EQ(pos, 18);
}

TEST(RecordFields, ReadDateTimeNeverReadsOutsideTheBuffer) {
    TBuffer b = BufferOf(rms::Str("31.12.2007 23:59"), 10);  // text cut by the buffer's end
    std::int32_t pos = 0;
    EXPECT_EQ(ReadDateTime(b, pos), 0);
    EXPECT_EQ(pos, 2);
    // The length would need bytes 9 and 10, and the buffer ends at 9.
    pos = 9;  // length unreadable
    EXPECT_EQ(ReadDateTime(b, pos), 0);
    EXPECT_EQ(pos, 9);
}

TEST(RecordFields, FindNickOption) {
    using rms::OptionsRecord;
    struct Case {
        const char* name;
        std::string record;
        // The limit is compared with the position of a tag, not with the end of its value. Tag 1
        // with "x" takes 1 + 2 + 1 = 4 bytes, so tag 54 stands at index 4: limit 4 hides it, limit
        // 5 lets its whole string be read.
        std::int32_t limit;  // -1: the record's length
        // With length -3 the position returns from 3 to 0, the same tag again; the search must end
        // with no nick instead of circling.
        std::string nick;
    } cases[] = {
        {"second string", OptionsRecord().String(1, "x").String(54, "me").Bytes(), -1, "me"},
        {"no tag 54", OptionsRecord().Int(64, 5).Byte(128, 1).Long(192, 7).String(224, "s").Bytes(), -1, ""},
        {"limit 0", OptionsRecord().String(54, "me").Bytes(), 0, ""},
        {"tag 54 past the limit", OptionsRecord().String(1, "x").String(54, "me").Bytes(), 4, ""},
        {"tag 54 just before the limit, its string past it",
         OptionsRecord().String(1, "x").String(54, "me").Bytes(), 5, "me"},
        // The client writes tag 192 (its online status) as 8 bytes, in any
        // place of the record; the nick after it must still be found.
        {"nick after a 64-bit field",
         OptionsRecord().Byte(130, 1).Long(192, 0x0102030405060708).Int(70, 9).String(54, "nick").Bytes(), -1,
         "nick"},
        {"nick before a 64-bit field", OptionsRecord().String(54, "nick").Long(200, -1).Bytes(), -1, "nick"},
        {"negative length goes back", OptionsRecord().Tag(1, rms::BE16(-3)).String(54, "me").Bytes(), -1, ""},
        {"zero-length string then nick", OptionsRecord().Tag(1, rms::BE16(0)).String(54, "me").Bytes(), -1, "me"},
    };
    for (const auto& c : cases) {
        const TBuffer b = BufferOf(c.record);
        const std::int32_t limit = c.limit < 0 ? static_cast<std::int32_t>(c.record.size()) : c.limit;
        EXPECT_EQ(FindNickOption(b, limit), c.nick) << c.name;
    }
}

TEST(RecordFields, FindNickOptionFailsRatherThanReadOutsideTheBuffer) {
    // A 32-bit field cut by the buffer's end, with a limit beyond it.
    const TBuffer b = BufferOf(std::string("\x40\x00\x00", 3), 3);
    // Tag 64 is followed by two of its four value bytes.
    EXPECT_THROW(FindNickOption(b, 100), ERangeError);
    // So does a walk that reaches the buffer's end before the limit.
    const TBuffer c = BufferOf(rms::OptionsRecord().Byte(130, 1).Bytes(), 2);
    EXPECT_THROW(FindNickOption(c, 100), ERangeError);
}

TEST(RecordFields, BufferGrowsWithZeros) {
    TBuffer b;
    EXPECT_EQ(b.Size(), 3999);
    b.Data()[3998] = 9;
    b.EnsureSize(5000);
    EXPECT_EQ(b.Size(), 5000);
    EXPECT_EQ(b.Data()[3998], 9);
    EXPECT_EQ(b.Data()[4999], 0);
    // A smaller request must not shrink the buffer.
    b.EnsureSize(10);
    EXPECT_EQ(b.Size(), 5000);
}
