#include "KeptFiles.h"

#include <windows.h>

#include "Handles.h"
#include "InstallRun.h"
#include "JournalWriter.h"
#include "PathUtil.h"
#include "RestartReplace.h"
#include "SetupContext.h"
#include "SetupErrors.h"
#include "WinFiles.h"
#include "WriteAhead.h"

bool IsKept(const std::string& path) {
  const std::string full = FullPath(path);
  for (const TKeptFile& kept : InstallRun.KeptFiles)
    if (lstrcmpiA(kept.Path.c_str(), full.c_str()) == 0) return true;
  return false;
}

namespace {

// Makes dir and the parents it lacks.
void MakeDirectoryChain(const std::string& dir) {
  if (dir.empty() || IsExistingDir(dir)) return;
  const std::string parent = DropSlashUnlessRoot(DirectoryPart(DropSlash(dir)));
  if (parent != dir) MakeDirectoryChain(parent);
  CreateDirectoryA(dir.c_str(), nullptr);
}

// The file's place is in use: the copy, with the file's attributes, waits
// beside it (the temporary directory goes at the end of setup) to be put back
// at the next restart.
void RestoreAtRestart(const TKeptFile& kept) {
  try {
    const std::string waiting =
        MakeUniqueTempName(DropSlashUnlessRoot(DirectoryPart(kept.Path)), ".bak");
    if (!MoveFileA(kept.Copy.c_str(), waiting.c_str())) return;
    SetFileAttributesA(waiting.c_str(), kept.Attributes);
    RestartReplace(waiting, kept.Path);
    g_setup.Results.RestartFound = true;
    InstallRun.RestoredAtRestart.push_back(kept.Path);
  } catch (const Exception&) {
  }
}

}  // namespace

void PutBack(const TKeptFile& kept) {
  if (kept.Copy.empty()) {
    MakeDirectoryChain(kept.Path);
  } else {
    const int32_t attributes = QuietAttributes(kept.Path);
    if (attributes != -1 && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetFileAttributesA(kept.Path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileA(kept.Path.c_str())) {
        SetFileAttributesA(kept.Path.c_str(), DWORD(attributes));
        RestoreAtRestart(kept);
        return;
      }
    }
    MakeDirectoryChain(DropSlashUnlessRoot(DirectoryPart(kept.Path)));
    if (!MoveFileA(kept.Copy.c_str(), kept.Path.c_str())) return;
  }
  SetFileAttributesA(kept.Path.c_str(), kept.Attributes);
}

namespace {

// The copy takes the file's three times, so that moving it back restores them.
void CopyTimes(const std::string& from, const std::string& to) {
  try {
    TFileHandle source(CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    TFileHandle target(
        CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME created, accessed, written;
    if (GetFileTime(source.Get(), &created, &accessed, &written))
      SetFileTime(target.Get(), &created, &accessed, &written);
  } catch (const Exception&) {
  }
}

bool Keep(const std::string& file, TJournalKind kind) {
  const std::string path = FullPath(file);
  const int32_t attributes = QuietAttributes(path);
  const std::string folder =
      InstallRun.Journal ? InstallRun.Journal->CopiesFolder() : g_setup.Dirs.TempDir;
  if (folder.empty() || attributes == -1 || (attributes & FILE_ATTRIBUTE_DIRECTORY) || IsKept(path))
    return false;
  std::string copy;
  try {
    copy = MakeUniqueTempName(folder, ".bak");
  } catch (const Exception&) {
    return false;
  }
  if (!CopyFileA(path.c_str(), copy.c_str(), TRUE)) return false;
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  CopyTimes(path, copy);
  if (InstallRun.Journal) InstallRun.Journal->Append(kind, uint32_t(attributes), {path, copy});
  InstallRun.KeptFiles.push_back({path, copy, uint32_t(attributes)});
  return true;
}

}  // namespace

bool KeepFileCopy(const std::string& file) { return Keep(file, jkFileReplaced); }

bool KeepDeletedFile(const std::string& file) { return Keep(file, jkFileDeleted); }

void DropLastKept() {
  DeleteFileA(InstallRun.KeptFiles.back().Copy.c_str());
  InstallRun.KeptFiles.pop_back();
}

bool RemoveKeptDirectory(const std::string& dir) {
  const int32_t attributes = QuietAttributes(dir);
  AheadOfDirectoryRemoved(InstallRun.Journal, dir);
  if (!RemoveDirectoryA(dir.c_str())) return false;
  InstallRun.KeptFiles.push_back({FullPath(dir), "", uint32_t(attributes)});
  return true;
}

void RestoreKeptFiles() {
  for (auto kept = InstallRun.KeptFiles.rbegin(); kept != InstallRun.KeptFiles.rend(); ++kept)
    PutBack(*kept);
  DropKeptFiles();
}

void DropKeptFiles() {
  for (const TKeptFile& kept : InstallRun.KeptFiles)
    if (!kept.Copy.empty()) DeleteFileA(kept.Copy.c_str());
  InstallRun.KeptFiles.clear();
}
