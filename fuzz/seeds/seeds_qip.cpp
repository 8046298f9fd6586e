// Seeds of fuzz_qip_history: files as the export writes them, with other line
// breaks, odd headers, a NUL byte and a bad time.
#include <cstdint>

#include "seed_registry.h"
#include "support/qip_builders.h"

namespace {

std::vector<TSeed> QIPSeeds() {
    const std::string t = "fuzz_qip_history";
    QIPFileBuilder written;
    // The blocks cover an empty line inside a text, an empty text and, in the third, a nick and
    // text of bytes above 0x7F.
    written.Block(false, "Ann", "09:05:07 05/03/2007", {"hello", "", "world"})
        .Block(true, "Me", "09:06:00 05/03/2007", {""})
        .Block(false, "\xC0\xED\xFF", "23:59:59 31/12/2007", {"\xEF\xF0\xE8\xE2\xE5\xF2", ""});
    QIPFileBuilder lf;
    // The line break is switched between the two blocks, so one file mixes LF and CR. The times
    // also vary: one-digit hour, minute, second, day and month, and dots in the date.
    lf.Eol("\n").Block(false, "Ann (Bob)", "9:05:07 5/03/2007", {"a"}).Eol("\r").Block(true, "Me", "9:5:7 5.3.2007", {"b"});
    QIPFileBuilder odd;
    // Headers with parentheses or text around the time, and a year of 1850. The false argument
    // leaves off the closing line.
    odd.BlockWithHeader(false, "Ann(12:00:00 01/01/2008) tail", {"", "x"})
        .BlockWithHeader(true, "Me (12:00:01 01/01/2008)", {}, false)
        .BlockWithHeader(false, "Ann (12:00:00 01/01/1850)", {"no closing line"}, false);
    QIPFileBuilder nul;
    // The NUL is passed as a string of length one, because a plain "\0" literal would convert to
    // an empty string.
    nul.Block(false, "Ann", "12:00:00 01/01/2008", {"a"}).Raw(std::string(1, '\0')).Line("rest");
    QIPFileBuilder bad;
    // The first block is well formed; the second has minute 61.
    bad.Block(false, "Ann", "12:00:00 01/01/2008", {"a"}).Block(false, "Ann", "12:61:00 01/01/2008", {"b"});
    return {
        {t, "written", written.Bytes()},
        {t, "lf_cr", lf.Bytes()},
        {t, "odd_headers", odd.Bytes()},
        {t, "nul", nul.Bytes()},
        {t, "bad_time", bad.Bytes()},
        {t, "not_history", "plain text\r\n" + written.Bytes()},
    };
}

// One message of a fuzz_qip_round_trip input.
std::string RoundTripMessage(unsigned flags, std::uint32_t seconds, unsigned msec, const std::string& nick,
                             const std::string& text) {
    // The layout must match what the target reads: numbers go high byte first, so 500 ms is
    // written as 01 F4 and read back as 1 * 256 + 244. The target takes the nick's length modulo
    // 64 and the text's modulo 4096, so longer ones would be cut and their remaining bytes read as
    // the next fields.
    std::string m(1, static_cast<char>(flags));
    for (int shift = 24; shift >= 0; shift -= 8) m += static_cast<char>(seconds >> shift & 0xFF);
    m += static_cast<char>(msec >> 8);
    m += static_cast<char>(msec & 0xFF);
    m += static_cast<char>(nick.size());
    m += nick;
    m += static_cast<char>(text.size() >> 8);
    m += static_cast<char>(text.size() & 0xFF);
    return m + text;
}

std::vector<TSeed> RoundTripSeeds() {
    const std::string t = "fuzz_qip_round_trip";
    // 107 * 365 * 86400 is 3374352000, which fits 32 bits only unsigned. Leap days are not
    // counted, so counted from 1 January 1900 it falls on 6 December 2006.
    const std::uint32_t day = 86400, year2007 = 107 * 365 * day;
    const std::string me = std::string(1, 2) + "Me";
    // In empty_lines the first message is 999 ms later than the second within the same second, and
    // "\n\r" counts as two breaks. The explicit length 4 in ansi keeps the NUL and the z after it
    // in the text.
    return {
        {t, "two", me + RoundTripMessage(0, year2007, 0, "Ann", "hello\r\nworld") +
                       RoundTripMessage(1, year2007 + 60, 500, "x", "")},
        {t, "empty_lines", me + RoundTripMessage(0, year2007, 999, "Ann (home)", "\r\n\r\na\r\n\r\n") +
                               RoundTripMessage(0, year2007, 0, "\r\n", "\n\rb\r")},
        {t, "utf8", me + RoundTripMessage(2, year2007, 0, "\xD0\x90\xD0\xBD\xD1\x8F", "\xE2\x82\xAC \xF0\x9F\x98\x80 \xFF")},
        {t, "ansi", std::string(1, 0) + RoundTripMessage(0, day, 0, "\xC0", std::string("\xE0\x98\0z", 4))},
    };
}

// Only the function is stored here; the seeds are built when make_seeds calls it from main.
const TSeedGroup kQIPSeeds(QIPSeeds);
const TSeedGroup kRoundTripSeeds(RoundTripSeeds);

}  // namespace
