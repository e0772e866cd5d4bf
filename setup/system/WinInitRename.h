#pragma once
// The "[rename]" section of WININIT.INI, by which the Windows 95 family
// replaces or deletes files at its next start.
#include <string>

// The line "target=source"; an empty target ("NUL") deletes source.
std::string RenameLine(const std::string& target, const std::string& source);

// The text of WININIT.INI with line added at the end of its rename section,
// or in a new rename section at the end. Other lines stay as they are; every
// line ends in CR LF.
std::string AddRenameLine(const std::string& iniText, const std::string& line);
