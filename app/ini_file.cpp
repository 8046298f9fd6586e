#include "app/ini_file.h"

#include <algorithm>
#include <functional>

#include "app/ini_line.h"
#include "platform/ansi_case.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/file_lines.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "platform/utf8_scan.h"

namespace {

using TKind = TIniLine::TKind;

// The byte-order mark that begins a file written in UTF-8.
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Takes the byte-order mark off the file's first piece; true when the file
// is UTF-8.
bool SkipByteOrderMark(std::string_view& FirstPiece) {
    if (!FirstPiece.starts_with(kUtf8Mark)) return false;
    FirstPiece.remove_prefix(kUtf8Mark.size());
    return true;
}

// Hands on the pieces of the file's lines, the byte-order mark left out.
class TIniLines {
public:
    bool Open(const std::string& FileName) { return lines_.Open(FileName); }
    bool Next(std::string_view& Piece, bool& LineEnd) {
        if (!lines_.Next(Piece, LineEnd)) return false;
        if (first_) mark_ = SkipByteOrderMark(Piece);
        first_ = false;
        if (!mark_) scan_.Add(Piece, LineEnd);
        return true;
    }
    bool Failed() const { return lines_.Failed(); }
    // After the last line: the file is UTF-8, by its mark or, without one,
    // because it is well-formed UTF-8 beyond ASCII (an editor's UTF-8 file).
    bool Utf8() const { return mark_ || scan_.Utf8(); }
    // Lets go of the file (Windows replaces no file that is open).
    void Close() { lines_.Close(); }

private:
    TFileLines lines_;
    bool first_ = true;
    bool mark_ = false;  // the file begins with the byte-order mark
    TUtf8Scan scan_;
};

// Calls OnLine for every line of the file in order. False when the file
// cannot be opened (or read to its end).
bool ForEachLine(const std::string& FileName, bool& Utf8, const std::function<void(const TIniLine&)>& OnLine) {
    TIniLines lines;
    Utf8 = false;
    if (!lines.Open(FileName)) return false;
    TIniLineParser parser;
    std::string_view piece;
    bool end = false;
    while (lines.Next(piece, end)) {
        parser.Add(piece);
        if (end) OnLine(parser.Finish());
    }
    Utf8 = lines.Utf8();
    return !lines.Failed();
}

bool SameKey(const TIniKey& A, const TIniKey& B) {
    return AnsiSameText(A.Section, B.Section) && AnsiSameText(A.Key, B.Key);
}

// Where a lookup of one key stands while the lines go by.
struct TKeySearch {
    bool InSection = false;    // inside the first section of the key's name
    bool SectionSeen = false;  // that section has begun

    // Follows a section line; true when it begins the key's section.
    bool AtSection(const TIniLine& Line, const TIniKey& Key) {
        InSection = false;
        if (SectionSeen || !Line.Names(TKind::Section, Key.Section)) return false;
        SectionSeen = InSection = true;
        return true;
    }
};

std::string Entry(const TIniKey& Key, const std::string& Value) { return Key.Key + "=" + Value + "\r\n"; }

}  // namespace

TIniFile::TIniFile(std::string FileName, std::vector<TIniKey> Keys)
    : fileName_(std::move(FileName)), keys_(std::move(Keys)), values_(keys_.size()) {
    std::vector<TKeySearch> search(keys_.size());
    const bool read = ForEachLine(fileName_, utf8_, [&](const TIniLine& line) {
        for (std::size_t k = 0; k < keys_.size(); ++k) {
            if (line.Kind == TKind::Section) search[k].AtSection(line, keys_[k]);
            else if (search[k].InSection && !values_[k] && line.Names(TKind::Key, keys_[k].Key))
                values_[k] = line.Value;
        }
    });
    // A file that cannot be read to its end reads as empty.
    if (!read) values_.assign(keys_.size(), std::nullopt);
}

