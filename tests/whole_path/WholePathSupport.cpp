/*
 * Gives the whole-path tests their paths into the built distribution, and writes the registry keys
 * and folders an installation touches as one text. Tests compare two MachineState texts taken
 * before and after a run.
 */
#include "WholePathSupport.h"

#include <windows.h>
#include <shlobj.h>

#include "InstalledQuaderon.h"
#include "MachineSnapshot.h"

namespace {

std::string ProgramFiles() {
  char path[MAX_PATH] = "";
  // The result is not checked; the buffer starts empty, so a failed lookup gives "".
  SHGetSpecialFolderPathA(nullptr, path, CSIDL_PROGRAM_FILES, FALSE);
  return path;
}

}  // namespace

// E.g. "/build/dist/disk 1" becomes "Z:\build\dist\disk 1"; the leading slash of an absolute path
// supplies the backslash after Z:.
std::string WindowsPath(std::string unixPath) {
  for (char& c : unixPath)
    if (c == '/') c = '\\';
  return "Z:" + unixPath;
}

std::string Disk1() { return WindowsPath(DIST_DIR "/disk 1"); }
std::string Disk2() { return WindowsPath(DIST_DIR "/disk 2"); }
std::string SignedDownload() { return WindowsPath(DIST_DIR "/signed/QuaderonSetup.exe"); }
std::string AppDir() { return ProgramFiles() + "\\Quaderon"; }

// The whole program folders: an installation elsewhere than offered, or a
// group below another, shows there too.
std::string MachineState() {
  // Each dump follows a header line in a fixed order, so equal machines give equal text.
  return "HKCU\\" + std::string(QuaderonKey) + "\n" + DumpRegistryTree(HKEY_CURRENT_USER, QuaderonKey) +
         "HKLM uninstall\n" + DumpRegistryTree(HKEY_LOCAL_MACHINE, UninstallKeys) +
         "HKCU uninstall\n" + DumpRegistryTree(HKEY_CURRENT_USER, UninstallKeys) +
         "program files\n" + DumpFileTree(ProgramFiles()) +
         "programs of all users\n" + DumpFileTree(ProgramsFolder(true)) +
         "programs of the user\n" + DumpFileTree(ProgramsFolder(false));
}
