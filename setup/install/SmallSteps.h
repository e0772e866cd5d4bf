#pragma once
// The steps of the install run too small for a file of their own.

// Removes what the InstallDeleteItems name; results are ignored and nothing
// is recorded.
void DeleteBeforeInstalling();
// Records the UninstallDeleteItems, last to first, so that the uninstaller
// applies them last and in list order.
void RecordUninstallDeletions();
// Makes InstallDir and the DirItems' directories.
void CreateDirectories();
// Records the UninstallRunItems, last to first.
void RecordUninstallPrograms();
