/*
 * Removes files and directory trees that match a path, recursing into subdirectories while a
 * watcher may keep single files and a remover may take over the removal of directories. Also
 * starts programs, optionally waiting for them to end while still serving the caller's messages.
 */
#include "RunAndRemove.h"

#include <windows.h>

#include <vector>

#include "Handles.h"
#include "PathUtil.h"
#include "WinFiles.h"

bool RemoveFilesAndDirs(const std::string& path, bool isDirectory, bool deleteFiles, bool recurse,
                        TSimpleStringList* removed, const TDirectoryRemover& remover,
                        const TFileWatcher& watcher) {
  bool result = true;
  // A junction or link is never entered: what it points to is not ours.
  if (isDirectory && IsReparsePoint(path)) deleteFiles = false;
  if (deleteFiles) {
    // For a directory the search covers everything inside it; otherwise path is itself the
    // pattern, and each match is joined to its directory part: C:\App\*.tmp finds a.tmp and
    // deletes C:\App\a.tmp.
    std::string base = isDirectory ? AppendSlash(path) : DirectoryPart(path);
    std::string pattern = isDirectory ? base + "*" : path;
    WIN32_FIND_DATAA found;
    TFindHandle search(FindFirstFileA(pattern.c_str(), &found));
    if (search.Valid()) {
      do {
        std::string name = found.cFileName;
        std::string full = base + name;
        const DWORD attributes = found.dwFileAttributes;
        // Only files are shown to the watcher; a kept file is skipped before its attributes are
        // touched.
        if (watcher && !(attributes & FILE_ATTRIBUTE_DIRECTORY) && !watcher(full)) continue;
        // Attributes set through a link would change what it points to.
        if ((attributes & FILE_ATTRIBUTE_READONLY) && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
          SetFileAttributesA(full.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
        // "." and ".." are skipped so that recursion never climbs upward; a subdirectory that
        // stays makes the result false, but the loop goes on.
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
          DeleteFileA(full.c_str());
        else if (recurse && name != "." && name != ".." &&
                 !RemoveFilesAndDirs(full, true, true, true, removed, remover, watcher))
          result = false;
      } while (FindNextFileA(search.Get(), &found));
    }
  }
  if (isDirectory) {
    // With RemoveDirectoryA, a directory that still holds entries stays, and the result becomes
    // false.
    bool gone = remover ? remover(path, removed) : RemoveDirectoryA(path.c_str()) != FALSE;
    if (!gone) result = false;
  }
  return result;
}

namespace {
std::string Unquoted(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}
}  // namespace

bool StartProgram(const std::string& program, const std::string& parameters,
                  const std::string& workingDir, bool wait, const std::function<void()>& server,
                  unsigned long& errorCode) {
  const std::string quoted = QuoteIfSpaced(program);
  // A program path with blanks is quoted so that it stays one token; the parameters follow after
  // one blank, even when empty.
  std::string commandLine = quoted + " " + parameters;
  // The program's own directory, from its path without blanks and quotes
  // around it: those would make a directory that does not exist.
  std::string dir =
      workingDir.empty() ? DropSlashUnlessRoot(DirectoryPart(Unquoted(quoted))) : workingDir;
  // CreateProcessA may write into the command line, so it gets a writable, zero-terminated copy.
  std::vector<char> cmd(commandLine.begin(), commandLine.end());
  cmd.push_back('\0');
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  if (!CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &startup, &process)) {
    errorCode = GetLastError();
    return false;
  }
  TKernelHandle thread(process.hThread), started(process.hProcess);
  if (wait) {
    // Waits again only while the wake-up came from queued input (WAIT_OBJECT_0 + 1), which server
    // then handles; the process's end, or any other result, stops the wait.
    do {
      if (server) server();
    } while (MsgWaitForMultipleObjects(1, &process.hProcess, FALSE, INFINITE, QS_ALLINPUT) ==
             WAIT_OBJECT_0 + 1);
  }
  return true;
}
