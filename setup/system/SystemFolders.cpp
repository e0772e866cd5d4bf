/*
 * Gathers the folders that belong to the running system: the Windows and system directories,
 * Program Files and Common Files derived from their registry values, and every protected shell
 * folder the system names.
 */
#include "SystemFolders.h"

#include "DirValues.h"
#include "ProtectedFolders.h"
#include "WinFiles.h"
#include "WinRegIni.h"

std::vector<std::string> SystemOwnedFolders(const TSystemVersion& system) {
  const std::string winDir = WindowsDirectory();
  const std::string programFiles =
      ProgramFilesFrom(ProgramFilesFromRegistry(system), SysDriveFrom("", winDir));
  std::vector<std::string> folders = {
      winDir, SystemDirectory(), programFiles,
      CommonFilesFrom(CommonFilesFromRegistry(system), programFiles)};
  // Shell folders the system lacks come back empty and are left out, so the list may be shorter
  // than four plus ProtectedFolderIdCount.
  for (int i = 0; i < ProtectedFolderIdCount; ++i) {
    std::string path = ShellFolderPath(system, ProtectedFolderIds[i]);
    if (!path.empty()) folders.push_back(path);
  }
  return folders;
}
