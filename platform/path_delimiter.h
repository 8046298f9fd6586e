// The system's path separator: what both the file services and the names
// shown in the log split paths by.
#pragma once

#ifdef _WIN32
inline constexpr char kPathDelim = '\\';
#else
inline constexpr char kPathDelim = '/';
#endif

// The separator is the system's; Windows takes '/' as well.
bool IsPathDelimiter(char C);
