#include "Rollback.h"

#include <windows.h>

#include <algorithm>

#include "KeptFiles.h"
#include "Undo.h"
#include "UninstallEntry.h"

namespace {

// A file to be deleted at the end of setup that the rollback puts back is
// the user's again.
void SpareRestoredFiles(TSetupContext& setup, const TInstallRun& run) {
  std::vector<std::string>& files = setup.Results.DeleteAfterSetupFiles;
  files.erase(std::remove_if(files.begin(), files.end(),
                             [&](const std::string& file) { return IsKept(run, file); }),
              files.end());
}

// Every part of the rollback runs whatever the others do.
bool UndoLogged(const TSetupContext& setup, TUndoChanges& log) {
  try {
    return Undo(log, false, setup.System.Version);
  } catch (const std::exception&) {
    log.Records().clear();
    return false;
  }
}

}  // namespace

bool RollBackInstallRun(TSetupContext& setup, TInstallRun& run, TUndoChanges& log) {
  if (run.UninstallExeInstalled) DeleteFileA(run.UninstallExeName.c_str());
  if (run.UninstallDataCreated) DeleteFileA(run.UninstallDataName.c_str());
  SpareRestoredFiles(setup, run);
  for (const std::string& file : run.PendingReplacements) DeleteFileA(file.c_str());
  const bool undone = UndoLogged(setup, log);
  RestoreKeptFiles(setup, run);
  RestoreReplacedUninstallEntries(run);
  return undone;
}
