// Builds the record stores of the J2ME emulators as their files, for tests
// and fuzz seeds, from the emulators' field tables (all numbers big-endian,
// names in Java's writeUTF). A store is given by its name and live records;
// an ID left out is a deleted record, a record of no bytes an empty one.
// Each builder gives the files of one MIDlet's folder by their paths inside
// it ("/" between folders).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/rms_builders.h"

namespace emu {

using rms::BE16;
using rms::BE32;
// writeUTF of a text without NUL and without characters beyond U+FFFF, whose
// modified UTF-8 is its UTF-8: a length-prefixed string.
inline std::string Utf(std::string_view s) { return rms::Str(s); }

struct Record {
    std::int32_t id;
    std::string data;
};

struct Store {
    std::string name;
    std::vector<Record> records;  // in ID order
};

using Files = std::vector<std::pair<std::string, std::string>>;  // path in the MIDlet's folder, bytes

inline std::string BE64(std::int64_t v) {
    return BE32(static_cast<std::int32_t>(v >> 32)) + BE32(static_cast<std::int32_t>(v));
}
inline std::int32_t NextID(const Store& s) { return s.records.empty() ? 1 : s.records.back().id + 1; }

// The UTF-16 units of a UTF-8 text of the Basic Multilingual Plane.
inline std::u16string Units(std::string_view utf8) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
        char32_t cp = n == 1 ? c : n == 2 ? c & 0x1F : c & 0x0F;
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        units += static_cast<char16_t>(cp);
        i += static_cast<std::size_t>(n);
    }
    return units;
}

inline std::string Base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = 0;
        const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        for (std::size_t k = 0; k < 3; ++k)
            v = (v << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Java's String.hashCode.
inline std::int32_t JavaHash(std::string_view utf8) {
    std::uint32_t h = 0;
    for (const char16_t u : Units(utf8)) h = 31 * h + u;
    return static_cast<std::int32_t>(h);
}

// ---- J2ME Loader: <name>.rsh and <name>.<ID>.rsr

// The name less / \ : * ? " < > |.
inline std::string J2meLoaderBase(std::string_view name) {
    std::string base;
    for (const char c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) == std::string_view::npos) base += c;
    return base;
}

// LastID: the header's trailing last ID (written since 2020-11).
inline Files J2meLoader(const std::vector<Store>& stores, bool LastID = true) {
    Files files;
    for (const Store& s : stores) {
        const std::string base = J2meLoaderBase(s.name);
        std::string header = std::string("MIDRMS") + '\3' + '\0' + '\0' + Utf(base.substr(0, 32)) + BE64(0) +
                             BE32(7) + BE32(0) + '\0' + BE32(static_cast<std::int32_t>(s.records.size()));
        if (LastID) header += BE32(NextID(s) - 1);
        files.push_back({base + ".rsh", header});
        for (const Record& r : s.records)
            files.push_back({base + "." + std::to_string(r.id) + ".rsr",
                             BE32(r.id) + BE32(0) + BE32(static_cast<std::int32_t>(r.data.size())) + r.data});
    }
    return files;
}

// ---- KEmulator nnmod: <B64(name)>/idx and <B64(name)>/<ID>.rms; the
// MIDlet's folder is B64("<vendor>_<MIDlet>")

inline std::string KEmulatorName(std::string_view name) {
    std::string b = Base64(name);
    for (char& c : b)
        if (c == '/') c = '-';
    return b;
}

inline std::string KEmulatorIndex(const Store& s, bool Current) {
    std::string idx = BE32(NextID(s)) + BE32(static_cast<std::int32_t>(s.records.size()));
    for (const Record& r : s.records) idx += BE32(r.id);
    if (Current) idx += BE64(1220000000000) + BE32(3) + BE32(0) + '\1';
    return idx;
}

