// The permissions that a file keeps when the program writes it anew: the
// new version takes the place of the old one, and so must its permissions,
// or a history that only its owner could read becomes readable by all.
#pragma once

#include <cstdint>
#include <string>

// Gives the open file Handle (the system's descriptor or handle) the
// permissions of the file at Path: on POSIX its mode, and its owner and
// group where the process may set them; on Windows its access control list.
// False when there is no such file or they cannot be set; the open file then
// keeps the permissions it was created with.
bool CopyPermissions(const std::string& Path, std::intptr_t Handle);
