/*
 * Keep copies the file to a unique name in the journal's copies folder, gives the copy plain
 * attributes and the original's times, and then writes the journal entry with the original
 * attributes. This keeps the order of copy first, entry second. KeptFiles, compared
 * case-insensitively, allows one copy per path per run. The first copy therefore holds the state
 * from before the run, and later overwrites of the same path keep nothing.
 */
#include "KeptFiles.h"

#include <windows.h>

#include "Handles.h"
#include "JournalWriter.h"
#include "PathUtil.h"
#include "SetupErrors.h"
#include "SysErrors.h"
#include "WinFiles.h"
#include "WriteAhead.h"

namespace {

bool IsKept(const TInstallRun& run, const std::string& path) {
  for (const TKeptFile& kept : run.KeptFiles)
    if (lstrcmpiA(kept.Path.c_str(), path.c_str()) == 0) return true;
  return false;
}

// The copy takes the file's three times, so that moving it back restores them.
void CopyTimes(const std::string& from, const std::string& to) {
  try {
    TFileHandle source(CreateFileA(from.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr));
    TFileHandle target(
        CreateFileA(to.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME created, accessed, written;
    // Times are copied only when they can be read. Any failure here is swallowed, because the copy
    // itself already exists.
    if (GetFileTime(source.Get(), &created, &accessed, &written))
      SetFileTime(target.Get(), &created, &accessed, &written);
  } catch (const Exception&) {
  }
}

bool Keep(TInstallRun& run, const std::string& file, TJournalKind kind, bool staged) {
  const std::string path = FullPath(file);
  const int32_t attributes = QuietAttributes(path);
  // Returns false without a journal, for a missing path (QuietAttributes -1), for a directory, and
  // for a path already kept.
  if (!run.Journal || attributes == -1 || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      IsKept(run, path))
    return false;
  // No change without its copy: a file that cannot be kept is not changed.
  const std::string copy = MakeUniqueTempName(run.Journal->CopiesFolder(), KeptCopyExt);
  // With TRUE the copy fails rather than overwrite, so a name clash raises instead of replacing
  // another copy.
  if (!CopyFileA(path.c_str(), copy.c_str(), TRUE)) throw InOutErrorOf(GetLastError());
  // Plain attributes let the copy be moved or deleted later, since the original attributes travel
  // in the journal entry.
  SetFileAttributesA(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  CopyTimes(path, copy);
  if (staged)
    run.Journal->Stage(kind, uint32_t(attributes), {path, copy});
  else
    run.Journal->Append(kind, uint32_t(attributes), {path, copy});
  run.KeptFiles.push_back({path, copy});
  return true;
}

}  // namespace

bool KeepFileCopy(TInstallRun& run, const std::string& file) {
  return Keep(run, file, jkFileReplaced, false);
}

bool KeepFileCopyStaged(TInstallRun& run, const std::string& file) {
  return Keep(run, file, jkFileReplaced, true);
}

bool KeepDeletedFile(TInstallRun& run, const std::string& file) {
  return Keep(run, file, jkFileDeleted, false);
}

// Precondition: KeptFiles is not empty and its last entry is the copy the caller just made.
void DropLastKept(TInstallRun& run) {
  DeleteFileA(run.KeptFiles.back().Copy.c_str());
  run.KeptFiles.pop_back();
}

bool RemoveKeptDirectory(TInstallRun& run, const std::string& dir) {
  // The journal hears of the removal first, so that a rollback can make the directory again.
  AheadOfDirectoryRemoved(run.Journal, dir);
  return RemoveDirectoryA(dir.c_str()) != FALSE;
}
