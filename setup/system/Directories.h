#pragma once
// The directory values of the running system and the expansion of constants.
#include <string>

// Determines every directory value of Dirs from the system (after
// DetectPlatform and IsAdmin) and creates TempDir. Raises Exception when
// the temporary directory cannot be created.
void InitDirectories();

// text with its constants replaced by the setup-wide values and the
// environment. Raises Exception("Interner Fehler C100") for a folder
// constant without a value.
std::string ExpandConstants(const std::string& text);
