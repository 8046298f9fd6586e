// The permissions that a file keeps when the program writes it anew: the
// new version takes the place of the old one, and so must its permissions,
// or a history that only its owner could read becomes readable by all. While
// it is written under its temporary name it is private to the user (or as
// private as the file it replaces); it gets its final permissions just
// before it takes its name.
#pragma once

#include <cstdint>
#include <string>

// Gives the open file Handle (the system's descriptor or handle) the
// permissions of the file at Path: on POSIX its mode, and its owner and
// group where the process may set them; on Windows its access control list.
// False when there is no such file or they cannot be set; the open file then
// keeps the permissions it was created with.
bool CopyPermissions(const std::string& Path, std::intptr_t Handle);

// Gives the open file Handle the permissions of a file that the user creates
// where there was none: on POSIX the mode 0666 less the process's umask; on
// Windows it has them from its creation (the folder's inherited access list).
void GiveNewFilePermissions(std::intptr_t Handle);
