#include "qip/duplicates.h"

#include <functional>

#include "platform/ansi_case.h"
#include "qip/qip_format.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string_view Trim(std::string_view Text) {
    const auto first = Text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return Text.substr(first, Text.find_last_not_of(kBlanks) - first + 1);
}

// Whether a CR or LF of the text stands outside a CR LF pair.
bool HasLoneBreak(std::string_view Text) {
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '\n') return true;
        if (Text[i] != '\r') continue;
        if (i + 1 == Text.size() || Text[i + 1] != '\n') return true;
        ++i;
    }
    return false;
}

// Every CR LF, lone CR and lone LF as CR LF.
std::string BreaksAsCrLf(std::string_view Text) {
    std::string r;
    r.reserve(Text.size() + 8);
    for (std::size_t i = 0; i < Text.size(); ++i) {
        const char c = Text[i];
        if (c != '\r' && c != '\n') {
            r += c;
            continue;
        }
        if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
        r += "\r\n";
    }
    return r;
}

// The header's time and date as one number: equal exactly when the written
// texts are equal.
std::int64_t WrittenSecond(TDateTime Time) {
    const TDateParts d = DecodeDate(Time);
    const TTimeParts t = DecodeTime(Time);
    std::int64_t v = d.year;
    v = v * 13 + d.month;
    v = v * 32 + d.day;
    v = v * 24 + t.hour;
    v = v * 60 + t.minute;
    return v * 60 + t.second;
}

// Scratch holds the text when its line breaks have to be rewritten; it must
// outlive the key.
TWrittenKey MakeKey(bool Outgoing, TDateTime Time, std::string_view AnsiText, std::string& Scratch) {
    std::string_view text = Trim(AnsiText);
    if (HasLoneBreak(text)) {
        Scratch = BreaksAsCrLf(text);
        text = Scratch;
    }
    return {Outgoing, WrittenSecond(Time), text};
}

}  // namespace

std::size_t TWrittenMessages::THash::operator()(const TWrittenKey& Key) const {
    const std::size_t h = std::hash<std::string_view>{}(Key.Text);
    const auto stamp = static_cast<std::uint64_t>(Key.Second) * 2 + (Key.Outgoing ? 1 : 0);
    return h ^ (std::hash<std::uint64_t>{}(stamp) + 0x9E3779B97F4A7C15ULL + (h << 6) + (h >> 2));
}

void TWrittenMessages::Add(bool Outgoing, TDateTime Time, std::string_view AnsiText) {
    std::string scratch;
    const TWrittenKey key = MakeKey(Outgoing, Time, AnsiText, scratch);
    keys_.insert(TStoredKey{key.Outgoing, key.Second, std::string(key.Text)});
}

bool TWrittenMessages::Holds(bool Outgoing, TDateTime Time, std::string_view AnsiText) const {
    std::string scratch;
    return keys_.find(MakeKey(Outgoing, Time, AnsiText, scratch)) != keys_.end();
}

TWrittenMessages OutputFileMessages(const THistory& History, const std::string& Contact) {
    const auto fromFile = [&](const THistMes& Mes) {
        return Mes.Origin == TMesOrigin::OutputFile && AnsiSameText(Mes.Contact, Contact);
    };
    std::size_t count = 0;
    for (std::int32_t i = 0; i < History.Count(); ++i) count += fromFile(History.Items(i)) ? 1 : 0;
    TWrittenMessages messages;
    messages.Reserve(count);
    for (std::int32_t i = 0; i < History.Count(); ++i) {
        const THistMes& mes = History.Items(i);
        if (fromFile(mes)) messages.Add(mes.Outgoing, mes.Time, QIPAnsi(mes.Text));
    }
    return messages;
}
