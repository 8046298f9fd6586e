// The permissions that a file keeps when the program writes it anew: the
// new version takes the place of the old one, and so must its permissions,
// or a history that only its owner could read becomes readable by all.
#pragma once

#include <string>

// Gives the open file Fd the permissions of the file at SysPath (the
// system's path): its mode, and its owner and group where the process may
// set them. False when there is no such file or the mode cannot be set; the
// open file then keeps the permissions it was created with.
bool CopyPermissions(const std::string& SysPath, int Fd);
