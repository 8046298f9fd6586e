// Walking the lines of a text: breaks at CR LF, a lone CR or a lone LF; a
// line break at the very end of a text adds no empty line.
#pragma once

#include <cstddef>
#include <string_view>

// Reads the line that begins at `pos` of `text` and moves `pos` past its line
// break. False when `pos` is at the end.
bool ReadLine(std::string_view text, std::size_t& pos, std::string_view& line);

// Walks the lines of a text in order without copying or indexing them, so
// that memory stays that of the text itself however many lines it has.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view text) : text_(text) { Next(); }

    bool AtEnd() const { return atEnd_; }
    // The current line and its number, counted from 1.
    std::string_view Line() const { return line_; }
    std::size_t Number() const { return number_; }
    void Next() {
        atEnd_ = !ReadLine(text_, next_, line_);
        ++number_;
    }
    // The line `ahead` (1 or more) lines after the current one; false when
    // there is none. It reads those lines again, so keep `ahead` small.
    bool Peek(std::size_t ahead, std::string_view& line) const {
        std::size_t pos = next_;
        for (std::size_t k = 0; k < ahead; ++k)
            if (!ReadLine(text_, pos, line)) return false;
        return true;
    }

private:
    std::string_view text_;
    std::size_t next_ = 0;  // where the line after the current one begins
    std::string_view line_;
    std::size_t number_ = 0;
    bool atEnd_ = false;
};
