#include "Rollback.h"

#include <windows.h>

#include <algorithm>

#include "Handles.h"
#include "JournalPlan.h"
#include "JournalUndo.h"
#include "JournalWriter.h"
#include "WinFiles.h"

namespace {

// The run's changes, newest first, read back from its journal on disk; the
// temporary folder stays for the rest of setup.
std::vector<TJournalEntry> ChangesOf(const TJournalWriter& journal) {
  TFileHandle file(CreateFileA(journal.FileName().c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
  std::vector<TJournalEntry> changes =
      PlanJournalUndo(ParseJournal(ReadJournalBytes(file.Get())), journal.CopiesFolder()).Undo;
  changes.erase(std::remove_if(changes.begin(), changes.end(),
                               [](const TJournalEntry& e) { return e.Kind == jkTempFolder; }),
                changes.end());
  return changes;
}

bool IsAmong(const std::string& path, const std::vector<std::string>& paths) {
  return std::any_of(paths.begin(), paths.end(), [&](const std::string& listed) {
    return lstrcmpiA(listed.c_str(), path.c_str()) == 0;
  });
}

// A file to be deleted at the end of setup that the rollback put back, now
// or at the next restart, is the user's again.
void SpareRestoredFiles(TSetupContext& setup, const TUndoneEntries& undone) {
  std::vector<std::string>& files = setup.Results.DeleteAfterSetupFiles;
  auto restored = [&](const std::string& file) {
    const std::string full = FullPath(file);
    return IsAmong(full, undone.PutBack) || IsAmong(full, undone.RestoredAtRestart);
  };
  files.erase(std::remove_if(files.begin(), files.end(), restored), files.end());
}

}  // namespace

bool RollBackInstallRun(TSetupContext& setup, TInstallRun& run) {
  if (!run.Journal) return false;
  std::vector<TJournalEntry> changes;
  try {
    changes = ChangesOf(*run.Journal);
  } catch (const Exception&) {
    return false;
  }
  const TUndoneEntries undone = UndoJournalEntries(setup, changes);
  run.KeptFiles.clear();
  run.RestoredAtRestart = undone.RestoredAtRestart;
  SpareRestoredFiles(setup, undone);
  return undone.Failed == 0;
}