const std::optional<std::string>* TIniFile::Find(const TIniKey& Key) const {
    for (std::size_t k = 0; k < keys_.size(); ++k)
        if (SameKey(keys_[k], Key)) return &values_[k];
    return nullptr;
}

std::string TIniFile::ReadString(const TIniKey& Key, const std::string& Default) const {
    const std::optional<std::string>* value = Find(Key);
    if (!value || !*value) return Default;
    return utf8_ ? Utf8ToAnsi(**value) : **value;
}

std::string TIniFile::ReadPath(const TIniKey& Key, const std::string& Default) const {
    const std::optional<std::string>* value = Find(Key);
    if (!value || !*value) return Default;
    return utf8_ ? **value : FileNameFromAnsi(**value);
}

bool TIniFile::ValueExists(const TIniKey& Key) const {
    const std::optional<std::string>* value = Find(Key);
    return value && value->has_value();
}

int TIniFile::ReadInteger(const TIniKey& Key, int Default) const {
    const std::string text = ReadString(Key, "");
    std::int32_t value;
    return TryStrToInt(text, value) ? value : Default;
}

bool TIniFile::ReadBool(const TIniKey& Key, bool Default) const {
    return ReadInteger(Key, Default ? 1 : 0) != 0;
}

void TIniFile::Write(const TIniKey& Key, const std::string& Value, bool Path) {
    for (TWrite& w : writes_)
        if (SameKey(w.Key, Key)) {
            w.Value = Value;
            w.Path = Path;
            return;
        }
    writes_.push_back({Key, Value, Path});
}

void TIniFile::WriteString(const TIniKey& Key, const std::string& Value) { Write(Key, Value, false); }

void TIniFile::WritePath(const TIniKey& Key, const std::string& Value) { Write(Key, Value, true); }

void TIniFile::WriteInteger(const TIniKey& Key, int Value) { WriteString(Key, std::to_string(Value)); }

void TIniFile::WriteBool(const TIniKey& Key, bool Value) { WriteString(Key, Value ? "1" : "0"); }

std::vector<TIniFile::TWritePlan> TIniFile::PlanWrites(std::int64_t& LineCount, bool& LastBlank,
                                                        bool& Utf8) const {
    std::vector<TWritePlan> plan(writes_.size());
    std::vector<TKeySearch> search(writes_.size());
    std::int64_t i = 0;
    LastBlank = false;
    const bool read = ForEachLine(fileName_, Utf8, [&](const TIniLine& line) {
        for (std::size_t w = 0; w < writes_.size(); ++w) {
            if (line.Kind == TKind::Section) {
                if (search[w].AtSection(line, writes_[w].Key)) {
                    plan[w].Header = i;
                    plan[w].InsertAt = i + 1;
                }
            } else if (search[w].InSection) {
                // After the section's last non-blank line, so that a blank
                // line before the next section stays where it is.
                if (line.Kind != TKind::Blank) plan[w].InsertAt = i + 1;
                if (plan[w].KeyLine < 0 && line.Names(TKind::Key, writes_[w].Key.Key)) plan[w].KeyLine = i;
            }
        }
        LastBlank = line.Kind == TKind::Blank;
        ++i;
    });
    LineCount = read ? i : 0;
    if (!read) plan.assign(writes_.size(), TWritePlan{});
    return plan;
}

void TIniFile::UpdateFile() const {
    try {
        RemoveStaleTempFiles(ExtractFilePath(fileName_));
        std::int64_t lineCount = 0;
        bool lastBlank = false, utf8In = false;
        const std::vector<TWritePlan> plan = PlanWrites(lineCount, lastBlank, utf8In);
        // ANSI as long as every path can be written in it.
        const bool ansiValues =
            std::all_of(writes_.begin(), writes_.end(), [](const TWrite& w) { return !w.Path || FitsAnsi(w.Value); });
        if (!ansiValues || !WriteFile(plan, lineCount, lastBlank, utf8In, false))
            WriteFile(plan, lineCount, lastBlank, utf8In, true);
    } catch (const Exception&) {
        throw EIniFileException(Format("Unable to write to %s", {PathForLog(fileName_)}));
    }
}

