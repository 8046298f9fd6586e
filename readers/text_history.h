// Reader of the MIP, Jimm and Sm@peR text exports (QIP 2005 files are handed
// to the QIP reader).
#pragma once

#include <string>

#include "core/history.h"

// Empties the history and adds the messages of one text export in file order.
// Layout A (MIP, Jimm 0.5.2, multi-protocol Jimm): a header line, then the
// text lines; layout B (Jimm XaTTaB, told by an empty fifth line): an empty
// line, a direction separator and a header line before each message. J[i]mm
// exports (an empty fifth line and a sixth that is a QIP 2005 separator, "<-"
// for sent, ">-" for received) are read as layout B with those separators.
// The contact comes from line 2 or the file name (TextExportContact). A file
// that begins with a UTF-8 byte-order mark is read as UTF-8; a J[i]mm export
// without it in J[i]mm's single-byte form; any other as ANSI. InNick: the
// user's nick as the export writes it (ANSI); in layout A a header with that
// nick is a sent message.
// A message whose header is bad (a date or time that does not convert, the
// clients' "***error***" in place of them, no header line after a separator)
// is logged as "Ошибка в файле '%s'." and skipped with its text lines.
// Throws EFOpenError when the file cannot be opened (the history is left
// alone).
void LoadTextHistory(THistory& History, const std::string& FileName, const std::string& InNick);
