#include "Rollback.h"

#include <windows.h>

#include <algorithm>

#include "InstallRun.h"
#include "KeptFiles.h"
#include "SetupContext.h"
#include "Undo.h"
#include "UninstallEntry.h"

namespace {

// A file to be deleted at the end of setup that the rollback puts back is
// the user's again.
void SpareRestoredFiles() {
  std::vector<std::string>& files = g_setup.Results.DeleteAfterSetupFiles;
  files.erase(std::remove_if(files.begin(), files.end(), IsKept), files.end());
}

// Every part of the rollback runs whatever the others do.
bool UndoLogged(TUndoChanges& log) {
  try {
    return Undo(log, false);
  } catch (const std::exception&) {
    log.Records().clear();
    return false;
  }
}

}  // namespace

bool RollBackInstallRun(TUndoChanges& log) {
  if (InstallRun.UninstallExeInstalled) DeleteFileA(InstallRun.UninstallExeName.c_str());
  if (InstallRun.UninstallDataCreated) DeleteFileA(InstallRun.UninstallDataName.c_str());
  SpareRestoredFiles();
  for (const std::string& file : InstallRun.PendingReplacements) DeleteFileA(file.c_str());
  const bool undone = UndoLogged(log);
  RestoreKeptFiles();
  RestoreReplacedUninstallEntries();
  return undone;
}
