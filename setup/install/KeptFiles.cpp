#include "KeptFiles.h"

#include <windows.h>

#include "InstallRun.h"
#include "PathUtil.h"
#include "SetupContext.h"
#include "SetupErrors.h"
#include "WinFiles.h"

namespace {

bool IsKept(const std::string& path) {
  for (const TKeptFile& kept : InstallRun.KeptFiles)
    if (lstrcmpiA(kept.Path.c_str(), path.c_str()) == 0) return true;
  return false;
}

// Makes dir and the parents it lacks.
void MakeDirectoryChain(const std::string& dir) {
  if (dir.empty() || IsExistingDir(dir)) return;
  const std::string parent = DropSlashUnlessRoot(DirectoryPart(DropSlash(dir)));
  if (parent != dir) MakeDirectoryChain(parent);
  CreateDirectoryA(dir.c_str(), nullptr);
}

void Restore(const TKeptFile& kept) {
  if (kept.Copy.empty()) {
    MakeDirectoryChain(kept.Path);
  } else {
    const int32_t attributes = QuietAttributes(kept.Path);
    if (attributes != -1 && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetFileAttributesA(kept.Path.c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileA(kept.Path.c_str());
    }
    MakeDirectoryChain(DropSlashUnlessRoot(DirectoryPart(kept.Path)));
    if (!MoveFileA(kept.Copy.c_str(), kept.Path.c_str())) return;
  }
  SetFileAttributesA(kept.Path.c_str(), kept.Attributes);
}

}  // namespace

bool KeepFileCopy(const std::string& file) {
  const std::string path = FullPath(file);
  const int32_t attributes = QuietAttributes(path);
  if (g_setup.Dirs.TempDir.empty() || attributes == -1 || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      IsKept(path))
    return false;
  std::string copy;
  try {
    copy = MakeUniqueTempName(g_setup.Dirs.TempDir, ".bak");
  } catch (const Exception&) {
    return false;
  }
  if (!CopyFileA(path.c_str(), copy.c_str(), TRUE)) return false;
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  InstallRun.KeptFiles.push_back({path, copy, uint32_t(attributes)});
  return true;
}

void DropLastKept() {
  DeleteFileA(InstallRun.KeptFiles.back().Copy.c_str());
  InstallRun.KeptFiles.pop_back();
}

bool RemoveKeptDirectory(const std::string& dir) {
  const int32_t attributes = QuietAttributes(dir);
  if (!RemoveDirectoryA(dir.c_str())) return false;
  InstallRun.KeptFiles.push_back({FullPath(dir), "", uint32_t(attributes)});
  return true;
}

void RestoreKeptFiles() {
  for (auto kept = InstallRun.KeptFiles.rbegin(); kept != InstallRun.KeptFiles.rend(); ++kept)
    Restore(*kept);
  DropKeptFiles();
}

void DropKeptFiles() {
  for (const TKeptFile& kept : InstallRun.KeptFiles)
    if (!kept.Copy.empty()) DeleteFileA(kept.Copy.c_str());
  InstallRun.KeptFiles.clear();
}
