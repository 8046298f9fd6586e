// Histories made from a seed, for the benchmarks and for the tests that
// compare whole output files: messages with Cyrillic and Latin texts, some of
// two lines, times spread over years with runs in one minute, written as
// QIP 2005 history files or Motorola record-store files. The same seed
// always gives the same bytes. Header-only, so that bench/compare.sh can
// build its generator from this file, the other builders and the code-page
// conversion alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp1251.h"
#include "support/qip_builders.h"
#include "support/rms_builders.h"

namespace gen {

// A small deterministic generator (xorshift64*).
class TRandom {
public:
    explicit TRandom(std::uint64_t Seed) : state_(Seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // 0 .. n-1.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }

private:
    std::uint64_t state_;
};

// A moment as the formats write it; times are seconds since 1 January 2004.
struct TMoment {
    int Year, Month, Day, Hour, Minute, Second;
};

inline TMoment MomentOf(std::int64_t Seconds) {
    // Days since 1970-01-01 to the civil date (proleptic Gregorian).
    const std::int64_t kDays2004 = 12418;
    const std::int64_t z = Seconds / 86400 + kDays2004 + 719468;
    const std::int64_t era = z / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    const int secs = static_cast<int>(Seconds % 86400);
    return {year, month, day, secs / 3600, secs / 60 % 60, secs % 60};
}

inline void Two(std::string& Out, int V) {
    Out += static_cast<char>('0' + V / 10 % 10);
    Out += static_cast<char>('0' + V % 10);
}

// "hh:mm:ss dd/MM/yyyy", as a QIP 2005 header holds it.
inline std::string QIPStamp(const TMoment& M) {
    std::string s;
    Two(s, M.Hour), s += ':', Two(s, M.Minute), s += ':', Two(s, M.Second), s += ' ';
    Two(s, M.Day), s += '/', Two(s, M.Month), s += '/', Two(s, M.Year / 100), Two(s, M.Year);
    return s;
}

// "dd.mm.yyyy hh:mm:ss", as a phone record holds it (or without the seconds).
inline std::string RecordStamp(const TMoment& M, bool Seconds = true) {
    std::string s;
    Two(s, M.Day), s += '.', Two(s, M.Month), s += '.', Two(s, M.Year / 100), Two(s, M.Year), s += ' ';
    Two(s, M.Hour), s += ':', Two(s, M.Minute);
    if (Seconds) s += ':', Two(s, M.Second);
    return s;
}

// One generated message: UTF-8 text lines and the time.
struct TGenMessage {
    bool Outgoing = false;
    std::vector<std::string> Lines;
    std::int64_t Time = 0;
    std::size_t Contact = 0;  // which contact of a record store
};

// Message texts of 1 to 10 words, mostly Russian, some Latin; one in eight
// takes two lines.
inline std::vector<std::string> MessageLines(TRandom& R) {
    static const std::vector<std::string_view> kWords = {
        "привет", "как", "дела", "нормально", "завтра", "встретимся", "у", "метро", "в", "семь",
        "спасибо", "большое", "ладно", "пока", "что", "делаешь", "работаю", "скоро", "буду", "дома",
        "ok", "hello", "see", "you", "later", "cool", "ICQ", "Jimm", "online", "lol",
        "Ёлки", "сегодня", "вечером", "позвони", "мне", "пожалуйста", "хорошо", "да", "нет", "фильм"};
    std::vector<std::string> lines(R.Below(8) == 0 ? 2 : 1);
    for (std::string& line : lines) {
        const std::uint32_t words = 1 + R.Below(10);
        for (std::uint32_t w = 0; w < words; ++w) {
            if (w > 0) line += ' ';
            line += kWords[R.Below(static_cast<std::uint32_t>(kWords.size()))];
        }
        if (R.Below(4) == 0) line += R.Below(2) ? "!" : "?";
    }
    return lines;
}

// Times in order, spread over years: mostly a minute or so apart, some up
// to half an hour; one in SameMinute is no later than the one before.
inline std::vector<std::int64_t> Times(std::size_t Count, std::uint64_t Seed, std::uint32_t SameMinute = 6) {
    TRandom r(Seed);
    std::vector<std::int64_t> times(Count);
    std::int64_t t = 0;
    for (std::int64_t& v : times) {
        t += r.Below(SameMinute) == 0 ? 0 : 1 + r.Below(r.Below(20) == 0 ? 1800 : 90);
        v = t;
    }
    return times;
}

// Messages at the given times; message i goes to contact i % Contacts.
inline std::vector<TGenMessage> Messages(const std::vector<std::int64_t>& Times, std::uint64_t Seed,
                                         std::size_t Contacts = 1) {
    TRandom r(Seed);
    std::vector<TGenMessage> out(Times.size());
    for (std::size_t i = 0; i < Times.size(); ++i) {
        out[i].Outgoing = r.Below(2) == 1;
        out[i].Lines = MessageLines(r);
        out[i].Time = Times[i];
        out[i].Contact = i % Contacts;
    }
    return out;
}

inline constexpr std::string_view kContactNick = "Анна";
inline constexpr std::string_view kOwnNick = "Me";

// A QIP 2005 history file (ANSI) of the messages, as the export writes it.
inline std::string QIPHistory(const std::vector<TGenMessage>& Messages) {
    QIPFileBuilder b;
    const std::string contactNick = Utf8ToAnsi(kContactNick);
    std::vector<std::string> lines;
    for (const TGenMessage& m : Messages) {
        lines.clear();
        for (const std::string& l : m.Lines) lines.push_back(Utf8ToAnsi(l));
        b.Block(m.Outgoing, m.Outgoing ? kOwnNick : contactNick, QIPStamp(MomentOf(m.Time)), lines);
    }
    return b.Bytes();
}

// Two histories of Count messages each whose times interleave.
inline void InterleavedHistories(std::size_t Count, std::string& First, std::string& Second) {
    const std::vector<std::int64_t> all = Times(2 * Count, 1);
    std::vector<std::int64_t> a, b;
    a.reserve(Count);
    b.reserve(Count);
    for (std::size_t i = 0; i < all.size(); ++i) (i % 2 == 0 ? a : b).push_back(all[i]);
    First = QIPHistory(Messages(a, 2));
    Second = QIPHistory(Messages(b, 3));
}

// The identifier of contact k of a generated record store.
inline std::string ContactID(std::size_t K) { return std::to_string(100000000 + K); }

// A Motorola record-store file with one store per contact identifier
// (store k + 1 named "hist" + Contacts[k]) and the messages as records in
// the given order, each in its contact's store; times to the second, or to
// the minute as some clients write them.
inline std::string MotorolaRMS(const std::vector<std::string>& Contacts, const std::vector<TGenMessage>& Messages,
                               bool Seconds = true) {
    rms::MotorolaRmsFile f;
    for (std::size_t k = 0; k < Contacts.size(); ++k) f.Store(static_cast<std::int32_t>(k + 1), "hist" + Contacts[k]);
    std::vector<std::int32_t> recordIDs(Contacts.size(), 0);
    std::string text;
    for (const TGenMessage& m : Messages) {
        text.clear();
        for (const std::string& l : m.Lines) text += (text.empty() ? "" : "\n") + l;
        f.Record(static_cast<std::int32_t>(m.Contact + 1), ++recordIDs[m.Contact],
                 rms::MessageRecord(m.Outgoing ? 1 : 0, m.Outgoing ? kOwnNick : kContactNick, text,
                                    RecordStamp(MomentOf(m.Time), Seconds)));
    }
    return f.Bytes();
}

// A Motorola record-store file of Count messages in time order, message i
// in the store of contact i % Contacts.
inline std::string MotorolaRMS(std::size_t Count, std::size_t Contacts) {
    std::vector<std::string> ids;
    for (std::size_t k = 0; k < Contacts; ++k) ids.push_back(ContactID(k));
    return MotorolaRMS(ids, Messages(Times(Count, 4), 5, Contacts));
}

}  // namespace gen
