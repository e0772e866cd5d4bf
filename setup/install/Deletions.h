#pragma once
// What the run deletes: before installing, at uninstall (recorded), and at
// the end of setup.
#include "InstallRun.h"

// Removes what the InstallDeleteItems name, keeping copies for a rollback;
// results are ignored and nothing is recorded.
void DeleteBeforeInstalling(const TSetupContext& setup, TInstallRun& run);
// Records the UninstallDeleteItems, last to first, so that the uninstaller
// applies them last and in list order.
void RecordUninstallDeletions(const TSetupContext& setup, TInstallRun& run);
// Deletes the files and then the directories marked to go when setup ends,
// and forgets them.
void DeleteAfterSetup(TRunResults& results);
