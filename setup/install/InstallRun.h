#pragma once
// What every step of the install run reaches: the run's state, the cancel
// poll, the retry prompt and the progress display.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "SetupContext.h"
#include "UndoChanges.h"

class TJournalWriter;
class TNewGauge;
class TNewPathLabel;

// A file as it was before the run overwrote or removed it; Copy holds its
// bytes in the journal's folder of copies.
struct TKeptFile {
  std::string Path, Copy;
};

// Asks for the disk that holds fileName, proposing dir; true with dir set to
// the confirmed directory. The program sets the next-disk dialog; without
// one a missing disk ends the run.
using TDiskPrompt = std::function<bool(int disk, const std::string& fileName, std::string& dir)>;

// The state of one install run, owned by the install form and passed to
// every step beside the setup context.
struct TInstallRun {
  // The install form's log and controls; set while the form exists.
  TUndoChanges* UndoLog = nullptr;
  // The run's journal, written ahead of each change; null in step tests
  // that run without one.
  TJournalWriter* Journal = nullptr;
  TNewGauge* ProgressGauge = nullptr;
  TNewPathLabel* FilenameLabel = nullptr;
  TDiskPrompt DiskPrompt;
  // The user has confirmed the quit question: the next PollCancel aborts.
  bool CancelRequested = false;
  // Full paths of the uninstaller program and data file; empty until chosen.
  std::string UninstallExeName, UninstallDataName;
  bool UninstallEntryCreated = false;  // the icon step makes an uninstall icon when false
  std::string UninstallEntryPath;      // below the root of the rights; empty without one
  bool RunCompleted = false;           // the failure path then undoes nothing
  // Progress in the run's units; the gauge shows them shifted right by
  // ProgressShift so that the total fits its 32 bits.
  int64_t ProgressDone = 0;
  int ProgressShift = 0;
  // The files whose copies the journal names (KeptFiles.h), oldest first.
  std::vector<TKeptFile> KeptFiles;
  // Files a rollback could put back only at the next restart, their places
  // being in use.
  std::vector<std::string> RestoredAtRestart;
};

// Raises the silent abort when the user has asked to cancel; else serves the
// pending window messages (the Cancel button, repainting) and asks again.
void PollCancel(const TInstallRun& run);
// Shows message and question with Abort, Retry and Ignore. Retry: false
// (repeat the operation); Ignore: true (go on without it); Abort raises the
// silent abort.
bool AskRetryOrIgnore(const std::string& message, const std::string& question);

// The question after a failure that Retry or Ignore may answer.
extern const char* const RetryOrIgnoreQuestion;

// Sets the gauge's range to 0..total units and its position to 0.
void SetProgressTotal(TInstallRun& run, int64_t total);
// Moves the gauge on by units (clamped at its maximum) and repaints it.
void AddProgress(TInstallRun& run, int64_t units);
// Shows the file being processed (empty: none) in the path label at once.
void ShowProgressFile(const TInstallRun& run, const std::string& path);
