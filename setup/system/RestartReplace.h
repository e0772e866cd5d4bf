#pragma once
// Replacing a file that is in use at the next start of Windows.
#include <string>

#include "SetupLoader.h"

// At the next start of Windows tempFile replaces destFile, or is deleted
// when destFile is empty: a delayed move on Windows NT, a line in the
// "[rename]" section of WININIT.INI on the other versions. Raises Exception.
void RestartReplace(const TSystemVersion& system, const std::string& tempFile,
                    const std::string& destFile);
