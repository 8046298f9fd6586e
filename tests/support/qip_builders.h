// Builds QIP 2005 history files for tests and fuzz seeds, line by line, as
// the export writes them or with deliberate faults.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class QIPFileBuilder {
public:
    static constexpr std::string_view kIn = "--------------------------------------<-";
    static constexpr std::string_view kOut = "-------------------------------------->-";

    // A block as written: separator, "nick (time date)", text lines, an empty
    // closing line. Header is the part inside the parentheses.
    QIPFileBuilder& Block(bool outgoing, std::string_view nick, std::string_view header,
                          const std::vector<std::string>& textLines) {
        return BlockWithHeader(outgoing, std::string(nick) + " (" + std::string(header) + ")", textLines);
    }
    // A block with a header line of any content.
    QIPFileBuilder& BlockWithHeader(bool outgoing, std::string_view headerLine,
                                    const std::vector<std::string>& textLines, bool closing = true) {
        Line(outgoing ? kOut : kIn);
        Line(headerLine);
        for (const auto& l : textLines) Line(l);
        if (closing) Line("");
        return *this;
    }
    // One line of any content, with the builder's line break after it.
    QIPFileBuilder& Line(std::string_view line) {
        bytes_ += line;
        bytes_ += eol_;
        return *this;
    }
    // Bytes without a line break.
    QIPFileBuilder& Raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    // The line break of the following lines ("\r\n" by default).
    QIPFileBuilder& Eol(std::string_view eol) {
        eol_ = eol;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::string eol_ = "\r\n";
};
