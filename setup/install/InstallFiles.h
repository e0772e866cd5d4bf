#pragma once
// The file step (InstallFiles in StepHooks.h): every file entry of the setup
// data extracted into a temporary file beside its destination, put in place
// under the rules for existing, newer, read-only, shared and in-use files,
// and recorded for the uninstaller.
#include <cstdint>
#include <string>

// The file version halves of a file's version resource; false when it has none.
bool ReadFileVersion(const std::string& path, uint32_t& versionMS, uint32_t& versionLS);
