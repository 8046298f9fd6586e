// A contact's QIP 2005 history file as the export writes it: its messages
// built piece by piece, so that memory stays small however large the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/history.h"

// Writes the messages of the store's Slots (in that order) as the file Path,
// replacing any file there. Piece is the buffer that serves every file.
// Throws as TAtomicFile does; the old file then stays as it was.
void SaveContactFile(const THistory& History, const std::vector<std::int32_t>& Slots, const std::string& Path,
                     std::string& Piece);

// Whether the file Path holds exactly what SaveContactFile would write of
// Slots, so that writing it would change nothing. False also when it cannot
// be read.
bool ContactFileHolds(const THistory& History, const std::vector<std::int32_t>& Slots, const std::string& Path,
                      std::string& Piece);
