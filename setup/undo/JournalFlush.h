#pragma once
// The flush that puts each journal write on disk, in a file of its own so
// that the benchmark of the journal's cost can link a setup without it.
#include <windows.h>

// FlushFileBuffers of the journal; false with the system's last error.
bool FlushJournal(HANDLE file);
