#include "readers/text_history.h"

#include <string_view>
#include <utility>
#include <vector>

#include "platform/cp1251.h"
#include "platform/datetime.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "qip/qip_history.h"
#include "readers/jimm_bytes.h"
#include "readers/text_contact.h"
#include "readers/text_lines.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kQIPMark = "----------";
// The direction separators of a layout-B export and the log line that names
// its kind.
struct TSeparators {
    std::string_view Sent, Received;
    const char* Kind;  // UTF-8
};
// Jimm XaTTaB.
constexpr TSeparators kXaTTaBSeparators = {"------------------------------------>>>-",
                                           "------------------------------------<<<-", "История вида Jimm XaTTaB"};
// J[i]mm writes the 40-character separators of QIP 2005 with the opposite
// meaning.
constexpr TSeparators kJimmRSeparators = {"--------------------------------------<-",
                                          "-------------------------------------->-", "История вида J[i]mm"};

// A J[i]mm export: line 5 empty and line 6 one of its separators.
bool IsJimmRExport(std::string_view text) {
    const TLineCursor lines(text);
    std::string_view line5, line6;
    return lines.Peek(4, line5) && line5.empty() && lines.Peek(5, line6) &&
           (line6 == kJimmRSeparators.Sent || line6 == kJimmRSeparators.Received);
}

// Reads the lines of one export into the history, one pending message at a
// time. The cursor stands on line 5 when a layout is read. A message whose
// header is bad is logged and skipped with its text lines; reading goes on.
class TTextReader {
public:
    TTextReader(THistory& history, TLineCursor& lines, bool utf8, std::string fileName, const std::string& inNick,
                std::string contact)
        : history_(history),
          lines_(lines),
          utf8_(utf8),
          fileName_(std::move(fileName)),
          inNick_(utf8 ? AnsiToUtf8(inNick) : inNick),
          contact_(std::move(contact)) {}

    // Layout A: line 5 and every later header line begin a message; the
    // lines between them are its text.
    void ReadLayoutA() {
        const char* kind = IsMipName(fileName_)         ? "История вида MIP"
                           : IsMultiJimmName(fileName_) ? "История вида Jimm multi"
                                                        : "История вида Jimm 0.5.2";
        for (; !lines_.AtEnd(); lines_.Next()) {
            const bool first = lines_.Number() == 5;
            TTextHeader header;
            const bool dated = ParseTextHeader(lines_.Line(), header);
            if (dated || IsUndatedTextHeader(lines_.Line())) {
                if (first)
                    history_.Log(Ansi(kind), false);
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
    void ReadLayoutB(const TSeparators& separators) {
        while (!lines_.AtEnd()) {
            const bool first = lines_.Number() == 5;
            std::string_view separator;
            if (lines_.Line().empty() && lines_.Peek(1, separator) &&
                (separator == separators.Sent || separator == separators.Received)) {
                if (first)
                    history_.Log(Ansi(separators.Kind), false);
                else
                    Complete();
                std::string_view headerLine;
                if (!lines_.Peek(2, headerLine)) {  // the separator is the file's last line
                    LogBadHeader();
                    return;
                }
                TTextHeader header;
                const bool dated = ParseTextHeader(headerLine, header);
                Begin(dated ? &header : nullptr, separator == separators.Sent);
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
    // Appends a text of the file in UTF-8.
    void AppendUtf8(std::string& out, std::string_view s) const {
        if (utf8_) out += s;
        else AppendAnsiToUtf8(out, s);
    }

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
        pendingNick_.clear();
        AppendUtf8(pendingNick_, header->Nick);
    }

    // Empty lines before the first non-empty one are dropped; every line
    // after it, empty or not, stays, joined with CR LF. Lines of a skipped
    // message are dropped.
    void AddText(std::string_view line) {
        if (!pending_) return;
        if (!pendingText_.empty()) pendingText_ += "\r\n";
        AppendUtf8(pendingText_, line);
    }

    // A header on the file's last line gives a message with an empty text.
    void Complete() {
        if (!pending_) return;
        history_.AddMessage(pendingOutgoing_, contact_, pendingNick_, pendingText_, pendingTime_);
        pending_ = false;
        pendingText_.clear();
    }

    void LogNoMessages() {
        history_.Log(Format(Ansi("В файле '%s' сообщения не найдены."), {PathForLog(fileName_)}), true);
    }
    void LogBadHeader() { history_.Log(Format(Ansi("Ошибка в файле '%s'."), {PathForLog(fileName_)}), true); }

    THistory& history_;
    TLineCursor& lines_;
    const bool utf8_;
    const std::string fileName_;  // without its folder, the system's name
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
    // A QIP 2005 history goes to its own reader, which walks the file
    // without holding all of it; the start of the first line tells, so the
    // file's first bytes are all that this needs of it.
    {
        const std::string head = LoadFileHead(FileName, kUtf8Mark.size() + kQIPMark.size());
        std::string_view start = head;
        if (start.starts_with(kUtf8Mark)) start.remove_prefix(kUtf8Mark.size());
        if (start.starts_with(kQIPMark)) {
            History.Clear();
            TQIPRefusal refusal;
            if (!LoadQIPHistory(History, FileName, TMesOrigin::Source, &refusal)) {
                // A file whose first line only looks like a separator holds
                // no message; one whose first header cannot be read, or whose
                // text a NUL byte cut short, is damaged.
                const char* text = History.Count() == 0 && refusal.Line == 1 ? "В файле '%s' сообщения не найдены."
                                                                              : "Ошибка в файле '%s'.";
                History.Log(Format(Ansi(text), {PathForLog(ExtractFileName(FileName))}), true);
            }
            return;
        }
    }
    const std::string bytes = LoadFileBytes(FileName);
    std::string_view text = bytes;
    // The phone clients write UTF-8 with a byte-order mark unless told to
    // write Windows-1251.
    bool utf8 = text.starts_with(kUtf8Mark);
    if (utf8) text.remove_prefix(kUtf8Mark.size());
    TLineCursor lines(text);

    History.Clear();
    // J[i]mm's single-byte form escapes the characters that Windows-1251
    // lacks; an escape may hold the bytes of a line break, so the whole file
    // is decoded before it is split into lines.
    std::string decoded;
    if (!utf8 && HasJimmEscapes(text)) {
        decoded = JimmBytesToUtf8(text);
        if (IsJimmRExport(decoded)) {
            text = decoded;
            utf8 = true;
            lines = TLineCursor(text);
        }
    }
    std::string_view line2, line6;
    const std::string name = ExtractFileName(FileName);
    // Fewer than six lines (an empty export, a cut file) hold no message.
    if (!lines.Peek(5, line6)) {
        History.Log(Format(Ansi("В файле '%s' сообщения не найдены."), {PathForLog(name)}), true);
        return;
    }
    lines.Peek(1, line2);
    const std::string contact = TextExportContact(line2, utf8, AnsiFromFileName(name));
    for (int k = 1; k < 5; ++k) lines.Next();

    TTextReader reader(History, lines, utf8, name, InNick, contact);
    if (!lines.Line().empty())
        reader.ReadLayoutA();
    else if (IsJimmRExport(text))
        reader.ReadLayoutB(kJimmRSeparators);
    else
        reader.ReadLayoutB(kXaTTaBSeparators);
}
