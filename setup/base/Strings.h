#pragma once
// String helpers on byte strings in the Windows ANSI code page.
#include <string>

// Reads a decimal integer: optional leading blanks, an optional sign, digits,
// within 32 bits. Anything else raises EConvertError "'%s' is not a valid
// integer value".
int StrToInt(const std::string& s);
// Every occurrence of from replaced by to, left to right; inserted text is
// never scanned again; an empty from changes nothing.
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to);
// Whether s begins with prefix, letters a-z compared without case.
bool StartsWithIgnoringCase(const std::string& s, const std::string& prefix);
