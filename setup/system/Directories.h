#pragma once
// The directory values of the running system and the expansion of constants.
#include <functional>
#include <string>

#include "SetupContext.h"

// Called with TempDir's name before it is made, to announce it.
using TTempDirAnnouncer = std::function<void(const std::string& tempDir)>;

// Determines every directory value of dirs from the system as system
// describes it and creates TempDir, announced first when announce is given.
// Raises Exception when the temporary directory cannot be created.
void InitDirectories(TSetupDirs& dirs, const TSystemFacts& system,
                     const TTempDirAnnouncer& announce = nullptr);

// text with its constants replaced by the values of dirs and the
// environment. Raises Exception("Interner Fehler C100") for a folder
// constant without a value.
std::string ExpandConstants(const std::string& text, const TSetupDirs& dirs);
