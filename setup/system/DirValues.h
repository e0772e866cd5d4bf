#pragma once
// The rules that derive the directory values from what the system reports.
#include <functional>
#include <string>
#include "SetupContext.h"

// Shell folder identifiers (CSIDL) of UserShellFolders and CommonShellFolders.
extern const int UserShellFolderIds[ShellFolderCount];
extern const int CommonShellFolderIds[ShellFolderCount];

// systemDir, unless it lies outside winDir (compared case-sensitively) and no
// file can be created in it: then winDir.
std::string UsableSystemDir(const std::string& systemDir, const std::string& winDir,
                            const std::function<bool(const std::string& dir)>& canCreateFileIn);
// The "SystemDrive" variable (pass empty outside NT), else the drive of
// winDir, else "C:".
std::string SysDriveFrom(const std::string& systemDriveVar, const std::string& winDir);
// The registry's program files directory, else sysDrive + "\Program Files".
std::string ProgramFilesFrom(const std::string& registryValue, const std::string& sysDrive);
// The registry's common files directory, else programFiles + "\Common Files".
std::string CommonFilesFrom(const std::string& registryValue, const std::string& programFiles);

// The path of a shell folder; empty when the system has none.
using ShellFolderLookup = std::function<std::string(int csidl)>;
// Fills both shell-folder arrays: all empty without the new shell; the common
// row falls back to the user row for a non-administrator or a missing folder.
// Also sets FontsDir (the fonts folder, else SystemDir, which must be set).
void FillShellFolders(TSetupDirs& dirs, bool newShell, bool admin, const ShellFolderLookup& lookup);
