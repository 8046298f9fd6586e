// Builds the phone record-store dumps in memory for tests and fuzz seeds:
// message records, options records, the three single-store layouts
// (Virtual Corelet, Sony Ericsson, Motorola single store) and the Motorola
// record-store file with its catalog, index and data area.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace rms {

inline std::string BE16(std::int32_t v) {
    const auto u = static_cast<std::uint16_t>(v);
    return {static_cast<char>(u >> 8), static_cast<char>(u & 0xFF)};
}

inline std::string BE32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    return {static_cast<char>(u >> 24), static_cast<char>((u >> 16) & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>(u & 0xFF)};
}

// A length-prefixed string as stored: 16-bit length, then the bytes.
inline std::string Str(std::string_view s) { return BE16(static_cast<std::int32_t>(s.size())) + std::string(s); }
// The same with a length field of any value.
inline std::string StrWithLength(std::int32_t length, std::string_view s) { return BE16(length) + std::string(s); }

// A message record: direction byte, nick, text and date text as stored.
inline std::string MessageRecord(int direction, std::string_view nick, std::string_view text,
                                 std::string_view date) {
    return std::string(1, static_cast<char>(direction)) + Str(nick) + Str(text) + Str(date);
}

// An options record of tagged fields.
class OptionsRecord {
public:
    OptionsRecord& String(int tag, std::string_view s) { return Tag(tag, Str(s)); }
    OptionsRecord& Int(int tag, std::int32_t v) { return Tag(tag, BE32(v)); }
    OptionsRecord& Byte(int tag, int v) { return Tag(tag, std::string(1, static_cast<char>(v))); }
    // A 64-bit number, as the client writes tags 192 to 223.
    OptionsRecord& Long(int tag, std::int64_t v) {
        return Tag(tag, BE32(static_cast<std::int32_t>(v >> 32)) + BE32(static_cast<std::int32_t>(v)));
    }
    OptionsRecord& Tag(int tag, std::string_view value) {
        bytes_ += static_cast<char>(tag);
        bytes_ += value;
        return *this;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The frame of a file of records: the header size and where the record
// count lies in it, the record header size and where the data length lies
// in it, and whether the data of every record but the last fills whole
// 16-byte units.
struct RecordFileFormat {
    int headerSize;
    int countOffset;
    int recordHeaderSize;
    int lengthOffset;
    bool aligned;
};

class RecordFileBuilder {
public:
    explicit RecordFileBuilder(RecordFileFormat format) : format_(format) {}

    // A record whose length field is the size of its data.
    RecordFileBuilder& Record(std::string_view data) {
        return RecordWithLength(static_cast<std::int32_t>(data.size()), data);
    }
    // A record whose length field says `length`; `stored` is what follows
    // its header (padded with zeros to the aligned length when the record is
    // not the last one).
    RecordFileBuilder& RecordWithLength(std::int32_t length, std::string_view stored) {
        records_.push_back({length, std::string(stored)});
        return *this;
    }
    // The record count of the header (the number of records by default).
    RecordFileBuilder& Count(std::int32_t n) {
        count_ = n;
        hasCount_ = true;
        return *this;
    }

    std::string Bytes() const {
        std::string header(static_cast<std::size_t>(format_.headerSize), '\0');
        header.replace(static_cast<std::size_t>(format_.countOffset), 4,
                       BE32(hasCount_ ? count_ : static_cast<std::int32_t>(records_.size())));
        std::string out = header;
        for (std::size_t k = 0; k < records_.size(); ++k) {
            const auto& r = records_[k];
            std::string rh(static_cast<std::size_t>(format_.recordHeaderSize), '\0');
            rh.replace(static_cast<std::size_t>(format_.lengthOffset), 4, BE32(r.length));
            std::string data = r.stored;
            const bool last = k + 1 == records_.size();
            if (format_.aligned && !last && r.length >= 0 && r.length % 16 != 0) {
                const std::size_t aligned = static_cast<std::size_t>((r.length / 16 + 1) * 16);
                if (data.size() < aligned) data.resize(aligned, '\0');
            }
            out += rh + data;
        }
        return out;
    }

private:
    struct Rec {
        std::int32_t length;
        std::string stored;
    };
    RecordFileFormat format_;
    std::vector<Rec> records_;
    std::int32_t count_ = 0;
    bool hasCount_ = false;
};

// hist*.crms: 16-byte header with the count at 4; 8-byte record headers
// with the length at 4; no alignment.
inline RecordFileBuilder CoreletFile() { return RecordFileBuilder({16, 4, 8, 4, false}); }
// *.d: 48-byte header with the count at 8; 16-byte record headers with the
// length at 12; aligned records.
inline RecordFileBuilder SonyEricssonFile() { return RecordFileBuilder({48, 8, 16, 12, true}); }
// *00000.rms: 72-byte header with the count at 32; 16-byte record headers
// with the length at 12; aligned records.
inline RecordFileBuilder MotorolaStoreFile() { return RecordFileBuilder({72, 32, 16, 12, true}); }

// A Motorola record-store file: the 40-byte header in the first kilobyte,
// then the catalog, the index and the data area, each starting on a
// 1024-byte block boundary (the catalog 8 bytes after it).
class MotorolaRmsFile {
public:
    // A catalog entry; the name length field is the name's length unless given.
    MotorolaRmsFile& Store(std::int32_t storeNo, std::string_view name) {
        return StoreWithLength(storeNo, name, static_cast<std::int32_t>(name.size()));
    }
    MotorolaRmsFile& StoreWithLength(std::int32_t storeNo, std::string_view name, std::int32_t length) {
        std::string e = BE32(storeNo) + BE16(length);
        for (char c : name.substr(0, 44)) e += std::string{'\0', c};
        e.resize(94, '\0');
        catalog_ += e;
        return *this;
    }
    // A record: its data goes to the end of the data area, an index entry points at it.
    MotorolaRmsFile& Record(std::int32_t storeNo, std::int32_t recordID, std::string_view data) {
        Index(storeNo, recordID, static_cast<std::int32_t>(data_.size()), static_cast<std::int32_t>(data.size()));
        data_ += data;
        return *this;
    }
    // An index entry of any values.
    MotorolaRmsFile& Index(std::int32_t storeNo, std::int32_t recordID, std::int32_t offset, std::int32_t size) {
        index_ += BE16(0) + BE16(storeNo) + BE32(recordID) + BE32(offset) + BE32(size);
        return *this;
    }
    // Bytes appended to the data area without an index entry.
    MotorolaRmsFile& Data(std::string_view bytes) {
        data_ += bytes;
        return *this;
    }
    // Header values other than the ones that match the areas.
    MotorolaRmsFile& SizeField(std::int32_t v) { return Set(sizeField_, hasSizeField_, v); }
    MotorolaRmsFile& CatalogSize(std::int32_t v) { return Set(catalogSize_, hasCatalogSize_, v); }
    MotorolaRmsFile& IndexSize(std::int32_t v) { return Set(indexSize_, hasIndexSize_, v); }
    MotorolaRmsFile& DataSize(std::int32_t v) { return Set(dataSize_, hasDataSize_, v); }

    // Where the data area starts in the file.
    std::int64_t DataStart() const { return Layout().dataStart; }
    // Where the index starts in the file.
    std::int64_t IndexStart() const { return Layout().indexStart; }

    std::string Bytes() const {
        const auto l = Layout();
        std::string out(static_cast<std::size_t>(l.total), '\0');
        auto put = [&out](std::int64_t at, const std::string& bytes) {
            out.replace(static_cast<std::size_t>(at), bytes.size(), bytes);
        };
        put(0, BE32(hasSizeField_ ? sizeField_ : static_cast<std::int32_t>(l.total - 2048)));
        put(8, BE32(hasCatalogSize_ ? catalogSize_ : static_cast<std::int32_t>(catalog_.size())));
        put(12, BE16(static_cast<std::int32_t>(l.catalogBlock)));
        put(16, BE32(hasIndexSize_ ? indexSize_ : static_cast<std::int32_t>(index_.size())));
        put(20, BE16(static_cast<std::int32_t>(l.indexStart / 1024 - 1)));
        put(24, BE32(hasDataSize_ ? dataSize_ : static_cast<std::int32_t>(data_.size())));
        put(28, BE16(static_cast<std::int32_t>(l.dataStart / 1024 - 1)));
        put((l.catalogBlock + 1) * 1024 + 8, catalog_);
        put(l.indexStart, index_);
        put(l.dataStart, data_);
        return out;
    }

private:
    struct Areas {
        std::int64_t catalogBlock, indexStart, dataStart, total;
    };
    static std::int64_t NextBlock(std::int64_t end) { return (end + 1023) / 1024 * 1024; }
    Areas Layout() const {
        Areas a{};
        a.catalogBlock = 0;
        a.indexStart = NextBlock(1024 + 8 + static_cast<std::int64_t>(catalog_.size()));
        a.dataStart = NextBlock(a.indexStart + static_cast<std::int64_t>(index_.size()));
        a.total = a.dataStart + static_cast<std::int64_t>(data_.size());
        return a;
    }
    MotorolaRmsFile& Set(std::int32_t& field, bool& has, std::int32_t v) {
        field = v;
        has = true;
        return *this;
    }

    std::string catalog_, index_, data_;
    std::int32_t sizeField_ = 0, catalogSize_ = 0, indexSize_ = 0, dataSize_ = 0;
    bool hasSizeField_ = false, hasCatalogSize_ = false, hasIndexSize_ = false, hasDataSize_ = false;
};

// A Motorola record-store file with one history store of ten messages, cut
// inside its index: a damaged history store, whose reader fails as a whole.
inline std::string CutHistoryStore() {
    MotorolaRmsFile f;
    f.Store(3, "hist123");
    for (int i = 0; i < 10; ++i) f.Record(3, i, MessageRecord(0, "n", "m", "05.03.2008 07:15:42"));
    return f.Bytes().substr(0, static_cast<std::size_t>(f.IndexStart() + 40));
}

}  // namespace rms
