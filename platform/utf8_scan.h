// Telling UTF-8 text from Windows-1251 text that arrives in pieces: a text
// that is well-formed UTF-8 and holds a byte beyond ASCII is taken for
// UTF-8. Windows-1251 text with Cyrillic letters is almost never well-formed
// UTF-8 (a letter of C0-FF would have to be followed by symbols of 80-BF).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The length of Text without a character that its last bytes begin but do
// not complete (UTF-8).
std::size_t Utf8CompleteLength(std::string_view Text);

class TUtf8Scan {
public:
    // The next piece of the text; LineEnd: a line break follows it, which
    // no character spans.
    void Add(std::string_view Piece, bool LineEnd);
    // Every byte so far is well-formed UTF-8 (a character cut off at the
    // end is not) and one of them is not ASCII.
    bool Utf8() const { return valid_ && nonAscii_ && carry_.empty(); }

private:
    std::string carry_;  // the bytes of a character that the next piece completes
    bool valid_ = true;
    bool nonAscii_ = false;
};
