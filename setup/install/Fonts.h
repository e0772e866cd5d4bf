#pragma once
// Fonts installed by the file step, made known to the system.
#include <string>

#include "SetupLoader.h"

class TJournalWriter;

// The value under which the font file is registered: its bare name when it
// lies directly in fontsDir (compared exactly), otherwise its full path.
std::string FontFileValue(const std::string& file, const std::string& fontsDir);
// Enters fontName = fontFile in the system's font table: WIN.INI [Fonts] on
// Windows NT, the Fonts registry key otherwise, written ahead to journal
// (null: none). Failures are not reported.
void EnterFontInTable(const TSystemVersion& system, TJournalWriter* journal,
                      const std::string& fontName, const std::string& fontFile);
// Adds the font to the running system and tells the windows; false with the
// system's error code when it cannot be added.
bool AddFontNow(const std::string& fontFile, unsigned long& errorCode);