bool TIniFile::WriteFile(const std::vector<TWritePlan>& plan, std::int64_t lineCount, bool lastBlank, bool Utf8In,
                         bool Utf8Out) const {
    TAtomicFile out(fileName_);
    if (Utf8Out) out.Write(kUtf8Mark);
    const auto entry = [Utf8Out](const TWrite& w) {
        std::string value = w.Value;
        if (w.Path && !Utf8Out) value = Utf8ToAnsi(value);
        if (!w.Path && Utf8Out) value = AnsiToUtf8(value);
        return Entry(w.Key, value);
    };
    std::vector<bool> added(writes_.size(), false);
    // The new keys of existing sections that go before line i.
    const auto addKeysAt = [&](std::int64_t i) {
        for (std::size_t w = 0; w < writes_.size(); ++w)
            if (plan[w].Header >= 0 && plan[w].KeyLine < 0 && !added[w] && plan[w].InsertAt <= i) {
                out.Write(entry(writes_[w]));
                added[w] = true;
            }
    };

    // The file's lines, each ending with CR LF; a written key replaces its
    // line. A line that stays is converted when the file changes its text:
    // a UTF-8 character cut between two pieces waits for the next one.
    std::string waiting;
    const auto keep = [&](std::string_view piece, bool end) {
        if (Utf8In == Utf8Out) {
            out.Write(piece);
            return true;
        }
        if (Utf8Out) {
            out.Write(AnsiToUtf8(piece));
            return true;
        }
        waiting += piece;
        const std::size_t whole = end ? waiting.size() : Utf8CompleteLength(waiting);
        const std::string_view text = std::string_view(waiting).substr(0, whole);
        if (!FitsAnsi(text)) return false;
        out.Write(Utf8ToAnsi(text));
        waiting.erase(0, whole);
        return true;
    };
    TIniLines lines;
    std::int64_t i = 0;
    if (lineCount > 0) {
        if (!lines.Open(fileName_)) throw EFOpenError("Cannot open file");
        std::string_view piece;
        bool end = false, lineStart = true, replaced = false;
        while (lines.Next(piece, end)) {
            if (lineStart) {
                addKeysAt(i);
                replaced = false;
                for (std::size_t w = 0; w < writes_.size() && !replaced; ++w)
                    if (plan[w].KeyLine == i) {
                        out.Write(entry(writes_[w]));
                        replaced = true;
                    }
                lineStart = false;
            }
            if (!replaced && !keep(piece, end)) return false;
            if (end) {
                if (!replaced) out.Write("\r\n");
                ++i;
                lineStart = true;
            }
        }
        if (lines.Failed()) throw EInOutError("Read error");
        lines.Close();  // before it is replaced
    }
    // Keys of the last section added at the file's end end it with a
    // non-blank line.
    bool blankBefore = i > 0 && !lastBlank;
    for (std::size_t w = 0; w < writes_.size(); ++w)
        if (plan[w].Header >= 0 && plan[w].KeyLine < 0 && !added[w]) blankBefore = true;
    addKeysAt(i);

    // Sections that the file lacks, at its end, each after a blank line.
    for (std::size_t w = 0; w < writes_.size(); ++w) {
        if (plan[w].Header >= 0 || added[w]) continue;
        if (blankBefore) out.Write("\r\n");
        out.Write("[" + writes_[w].Key.Section + "]\r\n");
        for (std::size_t v = w; v < writes_.size(); ++v)
            if (plan[v].Header < 0 && !added[v] && AnsiSameText(writes_[v].Key.Section, writes_[w].Key.Section)) {
                out.Write(entry(writes_[v]));
                added[v] = true;
            }
        blankBefore = true;
    }
    out.Commit();
    return true;
}
