#include "readers/record_file.h"

#include <limits>

#include <utility>
#include <vector>

#include "platform/binary_file.h"
#include "platform/cp1251.h"
#include "platform/exceptions.h"
#include "platform/files.h"
#include "platform/path_names.h"
#include "platform/strutils.h"
#include "readers/message_record.h"
#include "readers/record_fields.h"

std::int64_t AlignedLength(std::int32_t L, std::int32_t k, std::int32_t n) {
    if (k < n && L % 16 != 0) return (std::int64_t(L / 16) + 1) * 16;
    return L;
}

std::string CoreletContactID(const std::string& Name) {
    return Copy(Name, 5, static_cast<int>(Name.size()) - 9);
}

std::string SonyEricssonContactID(const std::string& Name) { return Name; }

std::string MotorolaStoreContactID(const std::string& Name) {
    const int start = LastPos("_hist", Name) + 5;
    const int count = (static_cast<int>(Name.size()) - start + 1) / 2 - 4;
    return Copy(Name, start, count);
}

bool OpenSourceFile(THistory& History, TBinaryFile& File, const std::string& FileName) {
    if (File.Open(FileName)) return true;
    History.Log(Format(Ansi("Файл '%s' не может быть открыт"), {PathForLog(ExtractFileName(FileName))}), true);
    return false;
}

void LogNoMessagesIn(THistory& History, const std::string& Name) {
    History.Log(Format(Ansi("В файле '%s' сообщения не найдены."), {PathForLog(Name)}), false);
    History.Log("", false);
}

namespace {

// Reads record k: its header, then its whole data into the buffer. Sets
// `Ended` when the file cannot hold the record, so that no later record is
// looked for.
TMessageRecord ReadRecord(TBinaryFile& File, TBuffer& Buf, const TRecordFileLayout& Layout,
                          std::int32_t k, std::int32_t n, bool& Ended) {
    if (File.Size() - File.Position() < Layout.RecordHeaderSize) {
        Ended = true;
        throw EInOutError(kReadBeyondEnd);
    }
    File.Read(Buf.Data(), Layout.RecordHeaderSize);
    std::int32_t pos = Layout.LengthOffset;
    const std::int32_t L = ReadInt(Buf, pos);
    if (L < 0) throw Exception("Incorrect length");
    const std::int64_t stored = Layout.Aligned16 ? AlignedLength(L, k, n) : L;
    if (stored > File.Size() - File.Position()) {
        Ended = true;
        throw EInOutError(kReadBeyondEnd);
    }
    if (stored > std::numeric_limits<std::int32_t>::max()) throw Exception("Incorrect length");
    const auto limit = static_cast<std::int32_t>(stored);  // at most the file's size
    Buf.EnsureSize(limit);
    File.Read(Buf.Data(), limit);
    return DecodeMessageRecord(Buf, limit);
}

}  // namespace

bool RecordFileFits(TBinaryFile& File, const TRecordFileLayout& Layout) {
    TBuffer buf;
    if (File.Size() < Layout.HeaderSize) return false;
    File.Seek(0);
    File.Read(buf.Data(), Layout.HeaderSize);
    std::int32_t pos = Layout.CountOffset;
    const std::int32_t n = ReadInt(buf, pos);
    if (n < 0) return false;
    // Each record takes at least its header's bytes, so the walk ends with
    // the file whatever the count says.
    std::int64_t at = Layout.HeaderSize;
    for (std::int32_t k = 1; k <= n; ++k) {
        if (File.Size() - at < Layout.RecordHeaderSize) return false;
        File.Seek(at);
        File.Read(buf.Data(), Layout.RecordHeaderSize);
        pos = Layout.LengthOffset;
        const std::int32_t L = ReadInt(buf, pos);
        if (L < 0) return false;
        at += Layout.RecordHeaderSize + (Layout.Aligned16 ? AlignedLength(L, k, n) : L);
        if (at > File.Size()) return false;
    }
    return at == File.Size();
}

void LoadRecordFile(THistory& History, const std::string& FileName, const TRecordFileLayout& Layout) {
    History.Clear();
    TBinaryFile file;
    if (OpenSourceFile(History, file, FileName)) ReadRecordFile(History, file, FileName, Layout);
}

void ReadRecordFile(THistory& History, TBinaryFile& file, const std::string& FileName,
                    const TRecordFileLayout& Layout) {
    History.Clear();
    TBuffer buf;
    const std::string name = ExtractFileName(FileName);
    const bool claimsHistory = Layout.NameSaysHistory && Layout.NameSaysHistory(name);
    if (file.Size() < Layout.HeaderSize) {
        if (!claimsHistory) {
            LogNoMessagesIn(History, name);
            return;
        }
        History.Log(Format(Ansi("Ошибка при чтении файла %s, %s"), {PathForLog(name), kReadBeyondEnd}), false);
        History.Log("", false);
        return;
    }
    file.Seek(0);
    file.Read(buf.Data(), Layout.HeaderSize);
    std::int32_t pos = Layout.CountOffset;
    const std::int32_t n = ReadInt(buf, pos);
    if (n <= 0) {
        LogNoMessagesIn(History, name);
        return;
    }

    const std::string contact = Layout.ContactID(AnsiFromFileName(name));
    bool ended = false;
    // The bad records are logged once the file has shown itself a history
    // store: by its name, or by one of its records that was a message.
    std::vector<std::string> errors;
    // Each record either takes at least its header's bytes of the file or
    // ends the loop, so a count beyond what the file holds costs nothing.
    for (std::int32_t k = 1; k <= n && !ended; ++k) {
        try {
            TMessageRecord r = ReadRecord(file, buf, Layout, k, n, ended);
            History.AddMessage(r.Outgoing, contact, r.Nick, std::move(r.Text), r.Time);
        } catch (const Exception& e) {
            errors.push_back(Format(Ansi("Ошибка при чтении записи %d (%s)"), {k, LogName(e.Message())}));
        }
    }
    if (History.Count() == 0 && !claimsHistory) {
        LogNoMessagesIn(History, name);
        return;
    }
    for (const std::string& line : errors) History.Log(line, false);
}
