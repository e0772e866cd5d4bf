#include "KeptFiles.h"

#include <windows.h>

#include "Handles.h"
#include "JournalWriter.h"
#include "PathUtil.h"
#include "RestartReplace.h"
#include "SetupErrors.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WriteAhead.h"

bool IsKept(const TInstallRun& run, const std::string& path) {
  const std::string full = FullPath(path);
  for (const TKeptFile& kept : run.KeptFiles)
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
void RestoreAtRestart(TSetupContext& setup, TInstallRun& run, const TKeptFile& kept) {
  try {
    const std::string waiting =
        MakeUniqueTempName(DropSlashUnlessRoot(DirectoryPart(kept.Path)), ".bak");
    if (!MoveFileA(kept.Copy.c_str(), waiting.c_str())) return;
    SetFileAttributesA(waiting.c_str(), kept.Attributes);
    RestartReplace(setup.System.Version, waiting, kept.Path);
    setup.Results.RestartFound = true;
    run.RestoredAtRestart.push_back(kept.Path);
  } catch (const Exception&) {
  }
}

}  // namespace

void PutBack(TSetupContext& setup, TInstallRun& run, const TKeptFile& kept) {
  if (kept.Copy.empty()) {
    MakeDirectoryChain(kept.Path);
  } else {
    const int32_t attributes = QuietAttributes(kept.Path);
    if (attributes != -1 && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      SetFileAttributesA(kept.Path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (!DeleteFileA(kept.Path.c_str())) {
        SetFileAttributesA(kept.Path.c_str(), DWORD(attributes));
        RestoreAtRestart(setup, run, kept);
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

bool Keep(const TSetupContext& setup, TInstallRun& run, const std::string& file, TJournalKind kind,
          bool staged) {
  const std::string path = FullPath(file);
  const int32_t attributes = QuietAttributes(path);
  const std::string folder = run.Journal ? run.Journal->CopiesFolder() : setup.Dirs.TempDir;
  if (folder.empty() || attributes == -1 || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      IsKept(run, path))
    return false;
  // No change without its copy: a file that cannot be kept is not changed.
  const std::string copy = MakeUniqueTempName(folder, KeptCopyExt);
  if (!CopyFileA(path.c_str(), copy.c_str(), TRUE)) throw InOutErrorOf(GetLastError());
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  CopyTimes(path, copy);
  if (run.Journal && staged)
    run.Journal->Stage(kind, uint32_t(attributes), {path, copy});
  else if (run.Journal)
    run.Journal->Append(kind, uint32_t(attributes), {path, copy});
  run.KeptFiles.push_back({path, copy, uint32_t(attributes)});
  return true;
}

}  // namespace

bool KeepFileCopy(const TSetupContext& setup, TInstallRun& run, const std::string& file) {
  return Keep(setup, run, file, jkFileReplaced, false);
}

bool KeepFileCopyStaged(const TSetupContext& setup, TInstallRun& run, const std::string& file) {
  return Keep(setup, run, file, jkFileReplaced, true);
}

bool KeepDeletedFile(const TSetupContext& setup, TInstallRun& run, const std::string& file) {
  return Keep(setup, run, file, jkFileDeleted, false);
}

void DropLastKept(TInstallRun& run) {
  DeleteFileA(run.KeptFiles.back().Copy.c_str());
  run.KeptFiles.pop_back();
}

bool RemoveKeptDirectory(TInstallRun& run, const std::string& dir) {
  const int32_t attributes = QuietAttributes(dir);
  AheadOfDirectoryRemoved(run.Journal, dir);
  if (!RemoveDirectoryA(dir.c_str())) return false;
  run.KeptFiles.push_back({FullPath(dir), "", uint32_t(attributes)});
  return true;
}

void RestoreKeptFiles(TSetupContext& setup, TInstallRun& run) {
  for (auto kept = run.KeptFiles.rbegin(); kept != run.KeptFiles.rend(); ++kept)
    PutBack(setup, run, *kept);
  DropKeptFiles(run);
}

void DropKeptFiles(TInstallRun& run) {
  for (const TKeptFile& kept : run.KeptFiles)
    if (!kept.Copy.empty()) DeleteFileA(kept.Copy.c_str());
  run.KeptFiles.clear();
}
