#include "readers/text_contact.h"

#include <algorithm>

#include "platform/ansi_case.h"
#include "platform/cp1251.h"
#include "platform/strutils.h"

namespace {

// Line 2 of an export must hold one of these phrases to give the contact.
constexpr std::string_view kContactPhraseRu = "История сообщений с ";
constexpr std::string_view kContactPhraseEn = "Messages first date: ";
// Exports in other languages give no contact on line 2; their file names do.
constexpr std::string_view kHistInName = "_hist_";
constexpr std::string_view kMultiPrefix = "hist_";
constexpr std::string_view kTextEnding = ".txt";
constexpr std::string_view kIcqSuffix = "@uin.icq";

bool StartsWithText(std::string_view s, std::string_view head) {
    return s.size() >= head.size() && AnsiSameText(s.substr(0, head.size()), head);
}

// The text strictly between the last "(" and the last ")" of line 2; false
// when there is no such pair.
bool Parenthesised(std::string_view line, std::string_view& inside) {
    const int open = LastPos("(", line);
    const int close = LastPos(")", line);
    if (open == 0 || close <= open) return false;
    inside = line.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1));
    return true;
}

// A contact identifier is a whole number of 5 to 9 characters; "0" stands
// for none.
std::string ContactNumber(std::string_view id) {
    return id.size() >= 5 && id.size() <= 9 && IsInteger(id) ? std::string(id) : "0";
}

std::string ContactFromLine(std::string_view line, bool utf8) {
    const std::string phraseRu = utf8 ? std::string(kContactPhraseRu) : Ansi(kContactPhraseRu);
    const std::string phraseEn = utf8 ? std::string(kContactPhraseEn) : Ansi(kContactPhraseEn);
    if (PosEx(phraseRu, line) == 0 && PosEx(phraseEn, line) == 0) return "0";
    std::string_view inside;
    return Parenthesised(line, inside) ? ContactNumber(inside) : "0";
}

std::string ContactFromFileName(std::string_view name) {
    const std::size_t hist = AnsiLowerCase(name).rfind(kHistInName);
    if (hist == std::string::npos) return "0";
    const std::string_view rest = name.substr(hist + kHistInName.size());
    const std::size_t dot = rest.rfind('.');
    return dot == std::string_view::npos ? "0" : ContactNumber(rest.substr(0, dot));
}

// An id of the multi-protocol Jimm: "%" stands for "@", and an ICQ number
// may carry "@uin.icq".
std::string MultiId(std::string_view text) {
    std::string id(text);
    std::replace(id.begin(), id.end(), '%', '@');
    if (id.ends_with(kIcqSuffix)) id.resize(id.size() - kIcqSuffix.size());
    return id;
}

// Cuts "_" and `min` to `max` digits off the end of `s`; false (and `s`
// unchanged) when it does not end so.
bool CutNumberedPart(std::string_view& s, std::size_t min, std::size_t max) {
    const std::size_t bar = s.rfind('_');
    if (bar == std::string_view::npos) return false;
    const std::string_view digits = s.substr(bar + 1);
    if (digits.size() < min || digits.size() > max ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    s = s.substr(0, bar);
    return true;
}

// The id of hist_<id>_<yymm>.txt or hist_<id>_<yymm>_<n>.txt; empty when
// the name is not of that form.
std::string MultiIdFromFileName(std::string_view name) {
    if (name.size() < kMultiPrefix.size() + kTextEnding.size() ||
        !AnsiSameText(name.substr(name.size() - kTextEnding.size()), kTextEnding))
        return {};
    const std::string_view body =
        name.substr(kMultiPrefix.size(), name.size() - kMultiPrefix.size() - kTextEnding.size());
    std::string_view id = body;
    if (!CutNumberedPart(id, 4, 4)) {
        id = body;
        if (!CutNumberedPart(id, 1, 3) || !CutNumberedPart(id, 4, 4)) return {};
    }
    return MultiId(id);
}

std::string MultiContact(std::string_view line, bool utf8, std::string_view name) {
    std::string id;
    if (std::string_view inside; Parenthesised(line, inside)) id = MultiId(inside);
    if (utf8) id = Utf8ToAnsi(id);
    if (id.empty()) id = MultiIdFromFileName(name);
    return id.empty() ? "0" : id;
}

}  // namespace

bool IsMultiJimmName(std::string_view FileName) { return StartsWithText(FileName, kMultiPrefix); }

bool IsMipName(std::string_view FileName) { return StartsWithText(FileName, "mip_hist_"); }

std::string TextExportContact(std::string_view Line2, bool Utf8, std::string_view FileName) {
    if (IsMultiJimmName(FileName)) return MultiContact(Line2, Utf8, FileName);
    const std::string contact = ContactFromLine(Line2, Utf8);
    return contact == "0" ? ContactFromFileName(FileName) : contact;
}
