// Paths as the system uses them: the program's paths are texts of its own
// encoding; each system half turns them into the system's form at each call.
#pragma once

#include <string>
#include <string_view>

// The system's error text of its last failed call (as strerror words it).
std::string LastErrorText();

// The folder of the running program's executable, with its separator.
std::string ProgramFolder();
// A file can be created in Folder by this process.
bool FolderWritable(const std::string& Folder);
// The user's home folder (no trailing separator); empty when there is none.
std::string UserHomeFolder();
// The user's own folder for the program's settings when the program's folder
// cannot hold them (no trailing separator); empty when there is none.
std::string UserSettingsFolder();

// The system can hold a file of this name (no path) in a folder: some names
// stand for devices on some systems, whatever their folder.
bool SystemAcceptsFileName(std::string_view Name);
