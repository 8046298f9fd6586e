/*
 * Decides which characters split a path on the system compiled for.
 */
#include "platform/path_delimiter.h"

bool IsPathDelimiter(char C) {
#ifdef _WIN32
    return C == '\\' || C == '/';
#else
    return C == '/';
#endif
}
