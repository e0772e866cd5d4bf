#pragma once
// Libraries of the system only from the system directory. Setup and the
// uninstaller are started from folders anyone may write to (a downloads
// folder, the temporary folder), where a library of a system library's name
// must never be loaded in its place.
#include <windows.h>

// The first call of a program: the library search leaves out the program's
// own folder and the current folder (the system's safe search where it has
// one, else the current folder dropped from the search).
void LoadLibrariesOnlyFromSystem();
// The function of the system library name (e.g. "version.dll"), loaded by
// its full path in the system directory; null when either is missing.
FARPROC SystemLibraryFunction(const char* name, const char* function);
