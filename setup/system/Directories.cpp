#include "Directories.h"

#include <windows.h>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupContext.h"
#include "SetupErrors.h"
#include "WinFiles.h"
#include "WinRegIni.h"

void InitDirectories() {
  g_setup.Dirs.WinDir = WindowsDirectory();
  g_setup.Dirs.SystemDir = UsableSystemDir(SystemDirectory(), g_setup.Dirs.WinDir, CanCreateFileIn);
  g_setup.Dirs.SysDrive = SysDriveFrom(
      g_setup.System.Version.IsNT ? EnvValue("SystemDrive") : std::string(), g_setup.Dirs.WinDir);
  g_setup.Dirs.ProgramFilesPath =
      ProgramFilesFrom(ProgramFilesFromRegistry(), g_setup.Dirs.SysDrive);
  g_setup.Dirs.CommonFilesPath =
      CommonFilesFrom(CommonFilesFromRegistry(), g_setup.Dirs.ProgramFilesPath);
  FillShellFolders(g_setup.Dirs, g_setup.System.Version.IsNewShell, g_setup.System.IsAdmin,
                   ShellFolderPath);

  std::string temp = MakeUniqueTempName(TempBaseDirectory(), ".tmp");
  if (!CreateDirectoryA(temp.c_str(), nullptr))
    throw Exception("Setup konnte das Verzeichnis " + temp + " nicht erstellen.");
  g_setup.Dirs.TempDir = temp;
}

std::string ExpandConstants(const std::string& text) {
  return ExpandConstantsWith(text, g_setup.Dirs, EnvValue);
}
