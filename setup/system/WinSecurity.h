#pragma once
// Who the running setup is and who owns a file, as SID strings, and folders
// that only administrators and the system may use (Windows NT; the 95
// family has no owners or rights).
#include <windows.h>

#include <string>

#include "SetupLoader.h"

// "S-1-5-21-..." of the user this process runs as; empty without one.
std::string CurrentUserSid();
// The SID of the owner of the open file (opened with READ_CONTROL); empty
// when the system tells none.
std::string FileOwnerSid(HANDLE file);
// Makes dir, or takes the one there, with access for administrators and the
// system alone, inherited by what is made in it. False when dir is a
// reparse point or cannot be made or secured.
bool MakeAdministratorsFolder(const std::string& dir, const TSystemVersion& system);
