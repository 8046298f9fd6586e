/*
 * Reads numbers, strings and dates from a buffer through a position that is handed from one reader
 * to the next. Numbers go through one range-checked routine that throws, while the string and date
 * readers test the range first and answer with an empty value. A string length or a skip may carry
 * the position outside the buffer; the next read notices it.
 */
#include "readers/record_fields.h"

#include <limits>

TBuffer::TBuffer(std::int32_t Size) : bytes_(static_cast<std::size_t>(Size > 0 ? Size : 0), 0) {}

// Never shrinks the buffer. Growing may move the bytes, so pointers taken from Data() earlier must
// not be used afterwards.
void TBuffer::EnsureSize(std::int32_t Size) {
    if (Size > this->Size()) bytes_.resize(static_cast<std::size_t>(Size), 0);
}

bool TBuffer::Holds(std::int32_t Pos, std::int32_t Count) const {
    // The sum is taken in 64 bits, so a position near the 32-bit maximum cannot wrap and pass.
    return Pos >= 0 && Count >= 0 && std::int64_t(Pos) + Count <= std::int64_t(bytes_.size());
}

namespace {

// Reads Count (1 to 4) bytes at Pos as a big-endian unsigned number.
std::uint32_t ReadBigEndian(const TBuffer& Buf, std::int32_t& Pos, std::int32_t Count) {
    // Checked before Pos changes, so a failed read leaves it in place.
    if (!Buf.Holds(Pos, Count)) throw ERangeError();
    std::uint32_t v = 0;
    for (std::int32_t i = 0; i < Count; ++i) v = (v << 8) | Buf.Data()[Pos + i];
    Pos += Count;
    return v;
}

void Skip(std::int32_t& Pos, std::int32_t Count) {
    // Saturates instead of overflowing; any read there fails anyway.
    Pos = Pos > std::numeric_limits<std::int32_t>::max() - Count
              ? std::numeric_limits<std::int32_t>::max()
              : Pos + Count;
}

}  // namespace

std::uint8_t ReadByte(const TBuffer& Buf, std::int32_t& Pos) {
    return static_cast<std::uint8_t>(ReadBigEndian(Buf, Pos, 1));
}

std::int16_t ReadSmall(const TBuffer& Buf, std::int32_t& Pos) {
    // The cast restores the sign: FF FE is read as 65534 and becomes -2.
    return static_cast<std::int16_t>(ReadBigEndian(Buf, Pos, 2));
}

std::int32_t ReadInt(const TBuffer& Buf, std::int32_t& Pos) {
    return static_cast<std::int32_t>(ReadBigEndian(Buf, Pos, 4));
}

void Skip10(std::int32_t& Pos) { Skip(Pos, 10); }
void Skip8(std::int32_t& Pos) { Skip(Pos, 8); }

std::string ReadString(const TBuffer& Buf, std::int32_t& Pos) {
    if (!Buf.Holds(Pos, 2)) return {};
    const std::int32_t n = ReadSmall(Buf, Pos);
    const std::int32_t start = Pos;
    Pos += n;  // |n| <= 32768 and start lies inside the buffer: no overflow
    if (n <= 0 || start >= Buf.Size()) return {};
    // With n = 10 and 4 bytes left, 4 bytes are returned but Pos has moved by 10, which lets the
    // caller see that the field overran.
    const std::int32_t take = n < Buf.Size() - start ? n : Buf.Size() - start;
    return std::string(reinterpret_cast<const char*>(Buf.Data()) + start,
                       static_cast<std::size_t>(take));
}

TDateTime ReadDateTime(const TBuffer& Buf, std::int32_t& Pos) {
    if (!Buf.Holds(Pos, 2)) return 0;
    const std::int32_t n = ReadSmall(Buf, Pos);
    if ((n != 16 && n != 19) || !Buf.Holds(Pos, n)) return 0;
    const unsigned char* t = Buf.Data() + Pos;
    // Digits are taken without checking them, in 16-bit unsigned arithmetic.
    auto d = [t](int k) { return static_cast<int>(t[k]) - 48; };
    // A bad digit can make a number negative; masking turns it into a large one. A day of " 5"
    // gives -155, then 65381, which is no valid day.
    auto u16 = [](int v) { return v & 0xFFFF; };
    const int day = u16(10 * d(0) + d(1));
    const int month = u16(10 * d(3) + d(4));
    const int year = u16(1000 * d(6) + 100 * d(7) + 10 * d(8) + d(9));
    const int hour = u16(10 * d(11) + d(12));
    const int minute = u16(10 * d(14) + d(15));
    const int second = n == 19 ? u16(10 * d(17) + d(18)) : 0;
    TDateTime date = 0, time = 0;
    if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time))
        return 0;
    // Moved only on success, so a rejected date leaves Pos just after the length.
    Pos += n;
    return ComposeDateTime(date, time);
}

std::string FindNickOption(const TBuffer& Buf, std::int32_t Limit) {
    if (Limit <= 0) return {};
    std::int32_t pos = 0;
    for (;;) {
        const std::int32_t tagPos = pos;
        const std::uint8_t tag = ReadByte(Buf, pos);
        // Tested before the ranges, since 54 lies within the string tags whose values are skipped.
        if (tag == 54) return ReadString(Buf, pos);
        // These reads serve only to move past the value. A number cut off by the buffer's end
        // throws ERangeError to the caller.
        if (tag < 64 || tag >= 224) ReadString(Buf, pos);
        else if (tag < 128) ReadInt(Buf, pos);
        else if (tag < 192) ReadByte(Buf, pos);
        else Skip8(pos);
        // A negative string length may move the position back: stop there
        // rather than walk the same fields again.
        if (pos <= tagPos) return {};
        if (pos >= Limit) return {};
    }
}
