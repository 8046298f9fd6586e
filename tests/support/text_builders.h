// Builds the text exports of the phone clients (MIP, Jimm, Sm@peR) for the
// tests and the fuzz seeds. Lines are given as UTF-8 and written as ANSI, or
// as UTF-8 after a byte-order mark, as the clients write them.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp1251.h"

inline constexpr std::string_view kTextSentSeparator = "------------------------------------>>>-";
inline constexpr std::string_view kTextReceivedSeparator = "------------------------------------<<<-";
// J[i]mm's separators: those of QIP 2005 with the opposite meaning.
inline constexpr std::string_view kJimmRSentSeparator = "--------------------------------------<-";
inline constexpr std::string_view kJimmRReceivedSeparator = "-------------------------------------->-";

// " Nick (DD.MM.YYYY hh:mm):" as a header line of a message.
inline std::string TextHeader(std::string_view nick, std::string_view date, std::string_view time) {
    std::string header = " ";
    header.append(nick).append(" (").append(date).append(" ").append(time).append("):");
    return header;
}

// The header line the phone clients write for a message whose time is 0:
// " Nick (***error***):".
inline std::string TextUndatedHeader(std::string_view nick) { return " " + std::string(nick) + " (***error***):"; }

// Line 2 of an export: "История сообщений с Nick (UIN)".
inline std::string TextContactLine(std::string_view nick, std::string_view uin) {
    return "История сообщений с " + std::string(nick) + " (" + std::string(uin) + ")";
}

// J[i]mm's single-byte form of one UTF-8 text: Windows-1251 where the code
// page has the character, else 06 and the byte of U+00xx, else 07 and the
// UTF-16 unit high byte first, a character beyond U+FFFF as two such units.
inline std::string JimmSingleByte(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? lead : lead & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        const std::string_view one = utf8.substr(i, n);
        i += n;
        const std::string ansi = Utf8ToAnsi(one);
        auto unit = [&out](char32_t u) {
            out += '\x07';
            out += static_cast<char>(u >> 8);
            out += static_cast<char>(u & 0xFF);
        };
        if (ansi.size() == 1 && AnsiCharToUnicode(static_cast<unsigned char>(ansi[0])) == cp) {
            out += ansi;
        } else if (cp < 0x100) {
            out += '\x06';
            out += static_cast<char>(cp);
        } else if (cp < 0x10000) {
            unit(cp);
        } else {
            unit(0xD800 + ((cp - 0x10000) >> 10));
            unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return out;
}

class TTextExportBuilder {
public:
    // Lines 1 to 4: a title, the contact line, a date line and a rule.
    explicit TTextExportBuilder(std::string contactLine = TextContactLine("Bob", "123456789")) {
        lines_ = {"Jimm history", std::move(contactLine), "Messages first date: 01.02.2007",
                  "========================================"};
    }
    // Lines 1 to 4 of the later Jimm exports (multi-protocol Jimm, J[i]mm):
    // empty, a TAB, the phrase, the nick and the id in parentheses, a TAB and
    // the export's date, empty.
    static TTextExportBuilder LaterJimm(std::string_view phrase, std::string_view nick, std::string_view id,
                                        std::string_view saved = "Сохранено из Jimm ") {
        TTextExportBuilder b;
        b.lines_ = {"", "\t" + std::string(phrase) + std::string(nick) + " (" + std::string(id) + ")",
                    "\t" + std::string(saved) + "05.12.2013 10:00", ""};
        return b;
    }

    // Any line as it stands.
    TTextExportBuilder& Line(std::string_view line) {
        lines_.emplace_back(line);
        return *this;
    }
    TTextExportBuilder& Lines(std::initializer_list<std::string_view> lines) {
        for (auto l : lines) Line(l);
        return *this;
    }
    // Layout A (MIP, Jimm 0.5.2): a header line, then the text lines.
    TTextExportBuilder& MessageA(std::string_view nick, std::string_view date, std::string_view time,
                                 std::initializer_list<std::string_view> text = {}) {
        return HeadedMessageA(TextHeader(nick, date, time), text);
    }
    // The same with any header line.
    TTextExportBuilder& HeadedMessageA(std::string_view header, std::initializer_list<std::string_view> text = {}) {
        Line(header);
        return Lines(text);
    }
    // Layout B (Jimm XaTTaB): an empty line, the direction separator, a
    // header line, then the text lines.
    TTextExportBuilder& MessageB(bool outgoing, std::string_view nick, std::string_view date,
                                 std::string_view time, std::initializer_list<std::string_view> text = {}) {
        return HeadedMessageB(outgoing, TextHeader(nick, date, time), text);
    }
    // The same with any header line.
    TTextExportBuilder& HeadedMessageB(bool outgoing, std::string_view header,
                                       std::initializer_list<std::string_view> text = {}) {
        Line("");
        Line(outgoing ? kTextSentSeparator : kTextReceivedSeparator);
        Line(header);
        return Lines(text);
    }

    // J[i]mm: an empty line, its separator and a header line with seconds,
    // then the text lines.
    TTextExportBuilder& MessageR(bool outgoing, std::string_view nick, std::string_view date, std::string_view time,
                                 std::initializer_list<std::string_view> text = {}) {
        Line("");
        Line(outgoing ? kJimmRSentSeparator : kJimmRReceivedSeparator);
        Line(TextHeader(nick, date, time));
        return Lines(text);
    }

    // Windows-1251, every line ended by `eol`.
    std::string Ansi(std::string_view eol = "\r\n") const {
        std::string out;
        for (const auto& l : lines_) out += Utf8ToAnsi(l) + std::string(eol);
        return out;
    }
    // UTF-8 after the byte-order mark EF BB BF.
    std::string Utf8WithMark(std::string_view eol = "\r\n") const {
        std::string out = "\xEF\xBB\xBF";
        for (const auto& l : lines_) out += l + std::string(eol);
        return out;
    }

    // J[i]mm's single-byte form (JimmSingleByte).
    std::string JimmBytes(std::string_view eol = "\r\n") const {
        std::string out;
        for (const auto& l : lines_) out += JimmSingleByte(l) + std::string(eol);
        return out;
    }

private:
    std::vector<std::string> lines_;
};
