// Reading the bytes that Java's DataOutputStream wrote: big-endian numbers
// and writeUTF strings, plus the name codings the emulators put into file
// names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A read position over bytes. A read past the end reads nothing, answers 0
// (or the empty string) and marks the cursor short, so that a layout is
// checked by reading it through and asking Fits() at the end.
class TJavaData {
public:
    explicit TJavaData(std::string_view Bytes) : bytes_(Bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Number(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Number(2)); }
    std::int32_t I32() { return static_cast<std::int32_t>(Number(4)); }
    std::int64_t I64() {
        const std::uint64_t high = Number(4);
        return static_cast<std::int64_t>((high << 32) | Number(4));
    }
    // writeUTF: a 16-bit byte count, then the bytes (Java's modified UTF-8).
    std::string Utf() { return std::string(Bytes(U16())); }
    // The next N bytes.
    std::string_view Bytes(std::uint64_t N) {
        if (short_ || N > Left()) {
            short_ = true;
            pos_ = bytes_.size();
            return {};
        }
        const std::string_view b = bytes_.substr(pos_, static_cast<std::size_t>(N));
        pos_ += static_cast<std::size_t>(N);
        return b;
    }
    void Skip(std::uint64_t N) { Bytes(N); }

    std::size_t Pos() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }
    // No read ran past the end.
    bool Whole() const { return !short_; }
    // Every read was whole and the bytes are used up: the layout read fits
    // them exactly.
    bool Fits() const { return !short_ && pos_ == bytes_.size(); }

private:
    std::uint64_t Number(int Count) {
        const std::string_view b = Bytes(static_cast<std::uint64_t>(Count));
        std::uint64_t v = 0;
        for (const char c : b) v = (v << 8) | static_cast<unsigned char>(c);
        return v;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

// Standard Base64 with "=" padding; false when Text is none.
bool DecodeBase64(std::string_view Text, std::string& Bytes);

// The Wireless Toolkit's file name of a store name back to the name (UTF-8):
// "#" before a capital letter, "%" and four hexadecimal digits for a UTF-16
// unit that is neither a lower-case letter nor a digit; anything else as it is.
std::string WtkStoreName(std::string_view FileName);
// MicroEmulator's file name of a store name back to the name: "_%%<code>%%_"
// stands for the character of that decimal code.
std::string MicroEmulatorStoreName(std::string_view FileName);
