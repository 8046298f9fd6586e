#include "app/ini_line.h"

#include "platform/ansi_case.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool TIniLine::Names(TKind Which, const std::string& Of) const {
    return Kind == Which && HasName && AnsiSameText(Name, Of);
}

void TIniLineParser::TTrimmed::Add(char c) {
    if (IsBlank(c)) {
        if (length_ == 0) return;  // before the text
        if (kept_.size() + blanks_.size() < cap_) blanks_ += c;
        ++blankCount_;
        return;
    }
    kept_ += blanks_;
    blanks_.clear();
    length_ += blankCount_;
    blankCount_ = 0;
    if (kept_.size() < cap_) kept_ += c;
    ++length_;
    last_ = c;
}

void TIniLineParser::TTrimmed::Clear() {
    kept_.clear();
    blanks_.clear();
    blankCount_ = length_ = 0;
    last_ = 0;
}

void TIniLineParser::Add(std::string_view Piece) {
    for (const char c : Piece) {
        switch (phase_) {
            case TPhase::Start:
                if (IsBlank(c)) break;
                if (c == '[') {
                    phase_ = TPhase::SectionName;
                } else if (c == ';') {
                    phase_ = TPhase::Comment;
                } else if (c == '=') {
                    phase_ = TPhase::Value;
                } else {
                    phase_ = TPhase::KeyName;
                    name_.Add(c);
                }
                break;
            case TPhase::SectionName:
                if (c == ']') phase_ = TPhase::SectionRest;
                else name_.Add(c);
                break;
            case TPhase::KeyName:
                if (c == '=') phase_ = TPhase::Value;
                else name_.Add(c);
                break;
            case TPhase::Value:
                value_.Add(c);
                break;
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
        case TPhase::SectionRest: line.Kind = TIniLine::TKind::Section; break;
        case TPhase::Value: line.Kind = TIniLine::TKind::Key; break;
        case TPhase::KeyName:
        case TPhase::Comment: line.Kind = TIniLine::TKind::Other; break;
    }
    if (line.Kind == TIniLine::TKind::Section || line.Kind == TIniLine::TKind::Key) {
        line.HasName = name_.Length() <= TIniLine::kMaxName;
        if (line.HasName) line.Name = name_.Kept();
    }
    if (line.Kind == TIniLine::TKind::Key) {
        const std::string& kept = value_.Kept();
        const std::size_t length = value_.Length();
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
