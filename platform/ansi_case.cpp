/*
 * Folds, compares and hashes Windows-1251 text byte by byte through lookup tables. The tables are
 * built once, on first use, and only read afterwards. Equality, hash and ordering all start from
 * the same lower-case table, so they agree on which texts are equal.
 */
#include "platform/ansi_case.h"

#include <array>

namespace {

// Upper-case / lower-case pairs outside A-Z and А-я.
constexpr std::array<std::array<unsigned char, 2>, 15> kPairs = {{
    {0x80, 0x90}, {0x81, 0x83}, {0x8A, 0x9A}, {0x8C, 0x9C}, {0x8D, 0x9D},
    {0x8E, 0x9E}, {0x8F, 0x9F}, {0xA1, 0xA2}, {0xA3, 0xBC}, {0xA5, 0xB4},
    {0xA8, 0xB8}, {0xAA, 0xBA}, {0xAF, 0xBF}, {0xB2, 0xB3}, {0xBD, 0xBE},
}};

// Maps each byte to its lower case, its upper case and its sorting weight.
struct Tables {
    std::array<unsigned char, 256> lower{};
    std::array<unsigned char, 256> upper{};
    std::array<int, 256> order{};
    Tables() {
        // Every byte starts as its own other case, so digits, signs and unpaired bytes pass
        // through unchanged.
        for (int c = 0; c < 256; ++c) lower[c] = upper[c] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c) {
            lower[c] = static_cast<unsigned char>(c + 32);
            upper[c + 32] = static_cast<unsigned char>(c);
        }
        for (int c = 0xC0; c <= 0xDF; ++c) {
            lower[c] = static_cast<unsigned char>(c + 32);
            upper[c + 32] = static_cast<unsigned char>(c);
        }
        for (const auto& p : kPairs) {
            lower[p[0]] = p[1];
            upper[p[1]] = p[0];
        }
        // Sorting weight: the byte itself, but ё between е and ж.
        for (int c = 0; c < 256; ++c) order[c] = c * 2;
        // Doubling the weights leaves odd numbers free: 0xE5 weighs 458 and 0xE6 weighs 460, so
        // 0xB8 fits between them at 459. No two bytes share a weight.
        order[0xB8] = 0xE5 * 2 + 1;
    }
};

const Tables& T() {
    // A local static is built at the first call, so the tables are ready even for code that runs
    // during static initialization.
    static const Tables t;
    return t;
}

}  // namespace

unsigned char AnsiLowerChar(unsigned char c) { return T().lower[c]; }
unsigned char AnsiUpperChar(unsigned char c) { return T().upper[c]; }

std::string AnsiLowerCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(AnsiLowerChar(static_cast<unsigned char>(c)));
    return r;
}

std::string AnsiUpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(AnsiUpperChar(static_cast<unsigned char>(c)));
    return r;
}

bool AnsiSameText(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different lengths cannot be equal.
    if (a.size() != b.size()) return false;
    const auto& lower = T().lower;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower[static_cast<unsigned char>(a[i])] != lower[static_cast<unsigned char>(b[i])]) return false;
    return true;
}

std::size_t AnsiCaseHash(std::string_view s) {
    const auto& lower = T().lower;
    std::size_t h = 14695981039346656037ull;  // FNV-1a
    // Each byte is folded before it is mixed in; this must stay the table that AnsiSameText uses,
    // or equal texts could hash differently.
    for (const char c : s) h = (h ^ lower[static_cast<unsigned char>(c)]) * 1099511628211ull;
    return h;
}

int AnsiCompareText(std::string_view a, std::string_view b) {
    const auto& t = T();
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The weight is looked up for the lower-case byte. As weights are unique, the result is 0
        // exactly when AnsiSameText holds.
        int wa = t.order[t.lower[static_cast<unsigned char>(a[i])]];
        int wb = t.order[t.lower[static_cast<unsigned char>(b[i])]];
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    // With a common beginning the shorter text sorts first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}
