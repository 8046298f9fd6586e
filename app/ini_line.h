// One line of a profile file as the settings reader sees it, taken in piece
// by piece: only the parts that matter are kept, each within a bound, so a
// line of any length costs little memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct TIniLine {
    enum class TKind {
        Blank,    // nothing but blanks
        Section,  // "[name]": the first non-blank character is "["
        Key,      // "key=value"
        Other,    // a comment (";" first) or a line without "="
    };
    TKind Kind = TKind::Blank;
    // The section name or key, without the blanks around it; only a name of
    // at most kMaxName bytes is kept, a longer one names nothing.
    std::string Name;
    bool HasName = false;
    // Of a key line: the value without the blanks around it and without one
    // pair of enclosing double quotes, cut at kMaxValue bytes.
    std::string Value;

    static constexpr std::size_t kMaxName = 255;
    static constexpr std::size_t kMaxValue = 2047;

    // Whether this line is a section or key line of that name (ignoring
    // letter case).
    bool Names(TKind Which, const std::string& Of) const;
};

class TIniLineParser {
public:
    // The next piece of the line.
    void Add(std::string_view Piece);
    // The line that the pieces made; the parser is ready for the next one.
    TIniLine Finish();

private:
    // A text without the blanks at its ends, of which a bounded start is kept.
    class TTrimmed {
    public:
        explicit TTrimmed(std::size_t Cap) : cap_(Cap) {}
        void Add(std::string_view Text);
        void Clear();
        const std::string& Kept() const { return kept_; }
        std::size_t Length() const { return length_; }  // the whole text's
        char Last() const { return last_; }

    private:
        std::size_t cap_;
        std::string kept_;
        std::string blanks_;         // kept blanks not yet followed by more text
        std::size_t blankCount_ = 0; // all of them
        std::size_t length_ = 0;
        char last_ = 0;
    };

    enum class TPhase { Start, SectionName, SectionRest, KeyName, Value, Comment };

    TPhase phase_ = TPhase::Start;
    TTrimmed name_{TIniLine::kMaxName + 1};
    // The quotes around a value and one byte that tells a cut value.
    TTrimmed value_{TIniLine::kMaxValue + 2};
};
