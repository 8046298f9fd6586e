#include "readers/text_history.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"
#include "qip/qip_history.h"
#include "readers/text_lines.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kQIPMark = "----------";
constexpr std::string_view kSentSeparator = "------------------------------------>>>-";
constexpr std::string_view kReceivedSeparator = "------------------------------------<<<-";
// Line 2 of an export must hold one of these phrases to give the contact.
constexpr std::string_view kContactPhraseRu = "История сообщений с ";
constexpr std::string_view kContactPhraseEn = "Messages first date: ";

// The contact identifier of line 2: the text between its last "(" and its
// last ")" when that is a whole number of 5 to 9 characters, else "0".
std::string ContactFromLine(std::string_view line, bool utf8) {
    const std::string phraseRu = utf8 ? std::string(kContactPhraseRu) : Ansi(kContactPhraseRu);
    const std::string phraseEn = utf8 ? std::string(kContactPhraseEn) : Ansi(kContactPhraseEn);
    if (PosEx(phraseRu, line) == 0 && PosEx(phraseEn, line) == 0) return "0";
    const int open = LastPos("(", line);
    const int close = LastPos(")", line);
    if (open == 0 || close == 0) return "0";
    const int len = close - open - 1;
    if (len < 5 || len > 9) return "0";
    const std::string_view id = line.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(len));
    return IsInteger(id) ? std::string(id) : "0";
}

// Reads the lines of one export into the history, one pending message at a
// time. The cursor stands on line 5 when a layout is read.
class TTextReader {
public:
    TTextReader(THistory& history, TLineCursor& lines, bool utf8, const std::string& fileName,
                const std::string& inNick, std::string contact)
        : history_(history),
          lines_(lines),
          utf8_(utf8),
          fileName_(ExtractFileName(fileName)),
          inNick_(utf8 ? AnsiToUtf8(inNick) : inNick),
          contact_(std::move(contact)) {}

    // Layout A: line 5 and every later header line begin a message; the
    // lines between them are its text.
    void ReadLayoutA() {
        for (; !lines_.AtEnd(); lines_.Next()) {
            const bool first = lines_.Number() == 5;
            TTextHeader header;
            if (ParseTextHeader(lines_.Line(), header)) {
                if (first)
                    history_.Log(Ansi(fileName_.starts_with("mip_hist_") ? "История вида MIP"
                                                                         : "История вида Jimm 0.5.2"),
                                 false);
                else
                    Complete();
                Begin(header.Nick == inNick_, header);
            } else if (first) {
                LogNoMessages();
                return;
            } else {
                AddText(lines_.Line());
            }
        }
        Complete();
    }

    // Layout B: each message begins with an empty line, a separator line that
    // gives its direction and a header line; the lines up to the next such
    // group are its text.
    void ReadLayoutB() {
        while (!lines_.AtEnd()) {
            const bool first = lines_.Number() == 5;
            std::string_view separator;
            if (lines_.Line().empty() && lines_.Peek(1, separator) &&
                (separator == kSentSeparator || separator == kReceivedSeparator)) {
                if (first)
                    history_.Log(Ansi("История вида Jimm XaTTaB"), false);
                else
                    Complete();
                std::string_view headerLine;
                TTextHeader header;
                if (!lines_.Peek(2, headerLine) || !ParseTextHeader(headerLine, header)) {
                    history_.Log(Format(Ansi("Ошибка в файле '%s'."), {fileName_}), true);
                    return;
                }
                Begin(separator == kSentSeparator, header);
                for (int k = 0; k < 3; ++k) lines_.Next();
            } else if (first) {
                LogNoMessages();
                return;
            } else {
                AddText(lines_.Line());
                lines_.Next();
            }
        }
        Complete();
    }

private:
    std::string ToUtf8(std::string_view s) const { return utf8_ ? std::string(s) : AnsiToUtf8(s); }
    // Error texts are ANSI.
    std::string ToAnsi(std::string_view s) const { return utf8_ ? Utf8ToAnsi(s) : std::string(s); }

    std::int32_t Field(std::string_view text) const {
        std::int32_t value;
        if (!TryStrToInt(text, value))
            throw EConvertError(Format("'%s' is not a valid integer value", {ToAnsi(text)}));
        return value;
    }

    TDateTime HeaderTime(const TTextHeader& h) const {
        const std::int32_t year = Field(h.Year), month = Field(h.Month), day = Field(h.Day);
        const std::int32_t hour = Field(h.Hour), minute = Field(h.Minute);
        const std::int32_t second = h.Second.empty() ? 0 : Field(h.Second);
        TDateTime date, time;
        if (!TryEncodeDate(year, month, day, date))
            throw EConvertError(Format("'%s' is not a valid date", {ToAnsi(h.DateText)}));
        if (!TryEncodeTime(hour, minute, second, 0, time))
            throw EConvertError(Format("'%s' is not a valid time", {ToAnsi(h.TimeText)}));
        return ComposeDateTime(date, time);
    }

    void Begin(bool outgoing, const TTextHeader& header) {
        pendingTime_ = HeaderTime(header);
        pendingOutgoing_ = outgoing;
        pendingNick_ = ToUtf8(header.Nick);
        pendingText_.clear();
        pending_ = true;
    }

    // Empty lines before the first non-empty one are dropped; every line
    // after it, empty or not, stays, joined with CR LF.
    void AddText(std::string_view line) {
        if (pendingText_.empty()) {
            pendingText_ = ToUtf8(line);
        } else {
            pendingText_ += "\r\n";
            pendingText_ += ToUtf8(line);
        }
    }

    // A header on the file's last line gives a message with an empty text.
    void Complete() {
        if (!pending_) return;
        history_.AddMessage(pendingOutgoing_, contact_, pendingNick_, pendingText_, pendingTime_);
        pending_ = false;
        pendingText_.clear();
    }

    void LogNoMessages() {
        history_.Log(Format(Ansi("В файле '%s' сообщения не найдены."), {fileName_}), true);
    }

    THistory& history_;
    TLineCursor& lines_;
    const bool utf8_;
    const std::string fileName_;  // without its folder
    const std::string inNick_;    // in the file's encoding
    const std::string contact_;

    bool pending_ = false;
    bool pendingOutgoing_ = false;
    std::string pendingNick_;
    std::string pendingText_;
    TDateTime pendingTime_ = 0;
};

}  // namespace

void LoadTextHistory(THistory& History, const std::string& FileName, const std::string& InNick) {
    const std::string bytes = LoadFileBytes(FileName);
    std::string_view text = bytes;
    // The phone clients write UTF-8 with a byte-order mark unless told to
    // write Windows-1251.
    const bool utf8 = text.starts_with(kUtf8Mark);
    if (utf8) text.remove_prefix(kUtf8Mark.size());
    TLineCursor lines(text);

    History.Clear();
    if (!lines.AtEnd() && lines.Line().starts_with(kQIPMark)) {
        LoadQIPHistory(History, FileName);
        return;
    }
    std::string_view line2, line6;
    if (!lines.Peek(5, line6)) return;  // fewer than six lines
    lines.Peek(1, line2);
    const std::string contact = ContactFromLine(line2, utf8);
    for (int k = 1; k < 5; ++k) lines.Next();

    TTextReader reader(History, lines, utf8, FileName, InNick, contact);
    if (lines.Line().empty())
        reader.ReadLayoutB();
    else
        reader.ReadLayoutA();
}
