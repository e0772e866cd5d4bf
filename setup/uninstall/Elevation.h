#pragma once
// Asking Windows for administrator rights: the program started again with
// the "runas" verb, which shows the elevation prompt.
#include <string>

#include "SetupLoader.h"

// Whether Windows knows elevation (Vista and later).
bool CanElevate(const TSystemVersion& system);

enum TElevatedEnd { eeEnded, eeDeclined, eeFailed };
// Starts program with parameters elevated and waits for its end; exitCode
// is its exit code when it ended.
TElevatedEnd RunElevated(const std::string& program, const std::string& parameters,
                         unsigned long& exitCode);
