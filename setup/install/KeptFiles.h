#pragma once
// Copies of what the install run overwrites or deletes, kept for the run's
// duration in its journal's folder of copies, so that the journal can put
// them back: at once when the run fails or is cancelled, or at the next
// start after a kill. The copy is made before the journal entry that names
// it, and a file whose copy cannot be made is not changed: keeping it raises.
#include <string>

#include "InstallRun.h"

// Keeps the bytes, attributes and times of the existing file path, unless a
// copy of it is kept already; true when this call made one, false also
// without a journal. Raises when the copy cannot be made. KeepFileCopy is
// for a file about to be overwritten, KeepDeletedFile for one about to go.
bool KeepFileCopy(TInstallRun& run, const std::string& path);
// KeepFileCopy whose journal entry goes with the journal's next write: the
// caller writes one before it changes the file.
bool KeepFileCopyStaged(TInstallRun& run, const std::string& path);
bool KeepDeletedFile(TInstallRun& run, const std::string& path);
// Drops the copy that KeepFileCopy has just made: the change did not happen.
void DropLastKept(TInstallRun& run);
// Removes the empty directory path, announced so that it can be made again;
// false when it stayed.
bool RemoveKeptDirectory(TInstallRun& run, const std::string& path);
