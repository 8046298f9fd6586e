// Small source files for the application and command-line tests: Virtual Corelet record
// stores and QIP 2005 history files, built in memory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace app_test {

struct TStoredMessage {
    int Direction;     // 0 received, 1 sent
    std::string Nick;  // UTF-8
    std::string Text;  // UTF-8
    std::string Date;  // "dd.mm.yyyy hh:mm" or with ":ss"
};

inline std::string BE32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>(u & 0xFF)};
}

inline std::string Str(std::string_view s) {
    const auto n = static_cast<std::uint16_t>(s.size());
    return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xFF)} + std::string(s);
}

// A hist*.crms file: 16-byte header with the record count at 4, then each
// record with its length at 4 of an 8-byte header.
inline std::string CoreletFile(const std::vector<TStoredMessage>& messages) {
    std::string file = BE32(0) + BE32(static_cast<std::int32_t>(messages.size())) + std::string(8, '\0');
    for (const TStoredMessage& m : messages) {
        const std::string data = std::string(1, static_cast<char>(m.Direction)) + Str(m.Nick) + Str(m.Text) + Str(m.Date);
        file += BE32(0) + BE32(static_cast<std::int32_t>(data.size())) + data;
    }
    return file;
}

inline constexpr std::string_view kQIPReceived = "--------------------------------------<-";
inline constexpr std::string_view kQIPSent = "-------------------------------------->-";

// One QIP 2005 block (ANSI): separator, "nick (hh:mm:ss dd/MM/yyyy)", text, empty line.
inline std::string QIPBlock(bool sent, std::string_view nick, std::string_view time, std::string_view date,
                            std::string_view text) {
    return std::string(sent ? kQIPSent : kQIPReceived) + "\r\n" + std::string(nick) + " (" + std::string(time) + " " +
           std::string(date) + ")\r\n" + std::string(text) + "\r\n\r\n";
}

}  // namespace app_test
