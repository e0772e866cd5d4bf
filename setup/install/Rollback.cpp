#include "Rollback.h"

#include <windows.h>

#include "InstallRun.h"
#include "KeptFiles.h"
#include "Undo.h"

bool RollBackInstallRun(TUndoChanges& log) {
  if (InstallRun.UninstallExeInstalled) DeleteFileA(InstallRun.UninstallExeName.c_str());
  if (InstallRun.UninstallDataCreated) DeleteFileA(InstallRun.UninstallDataName.c_str());
  const bool undone = Undo(log, false);
  RestoreKeptFiles();
  return undone;
}
