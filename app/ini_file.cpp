#include "app/ini_file.h"

#include <algorithm>
#include <functional>

#include "app/ini_line.h"
#include "platform/ansi_case.h"
#include "platform/exceptions.h"
#include "platform/file_lines.h"
#include "platform/files.h"
#include "platform/strutils.h"

namespace {

using TKind = TIniLine::TKind;

// Calls OnLine for every line of the file in order. False when the file
// cannot be opened (or read to its end).
bool ForEachLine(const std::string& FileName, const std::function<void(const TIniLine&)>& OnLine) {
    TFileLines lines;
    if (!lines.Open(FileName)) return false;
    TIniLineParser parser;
    std::string_view piece;
    bool end = false;
    while (lines.Next(piece, end)) {
        parser.Add(piece);
        if (end) OnLine(parser.Finish());
    }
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
    const bool read = ForEachLine(fileName_, [&](const TIniLine& line) {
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
    return value && *value ? **value : Default;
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

void TIniFile::WriteString(const TIniKey& Key, const std::string& Value) {
    for (TWrite& w : writes_)
        if (SameKey(w.Key, Key)) {
            w.Value = Value;
            return;
        }
    writes_.push_back({Key, Value});
}

void TIniFile::WriteInteger(const TIniKey& Key, int Value) { WriteString(Key, std::to_string(Value)); }

void TIniFile::WriteBool(const TIniKey& Key, bool Value) { WriteString(Key, Value ? "1" : "0"); }

std::vector<TIniFile::TWritePlan> TIniFile::PlanWrites(std::int64_t& LineCount, bool& LastBlank) const {
    std::vector<TWritePlan> plan(writes_.size());
    std::vector<TKeySearch> search(writes_.size());
    std::int64_t i = 0;
    LastBlank = false;
    const bool read = ForEachLine(fileName_, [&](const TIniLine& line) {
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
        bool lastBlank = false;
        const std::vector<TWritePlan> plan = PlanWrites(lineCount, lastBlank);
        TAtomicFile out(fileName_);
        std::vector<bool> added(writes_.size(), false);
        // The new keys of existing sections that go before line i.
        const auto addKeysAt = [&](std::int64_t i) {
            for (std::size_t w = 0; w < writes_.size(); ++w)
                if (plan[w].Header >= 0 && plan[w].KeyLine < 0 && !added[w] && plan[w].InsertAt <= i) {
                    out.Write(Entry(writes_[w].Key, writes_[w].Value));
                    added[w] = true;
                }
        };

        // The file's lines, each ending with CR LF; a written key replaces its line.
        TFileLines lines;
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
                            out.Write(Entry(writes_[w].Key, writes_[w].Value));
                            replaced = true;
                        }
                    lineStart = false;
                }
                if (!replaced) out.Write(piece);
                if (end) {
                    if (!replaced) out.Write("\r\n");
                    ++i;
                    lineStart = true;
                }
            }
            if (lines.Failed()) throw EInOutError("Read error");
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
                    out.Write(Entry(writes_[v].Key, writes_[v].Value));
                    added[v] = true;
                }
            blankBefore = true;
        }
        out.Commit();
    } catch (const Exception&) {
        throw EIniFileException(Format("Unable to write to %s", {fileName_}));
    }
}
