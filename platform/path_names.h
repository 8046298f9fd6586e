// Paths inside the program are the system's own names: on Linux the bytes
// exactly as the file system gives them (UTF-8 or not), on Windows UTF-8,
// which the file calls convert to and from UTF-16. Nothing on the way to the
// file system changes them; these are the only places where a path meets
// the program's Windows-1251 texts.
#pragma once

#include <string>
#include <string_view>

// A path as the log and the error messages show it (ANSI), name by name,
// with the system's own separator between them (on Windows '\' also where
// the path has '/'): a
// name of well-formed UTF-8 converted to Windows-1251 with "?" for each
// character that it lacks; any other name's bytes taken as Windows-1251
// characters; control bytes "?", as LogName makes them.
std::string PathForLog(std::string_view Path);

// The identifier (ANSI) that a file or store name gives a contact: the name
// converted as any UTF-8 text is (a similar letter, else "?").
std::string AnsiFromFileName(std::string_view Name);
// The file name of an identifier (ANSI): its characters in the system's
// encoding.
std::string FileNameFromAnsi(std::string_view Ansi);
