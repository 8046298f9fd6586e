// Paths as the system uses them: the program's paths are texts of its own
// encoding; each system half turns them into the system's form at each call.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The system's error text of its last failed call (as strerror words it).
std::string LastErrorText();

// The folder of the running program's executable, with its separator.
std::string ProgramFolder();
// A file can be created in Folder by this process.
bool FolderWritable(const std::string& Folder);
// The folders of the system's installed programs: /usr (/usr/local with
// it), /opt, /bin and /sbin on POSIX; Program Files (both of a 64-bit
// system) and the Windows folder on Windows.
std::vector<std::string> SystemProgramFolders();
// Path is Folder or lies inside it, compared by whole names (letter case
// aside on Windows).
bool PathInFolder(std::string_view Path, std::string_view Folder);
// The user's home folder (no trailing separator); empty when there is none.
std::string UserHomeFolder();
// The user's own folder for the program's settings when the program's folder
// cannot hold them (no trailing separator); empty when there is none.
std::string UserSettingsFolder();

// The system can hold a file of this name (no path) in a folder: some names
// stand for devices on some systems, whatever their folder.
bool SystemAcceptsFileName(std::string_view Name);
