// Names and folders of the files the record-store readers look at: letter
// case of ASCII letters aside, as a memory card's file system keeps it.
#pragma once

#include <string>
#include <string_view>

// Names equal but for the case of ASCII letters.
bool SameName(std::string_view Name, std::string_view Other);
// Name ends with Tail, ASCII letters in any case.
bool HasSuffix(std::string_view Name, std::string_view Tail);
bool HasPrefix(std::string_view Name, std::string_view Head);
// The last name of a folder path (a final separator aside).
std::string LastName(std::string_view Path);
// The folder of a file path, "." for a bare name (with its separator).
std::string FolderOf(std::string_view Path);
// The folder above a folder path (with its separator).
std::string ParentFolder(std::string_view Path);
