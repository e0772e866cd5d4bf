/*
 * Fills the global Dirs at startup and makes setup's own temporary directory. Later paths are
 * derived from earlier ones, so the order of the assignments matters.
 */
#include "Directories.h"

#include <windows.h>

#include "DirValues.h"
#include "ExpandConst.h"
#include "SetupError.h"
#include "SetupValues.h"
#include "WinFiles.h"
#include "WinRegIni.h"

namespace {

// Whether a file can be created in dir; leaves nothing behind.
bool CanWriteInto(const std::string& dir) {
  try {
    std::string probe = MakeUniqueTempName(dir, ".tmp");
    // CREATE_NEW never opens an existing file, so the probe cannot damage one. The directory
    // counts as writable only when the create, the close and the delete all succeed.
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool closed = CloseHandle(h) != FALSE;
    return DeleteFileA(probe.c_str()) != FALSE && closed;
  } catch (const ESetupError&) {
    return false;
  }
}

}  // namespace

void InitDirectories() {
  Dirs.WinDir = WindowsDirectory();
  Dirs.SystemDir = SystemDirectory();
  // A system directory under WinDir is kept without probing; one elsewhere that is not writable is
  // replaced by WinDir. The prefix compare is case-sensitive.
  if (Dirs.SystemDir.compare(0, Dirs.WinDir.size(), Dirs.WinDir) != 0 && !CanWriteInto(Dirs.SystemDir))
    Dirs.SystemDir = Dirs.WinDir;
  Dirs.SysDrive = SysDriveFrom(IsNT ? EnvValue("SystemDrive") : std::string(), Dirs.WinDir);
  Dirs.ProgramFilesPath = ProgramFilesFrom(ProgramFilesFromRegistry(), Dirs.SysDrive);
  Dirs.CommonFilesPath = CommonFilesFrom(CommonFilesFromRegistry(), Dirs.ProgramFilesPath);
  FillShellFolders(Dirs, IsNewShell, IsAdmin, ShellFolderPath);

  std::string temp = MakeUniqueTempName(TempBaseDirectory(), ".tmp");
  if (!CreateDirectoryA(temp.c_str(), nullptr))
    throw ESetupError("Setup konnte das Verzeichnis " + temp + " nicht erstellen.");
  Dirs.TempDir = temp;
}

std::string ExpandConstants(const std::string& text) { return ExpandConstantsWith(text, Dirs, EnvValue); }
