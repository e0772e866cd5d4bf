/*
 * Directories are made top-down by recursing on the parent before the child. Each directory is
 * announced to the journal before CreateDirectoryA and then recorded for the uninstaller according
 * to its flags. An existing directory is recorded only with mdAlwaysUninstall, and then marked as
 * one that existed. The directory step runs this for InstallDir and then for each DirItem after
 * expanding its constants.
 */
#include "MakeDirectory.h"

#include <windows.h>
#include <shlobj.h>

#include "Directories.h"
#include "Format.h"
#include "PathUtil.h"
#include "WinFiles.h"
#include "WriteAhead.h"

namespace {

std::string FullPathOf(const std::string& path) {
  char buffer[MAX_PATH];
  DWORD n = GetFullPathNameA(path.c_str(), MAX_PATH, buffer, nullptr);
  // A return of MAX_PATH or more is the size the name needs, so the path is kept as given in that
  // case and when the call fails.
  return n > 0 && n < MAX_PATH ? std::string(buffer, n) : path;
}

void NotifyShellOfNewDirectory(const std::string& dir, const std::string& parent) {
  SHChangeNotify(SHCNE_MKDIR, SHCNF_PATHA, dir.c_str(), nullptr);
  SHChangeNotify(SHCNE_UPDATEDIR, SHCNF_PATHA | SHCNF_FLUSH, DropSlashUnlessRoot(parent).c_str(),
                 nullptr);
}

// A directory that existed before the run is the user's: a rollback leaves
// it, and so does the uninstaller unless the setup data claims it.
void Record(TSetupContext& setup, TInstallRun& run, const std::string& dir, int flags,
            bool existed) {
  // mdDeleteAfterInstall wins over mdNoUninstall. With mdClaimExisting, an existing directory gets
  // dfUninstallOnly but not dfExisted.
  if (flags & mdDeleteAfterInstall)
    setup.Results.DeleteAfterSetupDirs.push_back(dir);
  else if (!(flags & mdNoUninstall))
    run.UndoLog->AddRecord(rkRemoveDirectory, {dir},
                           dfRemoveSelf | ((flags & mdNotifyShell) ? dfNotifyShell : 0) |
                               (existed ? dfUninstallOnly : 0) |
                               (existed && !(flags & mdClaimExisting) ? dfExisted : 0));
}

int DirectoryFlags(uint8_t options) {
  return ((options & doKeepAtUninstall) ? mdNoUninstall : 0) |
         ((options & doDeleteAfterSetup) ? mdDeleteAfterInstall : 0) |
         ((options & doClaimIfExisting) ? mdAlwaysUninstall | mdClaimExisting : 0);
}

}  // namespace

void MakeDirectory(TSetupContext& setup, TInstallRun& run, const std::string& path, int flags) {
  const std::string dir = DropSlash(path);
  const std::string parent = DirectoryPart(dir);
  // Stops at an empty path, a drive such as "C:", and a root whose parent is itself.
  if (dir.empty() || dir.back() == ':' || dir == parent) return;
  if (IsExistingDir(dir)) {
    if (flags & mdAlwaysUninstall) Record(setup, run, dir, flags, true);
    return;
  }
  // Parents lose mdAlwaysUninstall and mdClaimExisting. An existing parent is therefore never
  // recorded, and a parent made here is recorded like the child.
  MakeDirectory(setup, run, parent, flags & ~(mdAlwaysUninstall | mdClaimExisting));
  const std::string full = FullPathOf(dir);
  AheadOfDirectoryCreated(run.Journal, full);
  if (!CreateDirectoryA(full.c_str(), nullptr))
    throw Exception(Format("Setup konnte das Verzeichnis %s nicht erstellen.", {dir}));
  if (flags & mdNotifyShell) NotifyShellOfNewDirectory(full, DirectoryPart(full));
  Record(setup, run, dir, flags, false);
}

void CreateDirectories(TSetupContext& setup, TInstallRun& run) {
  // Flags 0 mean InstallDir is recorded only when this run made it.
  MakeDirectory(setup, run, setup.Dirs.InstallDir, 0);
  for (const DirItem& item : setup.Data.DirItems)
    MakeDirectory(setup, run, ExpandConstants(item.DirPath, setup.Dirs),
                  DirectoryFlags(item.Options));
}