inline Files KEmulator(const std::vector<Store>& stores) {
    Files files;
    for (const Store& s : stores) {
        const std::string folder = KEmulatorName(s.name) + "/";
        files.push_back({folder + "idx", KEmulatorIndex(s, true)});
        for (const Record& r : s.records) files.push_back({folder + std::to_string(r.id) + ".rms", r.data});
    }
    return files;
}

// ---- KEmulator 1.0.3: .<name>/<name>.idx and .<name>/<name>_<ID>.rms

inline Files KEmulatorOld(const std::vector<Store>& stores) {
    Files files;
    for (const Store& s : stores) {
        const std::string folder = "." + s.name + "/";
        files.push_back({folder + s.name + ".idx", KEmulatorIndex(s, false)});
        for (const Record& r : s.records)
            files.push_back({folder + s.name + "_" + std::to_string(r.id) + ".rms", r.data});
    }
    return files;
}

// ---- MicroEmulator: <escaped>.rs (2.0.4) or <escaped>.rms (3.0)

inline std::string MicroEmulatorName(std::string_view name) {
    std::string out;
    for (const char c : name) {
        if (std::string_view(":*?=|/\\\"").find(c) != std::string_view::npos)
            out += "_%%" + std::to_string(static_cast<int>(c)) + "%%_";
        else
            out += c;
    }
    return out;
}

// 2.0.4 writes the records in its hash table's order: here the reverse of
// their IDs.
inline Files MicroEmulatorOld(const std::vector<Store>& stores) {
    Files files;
    for (const Store& s : stores) {
        std::string bytes = Utf(s.name) + BE32(5) + BE64(1220000000000) + BE32(NextID(s));
        for (auto r = s.records.rbegin(); r != s.records.rend(); ++r)
            bytes += BE32(r->id) + BE32(static_cast<std::int32_t>(r->data.size())) + r->data;
        files.push_back({MicroEmulatorName(s.name) + ".rs", bytes});
    }
    return files;
}

inline Files MicroEmulator(const std::vector<Store>& stores) {
    Files files;
    for (const Store& s : stores) {
        std::string bytes = std::string("MIDRMS") + '\3' + '\0' + '\0' + Utf(s.name) + BE64(1220000000000) +
                            BE32(5) + BE32(0) + '\0' + BE32(static_cast<std::int32_t>(s.records.size()));
        for (const Record& r : s.records)
            bytes += BE32(r.id) + BE32(0) + BE32(static_cast<std::int32_t>(r.data.size())) + r.data;
        files.push_back({MicroEmulatorName(s.name) + ".rms", bytes});
    }
    return files;
}

// ---- FreeJ2ME layouts A to C: one file named by the store

enum class FreeJ2meLayout {
    A,  // FreeJ2ME: a deleted record is an empty entry, IDs are places
    B,  // FreeJ2ME-Plus 2024-12: deleted entries removed, then last modified
    C,  // FreeJ2ME-Plus 2025-04: B, then each entry's record ID
};

inline Files FreeJ2me(const std::vector<Store>& stores, FreeJ2meLayout layout) {
    Files files;
    for (const Store& s : stores) {
        std::vector<std::string> entries;
        for (const Record& r : s.records) {
            if (layout == FreeJ2meLayout::A)
                while (static_cast<std::int32_t>(entries.size()) + 1 < r.id) entries.push_back({});
            entries.push_back(r.data);
        }
        std::string bytes = BE16(1) + BE16(NextID(s)) + BE16(static_cast<std::int32_t>(entries.size()));
        for (const std::string& e : entries) bytes += BE16(static_cast<std::int32_t>(e.size())) + e;
        if (layout != FreeJ2meLayout::A) bytes += BE64(1220000000000);
        if (layout == FreeJ2meLayout::C)
            for (const Record& r : s.records) bytes += BE32(r.id);
        files.push_back({s.name, bytes});
    }
    return files;
}

// ---- FreeJ2ME-Plus layout D: <base>.rms (JSON) and <base>.<ID>

