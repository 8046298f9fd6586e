/*
 * Sorts a profile line, handed over in pieces of any length, into blank, section, key or other.
 * Add moves through the phases and sends bytes to name_ or value_; the phase and both partial
 * texts carry over between calls, so a piece may end anywhere. Finish turns that state into a
 * TIniLine and resets it, so it has to run at each line end, before the next line's first piece.
 */
#include "app/ini_line.h"

#include "platform/ansi_case.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TIniLine::Names(TKind Which, const std::string& Of) const {
    return Kind == Which && HasName && AnsiSameText(Name, Of);
}

// Trims without seeing the whole text: a run of blanks waits until a non-blank byte proves it is
// inner. For "  a b " kept_ becomes "a b" and length_ 3, while the final blank stays in
// blankCount_ only.
void TIniLineParser::TTrimmed::Add(std::string_view Text) {
    // Byte by byte while the start is being kept.
    while (!Text.empty() && kept_.size() < cap_) {
        const char c = Text.front();
        Text.remove_prefix(1);
        if (IsBlank(c)) {
            if (length_ == 0) continue;  // before the text
            // Blanks past the cap are counted but not stored, so length_ stays exact while memory
            // stays bounded.
            if (kept_.size() + blanks_.size() < cap_) blanks_ += c;
            ++blankCount_;
            continue;
        }
        kept_ += blanks_;
        blanks_.clear();
        length_ += blankCount_ + 1;
        blankCount_ = 0;
        kept_ += c;
        last_ = c;
    }
    // Beyond it only the length and the last non-blank byte count.
    const std::size_t lastText = Text.find_last_not_of(" \t");
    if (lastText == std::string_view::npos) {
        blankCount_ += Text.size();
        return;
    }
    length_ += blankCount_ + lastText + 1;
    blankCount_ = Text.size() - lastText - 1;
    last_ = Text[lastText];
}

void TIniLineParser::TTrimmed::Clear() {
    kept_.clear();
    blanks_.clear();
    blankCount_ = length_ = 0;
    last_ = 0;
}

void TIniLineParser::Add(std::string_view Piece) {
    // The part of Piece up to the byte that ends a phase goes to Text; false
    // when the piece ends first.
    const auto upTo = [&Piece](char end, TTrimmed& text) {
        const std::size_t at = Piece.find(end);
        text.Add(Piece.substr(0, at));
        Piece = at == std::string_view::npos ? std::string_view() : Piece.substr(at + 1);
        return at != std::string_view::npos;
    };
    while (!Piece.empty()) {
        switch (phase_) {
            case TPhase::Start: {
                const char c = Piece.front();
                if (IsBlank(c)) {
                    Piece.remove_prefix(1);
                } else if (c == '[') {
                    phase_ = TPhase::SectionName;
                    Piece.remove_prefix(1);
                } else if (c == ';') {
                    phase_ = TPhase::Comment;
                } else {
                    phase_ = TPhase::KeyName;  // "=" first: an empty key
                }
                break;
            }
            case TPhase::SectionName:
                if (upTo(']', name_)) phase_ = TPhase::SectionRest;
                break;
            case TPhase::KeyName:
                if (upTo('=', name_)) phase_ = TPhase::Value;
                break;
            case TPhase::Value:
                // A further "=" belongs to the value: "a=b=c" gives key "a" and value "b=c".
                value_.Add(Piece);
                return;
            case TPhase::SectionRest:
            case TPhase::Comment:
                return;  // nothing more of the line matters
        }
    }
}

TIniLine TIniLineParser::Finish() {
    TIniLine line;
    switch (phase_) {
        case TPhase::Start: line.Kind = TIniLine::TKind::Blank; break;
        case TPhase::SectionName:
        // A "[" without its "]" still makes a section, named by the rest of the line.
        case TPhase::SectionRest: line.Kind = TIniLine::TKind::Section; break;
        case TPhase::Value: line.Kind = TIniLine::TKind::Key; break;
        case TPhase::KeyName:
        case TPhase::Comment: line.Kind = TIniLine::TKind::Other; break;
    }
    if (line.Kind == TIniLine::TKind::Section || line.Kind == TIniLine::TKind::Key) {
        // An overlong name is dropped, not cut, so that its start cannot match a shorter key. Such
        // a section line still ends the section before it in TKeySearch.
        line.HasName = name_.Length() <= TIniLine::kMaxName;
        if (line.HasName) line.Name = name_.Kept();
    }
    if (line.Kind == TIniLine::TKind::Key) {
        const std::string& kept = value_.Kept();
        const std::size_t length = value_.Length();
        // The closing quote may lie beyond the kept bytes, hence Last(). The length test keeps
        // front() off an empty value and leaves a lone quote as it is; "abc" with its quotes has
        // length 5 and yields 3 bytes from index 1.
        if (length >= 2 && kept.front() == '"' && value_.Last() == '"')
            line.Value = kept.substr(1, std::min(length - 2, TIniLine::kMaxValue));
        else
            line.Value = kept.substr(0, TIniLine::kMaxValue);
    }
    phase_ = TPhase::Start;
    name_.Clear();
    value_.Clear();
    return line;
}
