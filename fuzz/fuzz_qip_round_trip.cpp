// libFuzzer target of the QIP 2005 writer and reader together: the input is
// a store of messages of one contact, which the export writes and the reader
// reads back. What comes back is the same messages in the same order, with
// their directions, times to the second, nicks and texts as the format holds
// them (ANSI, every line break a CR LF, a line that equals a separator line
// with a blank after it).
//
// Input: the own nick (a length byte, then its bytes), then messages: a flag
// byte (bit 0: sent; bit 1: nick and text are UTF-8 as they stand, else
// ANSI), the time (four bytes of seconds since 1 January 1900, two of
// milliseconds), the nick (a length byte, then its bytes) and the text (two
// length bytes, then its bytes).
#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "fuzz_file.h"
#include "platform/cp1251.h"
#include "qip/export.h"
#include "qip/qip_format.h"
#include "qip/qip_history.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    unsigned Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    unsigned Number(int bytes) {
        unsigned n = 0;
        for (int i = 0; i < bytes; ++i) n = n << 8 | Byte();
        return n;
    }
    std::string Bytes(std::size_t n) {
        n = std::min(n, size_ - pos_);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A text as the file holds it and the reader gives it back: ANSI, every line
// break (CR LF, a lone CR or a lone LF) a CR LF, and a line that equals a
// separator line with a blank after it.
std::string AsStored(std::string_view utf8) {
    const std::string ansi = QIPAnsi(utf8);
    std::string text, line;
    const auto endLine = [&] {
        text += line;
        if (line == kQIPSeparatorIn || line == kQIPSeparatorOut) text += ' ';
        line.clear();
    };
    for (std::size_t i = 0; i < ansi.size(); ++i) {
        if (ansi[i] == '\r' || ansi[i] == '\n') {
            if (ansi[i] == '\r' && i + 1 < ansi.size() && ansi[i + 1] == '\n') ++i;
            endLine();
            text += "\r\n";
        } else {
            line += ansi[i];
        }
    }
    endLine();
    return AnsiToUtf8(text);
}

// The nick of a header line: ANSI, on one line.
std::string NickAsStored(std::string_view utf8) {
    std::string nick = QIPAnsi(utf8);
    std::replace(nick.begin(), nick.end(), '\r', ' ');
    std::replace(nick.begin(), nick.end(), '\n', ' ');
    return AnsiToUtf8(nick);
}

bool SameSecond(TDateTime a, TDateTime b) {
    constexpr std::string_view kToTheSecond = "yyyy/MM/dd hh:mm:ss";
    return FormatDateTime(kToTheSecond, a) == FormatDateTime(kToTheSecond, b);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput in(data, size);
    THistory written;
    written.OnLog = [](const std::string&, bool) {};
    written.OwnNick = AnsiToUtf8(in.Bytes(in.Byte() % 32));
    const TDateTime base = EncodeDate(1900, 1, 1);
    while (!in.AtEnd()) {
        const unsigned flags = in.Byte();
        const double seconds = in.Number(4) + in.Number(2) % 1000 / 1000.0;
        std::string nick = in.Bytes(in.Byte() % 64);
        std::string text = in.Bytes(in.Number(2) % 4096);
        if (!(flags & 2)) {
            nick = AnsiToUtf8(nick);
            text = AnsiToUtf8(text);
        }
        written.AddMessage(flags & 1, "12345", nick, text, base + seconds / 86400.0);
    }
    if (written.Count() == 0) return 0;

    const std::string folder = fuzz::PrivateFolder() + "/";
    ExportQIP(written, folder, TFileExistsMode::Replace);
    THistory read;
    read.OnLog = [](const std::string&, bool) {};
    Check(LoadQIPHistory(read, folder + "12345.txt"));
    Check(read.Count() == written.Count());
    for (std::int32_t i = 0; i < read.Count(); ++i) {
        const THistMes& w = written.Items(i);
        const THistMes& r = read.Items(i);
        Check(r.Outgoing == w.Outgoing);
        Check(r.Contact == "12345");
        Check(SameSecond(r.Time, w.Time));
        Check(r.Nick == NickAsStored(w.Outgoing ? written.OwnNick : w.Nick));
        Check(r.Text == AsStored(w.Text));
    }
    return 0;
}
