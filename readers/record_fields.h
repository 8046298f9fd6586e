// The field readers of the phone record-store dumps: big-endian numbers,
// length-prefixed strings, date-time texts and the tagged options walker.
//
// Every reader takes the buffer and a read position that the caller owns,
// reads at that position and moves it past what it read. A read that would
// need a byte outside the buffer throws ERangeError and leaves the position
// alone; ReadString and ReadDateTime never throw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/datetime.h"
#include "platform/exceptions.h"

// A read outside the buffer (or a list index out of range).
class ERangeError : public Exception {
public:
    ERangeError() : Exception("Range check error") {}
    const char* ClassName() const noexcept override { return "ERangeError"; }
};

// A growable, zero-filled byte array. The readers allocate one of
// kDefaultSize bytes and reuse it for every block they load; a record
// larger than that makes it grow.
class TBuffer {
public:
    static constexpr std::int32_t kDefaultSize = 3999;

    explicit TBuffer(std::int32_t Size = kDefaultSize);

    std::int32_t Size() const { return static_cast<std::int32_t>(bytes_.size()); }
    unsigned char* Data() { return bytes_.data(); }
    const unsigned char* Data() const { return bytes_.data(); }
    // Enlarges the buffer to at least Size bytes (new bytes are zero).
    void EnsureSize(std::int32_t Size);
    // True when the Count bytes from Pos all lie inside the buffer.
    bool Holds(std::int32_t Pos, std::int32_t Count) const;

private:
    std::vector<unsigned char> bytes_;
};

// 1 byte, 0 to 255.
std::uint8_t ReadByte(const TBuffer& Buf, std::int32_t& Pos);
// 2 bytes, big-endian, signed.
std::int16_t ReadSmall(const TBuffer& Buf, std::int32_t& Pos);
// 4 bytes, big-endian, signed.
std::int32_t ReadInt(const TBuffer& Buf, std::int32_t& Pos);
// Moves the position by 10 (or 8) without reading.
void Skip10(std::int32_t& Pos);
void Skip8(std::int32_t& Pos);
// A signed 16-bit length n, then n bytes taken as they are. The result stops
// at the buffer's end; n <= 0 gives the empty string. The position moves by
// 2 + n (backwards for a negative n); it stays when the length is unreadable.
std::string ReadString(const TBuffer& Buf, std::int32_t& Pos);
// A signed 16-bit length n, then a text dd.mm.yyyy hh:mm (n = 16) or
// dd.mm.yyyy hh:mm:ss (n = 19); the separators are not looked at. Gives 0
// for any other length, a date or time that does not exist, or text bytes
// outside the buffer; then the position moves by 2 only.
TDateTime ReadDateTime(const TBuffer& Buf, std::int32_t& Pos);
// Walks the tagged fields of an options record from position 0 up to Limit
// and returns the string of the first field tagged 54, or the empty string.
// Tags 0-63 and 224-255 hold strings, 64-127 a 32-bit number, 128-191 one
// byte, 192-223 a 64-bit number. The walk ends with the empty string when a
// field leaves the position at or before its tag.
std::string FindNickOption(const TBuffer& Buf, std::int32_t Limit);
