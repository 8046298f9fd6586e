/*
 * Adds the throwing form of Open, passing the system's error text on with the exception.
 */
#include "platform/read_file.h"

#include "platform/exceptions.h"
#include "platform/path_names.h"
#include "platform/strutils.h"

void TReadFile::OpenOrThrow(const std::string& Path) {
    if (!Open(Path)) throw EFOpenError(Format("Cannot open file \"%s\". %s", {PathForLog(Path), error_}), error_);
}
