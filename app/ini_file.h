// A small reader and writer of the profile format: "[section]" lines and
// "key=value" lines. The text is ANSI, or UTF-8 after a byte-order mark; a
// file without the mark that is well-formed UTF-8 holding a byte beyond
// ASCII (an editor's UTF-8) is read as UTF-8 too, as Windows-1251 text with
// letters almost never is. The file is written in UTF-8 (with the mark) only
// when a path among its values has characters that Windows-1251 lacks (or
// is no UTF-8 at all). Sections and keys are looked up ignoring
// letter case; lines the program does not touch are kept as they are. The
// file is read and written line by line, so memory stays small whatever its
// size or the length of its lines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A value of the file: the first key of that name in the first section of
// that name.
struct TIniKey {
    std::string Section;
    std::string Key;
};

class TIniFile {
public:
    // Reads the values of Keys (nothing else of the file is kept); a missing
    // or unreadable file reads as empty.
    explicit TIniFile(std::string FileName, std::vector<TIniKey> Keys = {});

    const std::string& FileName() const { return fileName_; }

    // The value (ANSI) with one pair of enclosing double quotes removed, cut
    // at kMaxValue bytes of the file; Default when the section or key is
    // missing (or was not among the keys read).
    std::string ReadString(const TIniKey& Key, const std::string& Default) const;
    // The same for a path: the system's name, as the file holds it (UTF-8)
    // or converted from ANSI.
    std::string ReadPath(const TIniKey& Key, const std::string& Default) const;
    // Decimal (or hexadecimal after "0x"); Default when missing or no integer.
    int ReadInteger(const TIniKey& Key, int Default) const;
    // An integer: nonzero is true; Default when missing or no integer.
    bool ReadBool(const TIniKey& Key, bool Default) const;
    // The file holds the key (with any value, an empty one included); false
    // for a key that was not among the keys read.
    bool ValueExists(const TIniKey& Key) const;

    // Replaces the key's line in place, or adds it after the last non-blank
    // line of its section (the section is added at the end of the file when
    // missing). The change reaches the file with UpdateFile.
    void WriteString(const TIniKey& Key, const std::string& Value);
    // A path (the system's name).
    void WritePath(const TIniKey& Key, const std::string& Value);
    void WriteInteger(const TIniKey& Key, int Value);
    void WriteBool(const TIniKey& Key, bool Value);

    // Writes the file anew at once (the old one stays when that fails);
    // throws EIniFileException "Unable to write to %s" with the path.
    void UpdateFile() const;

    static constexpr std::size_t kMaxValue = 2047;

private:
    struct TWrite {
        TIniKey Key;
        std::string Value;
        bool Path = false;  // a system's name, else ANSI
    };
    // Where the writes go in the present file.
    struct TWritePlan {
        std::int64_t Header = -1;    // line of the section, -1 when missing
        std::int64_t InsertAt = -1;  // a new key goes before this line
        std::int64_t KeyLine = -1;   // line of the key, -1 when missing
    };
    // The places of the writes, from one pass over the file; also the number
    // of lines and whether the last one is blank.
    std::vector<TWritePlan> PlanWrites(std::int64_t& LineCount, bool& LastBlank, bool& Utf8) const;
    void Write(const TIniKey& Key, const std::string& Value, bool Path);
    // Writes the file with the values in UTF-8 or ANSI; false (and nothing
    // written) when a line of a UTF-8 file that stays as it is cannot be
    // written in ANSI.
    bool WriteFile(const std::vector<TWritePlan>& Plan, std::int64_t LineCount, bool LastBlank, bool Utf8In,
                   bool Utf8Out) const;
    // The value of Key as read, or nullptr when it was not among the keys read.
    const std::optional<std::string>* Find(const TIniKey& Key) const;

    std::string fileName_;
    std::vector<TIniKey> keys_;
    std::vector<std::optional<std::string>> values_;  // of keys_, as read
    bool utf8_ = false;                               // the file read is UTF-8
    std::vector<TWrite> writes_;                      // in the order of their first write
};
