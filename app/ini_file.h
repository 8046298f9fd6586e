// A small reader and writer of the profile format: "[section]" lines and
// "key=value" lines, ANSI text. Sections and keys are looked up ignoring
// letter case; lines the program does not touch are kept as they are.
#pragma once

#include <string>
#include <vector>

class TIniFile {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit TIniFile(std::string FileName);

    const std::string& FileName() const { return fileName_; }

    // The value with one pair of enclosing double quotes removed, cut at
    // kMaxValue characters; Default when the section or key is missing.
    std::string ReadString(const std::string& Section, const std::string& Key,
                           const std::string& Default) const;
    // Decimal (or hexadecimal after "0x"); Default when missing or no integer.
    int ReadInteger(const std::string& Section, const std::string& Key, int Default) const;
    // An integer: nonzero is true; Default when missing or no integer.
    bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;

    // Replaces the key's line in place, or adds it at the end of its section
    // (the section is added at the end of the file when missing). The change
    // reaches the file with UpdateFile.
    void WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
    void WriteInteger(const std::string& Section, const std::string& Key, int Value);
    void WriteBool(const std::string& Section, const std::string& Key, bool Value);

    // Saves the whole file at once (the old one stays when that fails);
    // throws EIniFileException "Unable to write to %s" with the path.
    void UpdateFile() const;

    static constexpr std::size_t kMaxValue = 2047;

private:
    // Line index of the section header, or -1.
    int FindSection(const std::string& Section) const;
    // Line index of the key inside the section starting at SectionLine, or -1.
    int FindKey(int SectionLine, const std::string& Key) const;
    // The index after the section's last line.
    int SectionEnd(int SectionLine) const;

    std::string fileName_;
    std::vector<std::string> lines_;  // without their line breaks
};
