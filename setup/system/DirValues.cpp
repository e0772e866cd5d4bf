/*
 * Derives the directory values from raw system answers passed in, with a fallback for each missing
 * one. The system check and the shell-folder lookup arrive as callbacks, so these rules make no
 * system calls of their own.
 */
#include "DirValues.h"

#include "PathUtil.h"

// Position i names the same folder in both rows. Positions 4 and 5 hold the same id in both rows,
// so sendto and fonts resolve alike.
const int UserShellFolderIds[ShellFolderCount] = {0x10, 0x0B, 0x02, 0x07, 0x09, 0x14};
const int CommonShellFolderIds[ShellFolderCount] = {0x19, 0x16, 0x17, 0x18, 0x09, 0x14};

std::string UsableSystemDir(const std::string& systemDir, const std::string& winDir,
                            const std::function<bool(const std::string& dir)>& canCreateFileIn) {
  // The prefix test is case-sensitive. "C:\WINDOWS\SYSTEM" under "C:\WINDOWS" is kept without the
  // check; a directory outside winDir is kept only if a file can be created in it.
  if (systemDir.compare(0, winDir.size(), winDir) == 0 || canCreateFileIn(systemDir))
    return systemDir;
  return winDir;
}

std::string SysDriveFrom(const std::string& systemDriveVar, const std::string& winDir) {
  if (!systemDriveVar.empty()) return systemDriveVar;
  std::string drive = DrivePart(winDir);
  // Falls back to "C:" when winDir yields no drive part.
  return drive.empty() ? "C:" : drive;
}

std::string ProgramFilesFrom(const std::string& registryValue, const std::string& sysDrive) {
  // sysDrive "D:" gives "D:\Program Files".
  return registryValue.empty() ? sysDrive + "\\Program Files" : registryValue;
}

std::string CommonFilesFrom(const std::string& registryValue, const std::string& programFiles) {
  // AppendSlash keeps one separator: "D:\Program Files" gives "D:\Program Files\Common Files".
  return registryValue.empty() ? AppendSlash(programFiles) + "Common Files" : registryValue;
}

void FillShellFolders(TSetupDirs& dirs, bool newShell, bool admin,
                      const ShellFolderLookup& lookup) {
  // Cleared first, so without the new shell both rows stay empty and an earlier fill leaves
  // nothing behind.
  for (int i = 0; i < ShellFolderCount; ++i) {
    dirs.UserShellFolders[i].clear();
    dirs.CommonShellFolders[i].clear();
  }
  if (newShell) {
    for (int i = 0; i < ShellFolderCount; ++i)
      dirs.UserShellFolders[i] = DropSlashUnlessRoot(lookup(UserShellFolderIds[i]));
    for (int i = 0; i < ShellFolderCount; ++i) {
      // Non-administrators never query the common folders. An empty common entry copies the user
      // entry, so the common row is empty only where the user row is.
      std::string common =
          admin ? DropSlashUnlessRoot(lookup(CommonShellFolderIds[i])) : std::string();
      dirs.CommonShellFolders[i] = common.empty() ? dirs.UserShellFolders[i] : common;
    }
  }
  // Index 5 is the fonts folder. SystemDir must be set before the call, since it is the fallback
  // without the new shell.
  dirs.FontsDir = dirs.UserShellFolders[5].empty() ? dirs.SystemDir : dirs.UserShellFolders[5];
}
