#include "app/ini_file.h"

#include <string_view>

#include "platform/ansi_case.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/strutils.h"

namespace {

std::string_view Trim(std::string_view s) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// The name of a "[section]" line, or false for any other line.
bool SectionName(std::string_view line, std::string_view& name) {
    line = Trim(line);
    if (line.empty() || line.front() != '[') return false;
    const auto close = line.find(']');
    name = Trim(close == std::string_view::npos ? line.substr(1) : line.substr(1, close - 1));
    return true;
}

// Splits a "key=value" line; false for lines without "=" and comments.
bool KeyValue(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';') return false;
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(line.substr(0, eq));
    value = Trim(line.substr(eq + 1));
    return true;
}

}  // namespace

TIniFile::TIniFile(std::string FileName) : fileName_(std::move(FileName)) {
    std::string bytes;
    try {
        if (FileExists(fileName_)) bytes = LoadFileBytes(fileName_);
    } catch (const Exception&) {
        bytes.clear();
    }
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::size_t stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines_.push_back(bytes.substr(start, stop - start));
        start = end + 1;
    }
}

int TIniFile::FindSection(const std::string& Section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name;
        if (SectionName(lines_[i], name) && AnsiSameText(name, Section)) return static_cast<int>(i);
    }
    return -1;
}

int TIniFile::SectionEnd(int SectionLine) const {
    std::size_t i = static_cast<std::size_t>(SectionLine) + 1;
    std::string_view name;
    while (i < lines_.size() && !SectionName(lines_[i], name)) ++i;
    return static_cast<int>(i);
}

int TIniFile::FindKey(int SectionLine, const std::string& Key) const {
    const int end = SectionEnd(SectionLine);
    for (int i = SectionLine + 1; i < end; ++i) {
        std::string_view key, value;
        if (KeyValue(lines_[static_cast<std::size_t>(i)], key, value) && AnsiSameText(key, Key)) return i;
    }
    return -1;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const {
    const int section = FindSection(Section);
    if (section < 0) return Default;
    const int line = FindKey(section, Key);
    if (line < 0) return Default;
    std::string_view key, value;
    KeyValue(lines_[static_cast<std::size_t>(line)], key, value);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value.substr(0, kMaxValue));
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Key, int Default) const {
    const std::string text = ReadString(Section, Key, "");
    std::int32_t value;
    return TryStrToInt(text, value) ? value : Default;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const {
    return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Key, const std::string& Value) {
    const std::string entry = Key + "=" + Value;
    int section = FindSection(Section);
    if (section < 0) {
        if (!lines_.empty() && !Trim(lines_.back()).empty()) lines_.emplace_back();
        lines_.push_back("[" + Section + "]");
        lines_.push_back(entry);
        return;
    }
    const int line = FindKey(section, Key);
    if (line >= 0) {
        lines_[static_cast<std::size_t>(line)] = entry;
        return;
    }
    // After the section's last non-blank line, so that a blank line before
    // the next section stays where it is.
    int at = SectionEnd(section);
    while (at - 1 > section && Trim(lines_[static_cast<std::size_t>(at - 1)]).empty()) --at;
    lines_.insert(lines_.begin() + at, entry);
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Key, int Value) {
    WriteString(Section, Key, std::to_string(Value));
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value) {
    WriteString(Section, Key, Value ? "1" : "0");
}

void TIniFile::UpdateFile() const {
    std::string bytes;
    for (const std::string& line : lines_) bytes += line + "\r\n";
    try {
        SaveFileAtomic(fileName_, bytes);
    } catch (const Exception&) {
        throw EIniFileException(Format("Unable to write to %s", {fileName_}));
    }
}
