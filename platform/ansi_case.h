// Case-insensitive comparison of Windows-1251 text: the Latin letters and
// every Cyrillic letter of the code page (Ё/ё and the Ukrainian, Belarusian,
// Serbian and Macedonian letters included) match their other case.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

unsigned char AnsiLowerChar(unsigned char c);
unsigned char AnsiUpperChar(unsigned char c);
std::string AnsiLowerCase(std::string_view s);
std::string AnsiUpperCase(std::string_view s);

// Equal ignoring letter case.
bool AnsiSameText(std::string_view a, std::string_view b);
// A hash that texts equal ignoring letter case share.
std::size_t AnsiCaseHash(std::string_view s);
// <0, 0, >0 comparing the lower-case forms by the alphabet's order
// (Ё/ё sorts right after Е/е, as the Russian collation has it).
int AnsiCompareText(std::string_view a, std::string_view b);
