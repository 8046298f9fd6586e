#include "readers/text_history.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/ansi_case.h"
#include "platform/cp1251.h"
#include "platform/datetime.h"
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
// Exports in other languages give no contact on line 2; their file names do.
constexpr std::string_view kHistInName = "_hist_";

// A contact identifier is a whole number of 5 to 9 characters; "0" stands
// for none.
std::string ContactNumber(std::string_view id) {
    return id.size() >= 5 && id.size() <= 9 && IsInteger(id) ? std::string(id) : "0";
}

// The contact identifier of line 2: the text between its last "(" and its
// last ")" when that is a whole number of 5 to 9 characters, else "0".
std::string ContactFromLine(std::string_view line, bool utf8) {
    const std::string phraseRu = utf8 ? std::string(kContactPhraseRu) : Ansi(kContactPhraseRu);
    const std::string phraseEn = utf8 ? std::string(kContactPhraseEn) : Ansi(kContactPhraseEn);
    if (PosEx(phraseRu, line) == 0 && PosEx(phraseEn, line) == 0) return "0";
    const int open = LastPos("(", line);
    const int close = LastPos(")", line);
    if (open == 0 || close <= open) return "0";
    return ContactNumber(line.substr(static_cast<std::size_t>(open), static_cast<std::size_t>(close - open - 1)));
}

// The contact identifier of a file name (without its folder) such as
// "jimm_hist_123456789.txt": the text between the last "_hist_" (in any
// letter case) and the last "." after it, under the rule of line 2.
std::string ContactFromFileName(std::string_view name) {
    const std::size_t hist = AnsiLowerCase(name).rfind(kHistInName);
    if (hist == std::string::npos) return "0";
    const std::string_view rest = name.substr(hist + kHistInName.size());
    const std::size_t dot = rest.rfind('.');
    return dot == std::string_view::npos ? "0" : ContactNumber(rest.substr(0, dot));
}

// Reads the lines of one export into the history, one pending message at a
// time. The cursor stands on line 5 when a layout is read. A message whose
// header is bad is logged and skipped with its text lines; reading goes on.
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
            const bool dated = ParseTextHeader(lines_.Line(), header);
            if (dated || IsUndatedTextHeader(lines_.Line())) {
                if (first)
                    history_.Log(Ansi(fileName_.starts_with("mip_hist_") ? "История вида MIP"
                                                                         : "История вида Jimm 0.5.2"),
                                 false);
                else
                    Complete();
                Begin(dated ? &header : nullptr, dated && header.Nick == inNick_);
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
                if (!lines_.Peek(2, headerLine)) {  // the separator is the file's last line
                    LogBadHeader();
                    return;
                }
                TTextHeader header;
                const bool dated = ParseTextHeader(headerLine, header);
                Begin(dated ? &header : nullptr, separator == kSentSeparator);
                // Past the header of a good message; past the separator only
                // when the message is skipped, so that a line that is no
                // header line may still begin the next separator group.
                for (int k = pending_ ? 3 : 2; k > 0; --k) lines_.Next();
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

    // The header's date at its time of day; false when a field is not a
    // number or the date or the time does not exist.
    static bool HeaderTime(const TTextHeader& h, TDateTime& value) {
        std::int32_t year, month, day, hour, minute, second = 0;
        if (!TryStrToInt(h.Year, year) || !TryStrToInt(h.Month, month) || !TryStrToInt(h.Day, day) ||
            !TryStrToInt(h.Hour, hour) || !TryStrToInt(h.Minute, minute) ||
            (!h.Second.empty() && !TryStrToInt(h.Second, second)))
            return false;
        TDateTime date, time;
        if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, 0, time)) return false;
        value = ComposeDateTime(date, time);
        return true;
    }

    // Begins the pending message of a header line. A header without a date
    // (null) or with one that does not convert is logged, and the message
    // is skipped: no message is pending until the next header.
    void Begin(const TTextHeader* header, bool outgoing) {
        pendingText_.clear();
        pending_ = header && HeaderTime(*header, pendingTime_);
        if (!pending_) {
            LogBadHeader();
            return;
        }
        pendingOutgoing_ = outgoing;
        pendingNick_ = ToUtf8(header->Nick);
    }

    // Empty lines before the first non-empty one are dropped; every line
    // after it, empty or not, stays, joined with CR LF. Lines of a skipped
    // message are dropped.
    void AddText(std::string_view line) {
        if (!pending_) return;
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
        history_.Log(Format(Ansi("В файле '%s' сообщения не найдены."), {LogName(fileName_)}), true);
    }
    void LogBadHeader() { history_.Log(Format(Ansi("Ошибка в файле '%s'."), {LogName(fileName_)}), true); }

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
    std::string contact = ContactFromLine(line2, utf8);
    if (contact == "0") contact = ContactFromFileName(ExtractFileName(FileName));
    for (int k = 1; k < 5; ++k) lines.Next();

    TTextReader reader(History, lines, utf8, FileName, InNick, contact);
    if (lines.Line().empty())
        reader.ReadLayoutB();
    else
        reader.ReadLayoutA();
}
