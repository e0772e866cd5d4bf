#pragma once

#include <string>

// A new empty directory under the temporary folder, so that each run of the
// game finds and writes its own settings file.
std::string MakeTempDir();
