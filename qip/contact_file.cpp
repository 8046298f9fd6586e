#include "qip/contact_file.h"

#include <cstring>
#include <string_view>

#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/read_file.h"
#include "qip/qip_format.h"

namespace {

// A piece goes out whenever it holds this many bytes.
constexpr std::size_t kPiece = 256 * 1024;

// Builds the file's bytes into Piece and hands each full piece, and the last
// one, to Sink; stops early when Sink answers false.
template <class TSink>
void BuildPieces(const THistory& History, const std::vector<std::int32_t>& Slots, std::string& Piece, TSink&& Sink) {
    if (Piece.capacity() < kPiece) Piece.reserve(kPiece + kPiece / 4);
    Piece.clear();
    for (const std::int32_t slot : Slots) {
        const THistMes& mes = History.Stored(slot);
        AppendQIPMessage(Piece, mes.Outgoing, mes.Outgoing ? History.OwnNick : mes.Nick, mes.Text, mes.Time);
        if (Piece.size() >= kPiece) {
            if (!Sink(std::string_view(Piece))) return;
            Piece.clear();
        }
    }
    Sink(std::string_view(Piece));
}

// Reads exactly Bytes.size() bytes of File and tells whether they are Bytes.
bool ReadsAs(TReadFile& File, std::string_view Bytes, std::string& Buffer) {
    Buffer.resize(Bytes.size());
    std::size_t have = 0;
    while (have < Bytes.size()) {
        const std::size_t got = File.Read(Buffer.data() + have, Bytes.size() - have);
        if (got == 0) return false;
        have += got;
    }
    return std::memcmp(Buffer.data(), Bytes.data(), Bytes.size()) == 0;
}

}  // namespace

void SaveContactFile(const THistory& History, const std::vector<std::int32_t>& Slots, const std::string& Path,
                     std::string& Piece) {
    TAtomicFile save(Path);
    BuildPieces(History, Slots, Piece, [&save](std::string_view Bytes) {
        save.Write(Bytes);
        return true;
    });
    // Only a file that replaces another one waits for the disk before it
    // takes the old one's place.
    save.Commit(true, false);
}

bool ContactFileHolds(const THistory& History, const std::vector<std::int32_t>& Slots, const std::string& Path,
                      std::string& Piece) {
    TReadFile file;
    if (!file.Open(Path)) return false;
    std::string buffer;
    bool same = true;
    try {
        BuildPieces(History, Slots, Piece, [&](std::string_view Bytes) { return same = ReadsAs(file, Bytes, buffer); });
        char more = 0;
        return same && file.Read(&more, 1) == 0;
    } catch (const EInOutError&) {
        return false;
    }
}
