#pragma once
// The run's directories: each made with those missing above it, with the
// bookkeeping for uninstalling.
#include <string>

#include "InstallRun.h"

// Flags of MakeDirectory.
constexpr int mdNoUninstall = 1;         // record nothing for the uninstaller
constexpr int mdAlwaysUninstall = 2;     // record the directory even when it existed
constexpr int mdDeleteAfterInstall = 4;  // put it on Results.DeleteAfterSetupDirs instead
constexpr int mdNotifyShell = 8;         // tell the shell about each directory made
constexpr int mdClaimExisting = 16;      // with mdAlwaysUninstall: an existing one is removed too

// Records each directory made (parents first) in the install run's log as
// it is made. Raises Exception "Setup konnte das Verzeichnis %s nicht
// erstellen." when one cannot be made. A drive root or an empty path does
// nothing.
void MakeDirectory(TSetupContext& setup, TInstallRun& run, const std::string& path, int flags);

// The directory step: InstallDir and the DirItems' directories.
void CreateDirectories(TSetupContext& setup, TInstallRun& run);
