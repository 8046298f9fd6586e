// The single-byte form in which J[i]mm writes its text exports: Windows-1251
// with escapes for the characters that the code page lacks.
#pragma once

#include <string>
#include <string_view>

// Whether the bytes hold an escape's lead byte (06 or 07).
bool HasJimmEscapes(std::string_view bytes);

// The text as UTF-8. A byte 06 followed by x is U+00xx; a byte 07 followed
// by h and l is U+hhll, and two such escapes holding a surrogate pair are the
// character they encode (a lone surrogate is "?"); every other byte,
// a lead byte without its full escape included, is Windows-1251.
std::string JimmBytesToUtf8(std::string_view bytes);
