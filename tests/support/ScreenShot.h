// Pictures of the whole screen for a person to look at, taken by ImageMagick
// from inside a Wine program.
#pragma once
#include <string>

namespace guidrv {

// Writes the screen as unixDir/name.png and prints the file's name (with
// " not written" when it did not appear).
void SaveScreenShot(const std::string& unixDir, const char* name);

}  // namespace guidrv
