// Text conversions: descriptions are UTF-8, setup data is Windows code page 1252.
#pragma once

#include <string>

namespace setupc {

bool IsValidUtf8(const std::string& s);

// Converts UTF-8 to code page 1252. Returns false (with the first character
// that has no place in the code page, as UTF-8, in `missing`) when it fails.
bool Utf8ToAnsi(const std::string& utf8, std::string& ansi, std::string& missing);

// Lone LF becomes CR LF, as the Windows edit controls that show the texts want.
std::string ToCrLf(const std::string& s);

}  // namespace setupc
