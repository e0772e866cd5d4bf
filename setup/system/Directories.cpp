#include "Directories.h"

#include <windows.h>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupErrors.h"
#include "SetupValues.h"
#include "WinFiles.h"
#include "WinRegIni.h"

void InitDirectories() {
  Dirs.WinDir = WindowsDirectory();
  Dirs.SystemDir = UsableSystemDir(SystemDirectory(), Dirs.WinDir, CanCreateFileIn);
  Dirs.SysDrive = SysDriveFrom(RunningSystem.IsNT ? EnvValue("SystemDrive") : std::string(), Dirs.WinDir);
  Dirs.ProgramFilesPath = ProgramFilesFrom(ProgramFilesFromRegistry(), Dirs.SysDrive);
  Dirs.CommonFilesPath = CommonFilesFrom(CommonFilesFromRegistry(), Dirs.ProgramFilesPath);
  FillShellFolders(Dirs, RunningSystem.IsNewShell, IsAdmin, ShellFolderPath);

  std::string temp = MakeUniqueTempName(TempBaseDirectory(), ".tmp");
  if (!CreateDirectoryA(temp.c_str(), nullptr))
    throw Exception("Setup konnte das Verzeichnis " + temp + " nicht erstellen.");
  Dirs.TempDir = temp;
}

std::string ExpandConstants(const std::string& text) { return ExpandConstantsWith(text, Dirs, EnvValue); }
