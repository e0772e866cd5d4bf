#pragma once
// Registry and INI access.
#include <windows.h>
#include <string>

#include "SetupLoader.h"

// A string value (REG_SZ or REG_EXPAND_SZ, references not expanded); false
// when it is missing, of another type or unreadable.
bool ReadRegString(HKEY key, const std::string& name, std::string& value);
// Whether the value exists; for the unnamed value (empty name) whether it is
// really set.
bool RegValuePresent(HKEY key, const std::string& name);
// Deletes subkey of key with everything below it.
bool DeleteRegKeyTree(const TSystemVersion& system, HKEY key, const std::string& subkey);

// A string value of HKLM "Software\Microsoft\Windows\CurrentVersion"; empty
// without the new shell or when missing.
std::string CurrentVersionString(const TSystemVersion& system, const std::string& name);
std::string ProgramFilesFromRegistry(const TSystemVersion& system);
std::string CommonFilesFromRegistry(const TSystemVersion& system);

// An empty file means the Windows profile (WIN.INI).
bool WriteIniEntry(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file);
bool IniEntryPresent(const std::string& section, const std::string& key, const std::string& file);
// The entry's value, whatever its length; empty when it is missing.
std::string ReadIniEntry(const std::string& section, const std::string& key,
                         const std::string& file);
// Whether the section is there, with keys or without.
bool IniSectionPresent(const std::string& section, const std::string& file);
bool IniSectionHasKeys(const std::string& section, const std::string& file);
// Deletes key of section, or the whole section when key is null.
void DeleteIniEntry(const std::string& file, const std::string& section, const char* key);
// Deletes the INI file when, with the profile cache written out, it holds
// nothing but blanks; true when it was deleted.
bool DeleteBlankIniFile(const std::string& file);
