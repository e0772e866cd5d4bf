/*
 * Thin wrappers over the ANSI file, environment, shell folder and command line calls of this
 * process. System calls that fill a caller's buffer go through ReadGrowing, so paths and values of
 * any length come back whole. The attribute queries share QuietAttributes, which keeps drive
 * errors silent. TempBaseDirectory, CanCreateFileIn and MakeUniqueTempName together give setup a
 * writable folder and names in it that are still free.
 */
#include "WinFiles.h"

#include <windows.h>
#include <shlobj.h>

#include <vector>

#include "CmdLine.h"
#include "Handles.h"
#include "PathUtil.h"
#include "SetupErrors.h"
#include "UniqueName.h"

namespace {

// Runs fill, a system call that writes into a buffer and returns the length
// written, or the size it needs when the buffer is too small, or 0 on
// failure; grows the buffer from start until the text fits.
template <class Fill>
bool ReadGrowing(size_t start, std::string& out, Fill fill) {
  // The written length excludes the terminating NUL while a too-small result counts it, so n <
  // size means the text fit. For example, with 260 bytes and a need of 300, fill returns 300, the
  // buffer grows to 300, and the second call returns 299.
  std::vector<char> buf(start);
  for (;;) {
    DWORD n = fill(buf.data(), static_cast<DWORD>(buf.size()));
    if (n == 0) {
      out.clear();
      return false;
    }
    if (n < buf.size()) {
      out.assign(buf.data(), n);
      return true;
    }
    buf.resize(n);
  }
}

}  // namespace

std::string FullPath(const std::string& path) {
  std::string full;
  bool ok = ReadGrowing(MAX_PATH, full, [&](char* buf, DWORD size) {
    return GetFullPathNameA(path.c_str(), size, buf, nullptr);
  });
  return ok ? full : path;
}

int32_t QuietAttributes(const std::string& path) {
  // SEM_FAILCRITICALERRORS keeps the system from asking for a disk. The old mode is put back so
  // that the rest of the process keeps its own setting.
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS);
  DWORD attributes = GetFileAttributesA(DropSlashUnlessRoot(path).c_str());
  SetErrorMode(oldMode);
  return attributes == INVALID_FILE_ATTRIBUTES ? -1 : static_cast<int32_t>(attributes);
}

bool IsExistingDir(const std::string& path) {
  int32_t attributes = QuietAttributes(path);
  return attributes >= 0 && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsExistingPath(const std::string& path) { return QuietAttributes(path) >= 0; }

bool IsReparsePoint(const std::string& path) {
  const int32_t attributes = QuietAttributes(path);
  return attributes >= 0 && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::string ShortPathOf(const std::string& path) {
  std::string shortPath;
  bool ok = ReadGrowing(MAX_PATH, shortPath, [&](char* buf, DWORD size) {
    return GetShortPathNameA(path.c_str(), buf, size);
  });
  return ok ? shortPath : path;
}

bool CanCreateFileIn(const std::string& dir) {
  try {
    // MakeUniqueTempName raises when no free name is left; the catch turns that into false.
    std::string probe = MakeUniqueTempName(dir, ".tmp");
    // CREATE_NEW fails on any existing file, so the probe never overwrites one.
    HANDLE h = CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool closed = CloseHandle(h) != FALSE;
    // The delete is tried even when the close failed; true only when both succeeded.
    return DeleteFileA(probe.c_str()) != FALSE && closed;
  } catch (const Exception&) {
    return false;
  }
}

std::string EnvValue(const std::string& name) {
  std::string value;
  // The result is ignored: on failure ReadGrowing has already cleared value, so an undefined
  // variable gives "".
  ReadGrowing(255, value, [&](char* buf, DWORD size) {
    return GetEnvironmentVariableA(name.c_str(), buf, size);
  });
  return value;
}

std::string WindowsDirectory() {
  char buf[MAX_PATH];
  UINT n = GetWindowsDirectoryA(buf, MAX_PATH);
  // A result of MAX_PATH or more is the size the path would need, so the path is too long for buf
  // and empty is returned.
  return n > 0 && n < MAX_PATH ? std::string(buf, n) : std::string();
}

std::string SystemDirectory() {
  char buf[MAX_PATH];
  UINT n = GetSystemDirectoryA(buf, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(buf, n) : std::string();
}

std::string TempBaseDirectory() {
  std::string dir = EnvValue("TMP");
  // A variable that is set but names no existing directory is passed over like an unset one.
  if (dir.empty() || !IsExistingDir(dir)) dir = EnvValue("TEMP");
  if (dir.empty() || !IsExistingDir(dir)) dir = WindowsDirectory();
  return AppendSlash(FullPath(dir));
}

std::string ShellFolderPath(const TSystemVersion& system, int csidl) {
  if (!system.IsNewShell) return std::string();
  LPITEMIDLIST list = nullptr;
  if (SHGetSpecialFolderLocation(nullptr, csidl, &list) != S_OK || list == nullptr)
    return std::string();
  char buf[MAX_PATH];
  bool found = SHGetPathFromIDListA(list, buf) != FALSE;
  TComPtr<IMalloc> shellMalloc;
  // The item list comes from the shell's allocator and is freed through it, whether or not a path
  // was found.
  if (SHGetMalloc(&shellMalloc.Ptr) == S_OK) shellMalloc.Ptr->Free(list);
  return found ? std::string(buf) : std::string();
}

std::string MakeUniqueTempName(const std::string& dir, const std::string& ext) {
  return MakeUniqueTempNameWith(dir, ext, RandomBelow(TempNameRange), IsExistingPath);
}

size_t CountParams() { return CountParamsOf(GetCommandLineA()); }

std::string GetParam(size_t n) {
  if (n > 0) return GetParamOf(GetCommandLineA(), n);
  char buf[MAX_PATH + 1];
  // Parameter 0 comes from the module's file name rather than the command line; the length is
  // clipped to MAX_PATH when the name was truncated.
  DWORD len = GetModuleFileNameA(nullptr, buf, MAX_PATH);
  return std::string(buf, len > MAX_PATH ? MAX_PATH : len);
}
