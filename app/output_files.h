// What a run writes, kept out of what it reads: with the output folder inside
// the source folder (or the source folder itself), a folder search would find
// the contact files and backup copies of earlier runs (a contact
// "hist_bot@jabber.org" has a file that the mask "hist_*.txt" matches) and
// read them back as sources, more of them on every run.
#pragma once

#include <string>

#include "app/discovery.h"

// Removes from List, the result of a folder search, the output folder's
// contact files (the QIP 2005 histories directly in it) and every file of
// its backup folders. The folders are known by the folders themselves, not
// by the spelling of their paths.
void LeaveOutOutputFiles(TFileList& List, const std::string& OutputFolder);
