#include "MakeDirectory.h"

#include <windows.h>
#include <shlobj.h>

#include "Format.h"
#include "InstallRun.h"
#include "PathUtil.h"
#include "SetupContext.h"
#include "WinFiles.h"
#include "WriteAhead.h"

namespace {

std::string FullPathOf(const std::string& path) {
  char buffer[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  return n > 0 && n < MAX_PATH ? std::string(buffer, n) : path;
}

void NotifyShellOfNewDirectory(const std::string& dir, const std::string& parent) {
  SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHA, dir.c_str(), nullptr);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSH, DropSlashUnlessRoot(parent).c_str(),
                 nullptr);
}

// A directory that existed before the run is the user's until the run has
// succeeded: a rollback leaves it.
void Record(const std::string& dir, int flags, bool existed) {
  if (flags & mdDeleteAfterInstall)
    g_setup.Results.DeleteAfterSetupDirs.push_back(dir);
  else if (!(flags & mdNoUninstall))
    InstallRun.UndoLog->AddRecord(rkRemoveDirectory, {dir},
                                  dfRemoveSelf | ((flags & mdNotifyShell) ? dfNotifyShell : 0) |
                                      (existed ? dfUninstallOnly : 0));
}

}  // namespace

void MakeDirectory(const std::string& path, int flags) {
  const std::string dir = DropSlash(path);
  const std::string parent = DirectoryPart(dir);
  if (dir.empty() || dir.back() == ':' || dir == parent) return;
  if (IsExistingDir(dir)) {
    if (flags & mdAlwaysUninstall) Record(dir, flags, true);
    return;
  }
  MakeDirectory(parent, flags & ~mdAlwaysUninstall);
  const std::string full = FullPathOf(dir);
  AheadOfDirectoryCreated(InstallRun.Journal, full);
  if (!CreateDirectoryA(full.c_str(), nullptr))
    throw Exception(Format("Setup konnte das Verzeichnis %s nicht erstellen.", {dir}));
  if (flags & mdNotifyShell) NotifyShellOfNewDirectory(full, DirectoryPart(full));
  Record(dir, flags, false);
}
