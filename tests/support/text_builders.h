// Builds the text exports of the phone clients (MIP, Jimm, Sm@peR) for the
// tests and the fuzz seeds. Lines are given as UTF-8 and written as ANSI, or
// as UTF-8 after a byte-order mark, as the clients write them.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp1251.h"

inline constexpr std::string_view kTextSentSeparator = "------------------------------------>>>-";
inline constexpr std::string_view kTextReceivedSeparator = "------------------------------------<<<-";

// " Nick (DD.MM.YYYY hh:mm):" as a header line of a message.
inline std::string TextHeader(std::string_view nick, std::string_view date, std::string_view time) {
    return " " + std::string(nick) + " (" + std::string(date) + " " + std::string(time) + "):";
}

// The header line the phone clients write for a message whose time is 0:
// " Nick (***error***):".
inline std::string TextUndatedHeader(std::string_view nick) { return " " + std::string(nick) + " (***error***):"; }

// Line 2 of an export: "История сообщений с Nick (UIN)".
inline std::string TextContactLine(std::string_view nick, std::string_view uin) {
    return "История сообщений с " + std::string(nick) + " (" + std::string(uin) + ")";
}

class TTextExportBuilder {
public:
    // Lines 1 to 4: a title, the contact line, a date line and a rule.
    explicit TTextExportBuilder(std::string contactLine = TextContactLine("Bob", "123456789")) {
        lines_ = {"Jimm history", std::move(contactLine), "Messages first date: 01.02.2007",
                  "========================================"};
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

private:
    std::vector<std::string> lines_;
};