inline std::string FreeJ2mePlusBase(std::string_view suite, std::string_view vendor, std::string_view name) {
    std::string b = Base64(name);
    for (char& c : b) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '=') c = '_';
    }
    char head[16];
    std::snprintf(head, sizeof head, "%08x%02d", static_cast<unsigned>(JavaHash(suite) ^ JavaHash(vendor)),
                  static_cast<int>(Units(name).size()));
    return head + b;
}

inline Files FreeJ2mePlus(const std::vector<Store>& stores, std::string_view suite = "Jimm",
                          std::string_view vendor = "Jimm Project") {
    Files files;
    for (const Store& s : stores) {
        const std::string base = FreeJ2mePlusBase(suite, vendor, s.name);
        std::string json = "{\n  \"rmsVersion\": \"1.0.0\",\n  \"rmsDate\": \"2008-08-29 10:13:20\",\n"
                           "  \"ownerVersion\": \"0.5.2\",\n  \"otherWrite\": 0,\n  \"lastModified\": 1220000000000,\n"
                           "  \"modificationCount\": 5,\n  \"authentication\": 0,\n  \"ownerVendor\": \"" +
                           std::string(vendor) + "\",\n  \"password\": \"\",\n  \"recordName\": \"" + s.name +
                           "\",\n  \"baseName\": \"" + base + "\",\n  \"ownerName\": \"" + std::string(suite) +
                           "\",\n  \"compatibleLastId\": " + std::to_string(NextID(s)) + ",\n";
        std::string ids;
        for (const Record& r : s.records) {
            json += "  \"tag:" + std::to_string(r.id) + "\": 0,\n";
            ids += (ids.empty() ? "" : ", ") + std::to_string(r.id);
            files.push_back({base + "." + std::to_string(r.id), r.data});
        }
        json += "  \"ids\": [" + ids + "]\n}\n";
        files.push_back({base + ".rms", json});
    }
    return files;
}

// ---- The Wireless Toolkit: run_by_class_storage_<escaped>.db

inline std::string WtkName(std::string_view name) {
    std::string out = "run_by_class_storage_";
    for (const char16_t u : Units(name)) {
        if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) {
            out += static_cast<char>(u);
        } else if (u >= 'A' && u <= 'Z') {
            out += '#';
            out += static_cast<char>(u);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "%%%04x", static_cast<unsigned>(u));
            out += hex;
        }
    }
    return out + ".db";
}

// FreeBlock: a free block (ID -1) of 32 bytes before the records, as a
// store copied while the emulator had it open holds.
inline std::string WtkStore(const Store& s, bool FreeBlock = false) {
    std::string blocks;
    if (FreeBlock) blocks += BE32(-1) + BE32(0) + BE32(32) + BE32(0) + std::string(16, '\0');
    std::int32_t newest = 0;
    for (std::size_t k = 0; k < s.records.size(); ++k) {
        const Record& r = s.records[k];
        const auto length = static_cast<std::int32_t>(r.data.size());
        const std::int32_t size = (16 + length + 15) / 16 * 16;
        const auto at = static_cast<std::int32_t>(48 + blocks.size());
        blocks += BE32(r.id) + BE32(newest) + BE32(size) + BE32(length) + r.data;
        // The last block's padding is not written.
        if (k + 1 < s.records.size()) blocks += std::string(static_cast<std::size_t>(size - 16 - length), '\0');
        newest = at;
    }
    return std::string("midp-rms") + BE32(static_cast<std::int32_t>(s.records.size())) + BE32(0) + BE32(5) +
           BE32(NextID(s)) + BE32(newest) + BE32(0) + BE64(1220000000000) + BE32(48) +
           BE32(static_cast<std::int32_t>(48 + blocks.size())) + blocks;
}

inline Files Wtk(const std::vector<Store>& stores, bool FreeBlocks = false) {
    Files files;
    for (const Store& s : stores) files.push_back({WtkName(s.name), WtkStore(s, FreeBlocks)});
    return files;
}

}  // namespace emu
