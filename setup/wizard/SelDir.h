#pragma once
// Choosing a directory for the next-disk dialog.
#include <windows.h>

#include <string>

// The system's folder browser owned by owner on the new shell, else the
// select-directory form opened at dir: true with the chosen directory in
// dir, false when the user cancelled.
bool BrowseForDirectory(bool newShell, std::string& dir, HWND owner);
