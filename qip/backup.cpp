// Placeholder.
#include "qip/backup.h"

bool BackupFile(THistory&, const std::string&) { return true; }
