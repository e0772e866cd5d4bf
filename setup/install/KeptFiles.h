#pragma once
// Copies of what the install run overwrites or deletes, kept for the run's
// duration in the journal's folder of copies (without a journal, in the
// temporary directory), so that a rollback, or the next start after a kill,
// can put them back. The copy is made before the journal entry that names
// it, and a file whose copy cannot be made is not changed: keeping it raises.
#include <string>

#include "InstallRun.h"

// Keeps the bytes, attributes and times of the existing file path, unless a
// copy of it is kept already; true when this call made one, false also
// without a place for copies (no journal, no temporary folder). Raises when
// the copy cannot be made. KeepFileCopy is for a file about to be
// overwritten, KeepDeletedFile for one about to go.
bool KeepFileCopy(const TSetupContext& setup, TInstallRun& run, const std::string& path);
// KeepFileCopy whose journal entry goes with the journal's next write: the
// caller writes one before it changes the file.
bool KeepFileCopyStaged(const TSetupContext& setup, TInstallRun& run, const std::string& path);
bool KeepDeletedFile(const TSetupContext& setup, TInstallRun& run, const std::string& path);
// Puts the kept file or directory back; a file whose place is in use is put
// back at the next restart (run.RestoredAtRestart).
void PutBack(TSetupContext& setup, TInstallRun& run, const TKeptFile& kept);
// Whether a copy of the file path (in any form) is kept.
bool IsKept(const TInstallRun& run, const std::string& path);
// Drops the copy that KeepFileCopy has just made: the change did not happen.
void DropLastKept(TInstallRun& run);
// Removes the empty directory path and keeps that it existed; false when it stayed.
bool RemoveKeptDirectory(TInstallRun& run, const std::string& path);
// Puts everything kept back, newest first, and drops the copies; a file whose
// place is in use is put back at the next restart (run.RestoredAtRestart).
void RestoreKeptFiles(TSetupContext& setup, TInstallRun& run);
// Drops every copy: the run has succeeded.
void DropKeptFiles(TInstallRun& run);
