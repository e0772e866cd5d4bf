/*
 * Fills the setup directories from the running system in an order where each value feeds the next:
 * WinDir, SystemDir, SysDrive, program files, common files, then the shell folders, which need
 * SystemDir for FontsDir. Last it creates a fresh temporary directory.
 */
#include "Directories.h"

#include <windows.h>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupErrors.h"
#include "WinFiles.h"
#include "WinRegIni.h"

void InitDirectories(TSetupDirs& dirs, const TSystemFacts& system,
                     const TTempDirAnnouncer& announce) {
  dirs.WinDir = WindowsDirectory();
  dirs.SystemDir = UsableSystemDir(SystemDirectory(), dirs.WinDir, CanCreateFileIn);
  dirs.SysDrive =
      SysDriveFrom(system.Version.IsNT ? EnvValue("SystemDrive") : std::string(), dirs.WinDir);
  dirs.ProgramFilesPath = ProgramFilesFrom(ProgramFilesFromRegistry(system.Version), dirs.SysDrive);
  dirs.CommonFilesPath =
      CommonFilesFrom(CommonFilesFromRegistry(system.Version), dirs.ProgramFilesPath);
  FillShellFolders(dirs, system.Version.IsNewShell, system.IsAdmin,
                   [&](int csidl) { return ShellFolderPath(system.Version, csidl); });

  std::string temp = MakeUniqueTempName(TempBaseDirectory(), ".tmp");
  // The name is announced before creation, so it is known even when creation fails. TempDir is set
  // only once the directory exists.
  if (announce) announce(temp);
  if (!CreateDirectoryA(temp.c_str(), nullptr))
    throw Exception("Setup konnte das Verzeichnis " + temp + " nicht erstellen.");
  dirs.TempDir = temp;
}

std::string ExpandConstants(const std::string& text, const TSetupDirs& dirs) {
  // The real process environment supplies the {%NAME} values.
  return ExpandConstantsWith(text, dirs, EnvValue);
}
