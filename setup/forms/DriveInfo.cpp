/*
 * Wraps the Windows calls that the drive and directory lists need: drive letters and kinds, labels
 * and share names, volume case flags, free space, the current directory and subdirectory listings.
 * Every call that may touch a drive with no disk runs inside a TQuietErrors, so it fails with a
 * result instead of a system box asking for a disk. Failures come back as empty strings, empty
 * lists or false. ChangeCurrentDirectory is the only one that throws.
 */
#include "DriveInfo.h"

#include <windows.h>
#include <winnetwk.h>

#include <algorithm>

#include "DirListPaths.h"
#include "Handles.h"
#include "SysErrors.h"

namespace {

// "c" gives "c:\".
std::string RootOf(char letter) { return std::string(1, letter) + ":\\"; }

// Switches the system's critical-error boxes off while it lives.
class TQuietErrors {
 public:
  // SetErrorMode replaces the whole mode and returns the old one. The destructor puts that back,
  // so nested instances restore each level in turn.
  TQuietErrors() : FOld(SetErrorMode(SEM_FAILCRITICALERRORS)) {}
  TQuietErrors(const TQuietErrors&) = delete;
  TQuietErrors& operator=(const TQuietErrors&) = delete;
  ~TQuietErrors() { SetErrorMode(FOld); }

 private:
  UINT FOld;
};

}  // namespace

std::vector<char> LogicalDriveLetters() {
  std::vector<char> letters;
  DWORD mask = GetLogicalDrives();
  // Bit 0 of the mask is A and bit 25 is Z.
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) letters.push_back(char('A' + i));
  return letters;
}

TDriveKind DriveKindOf(char letter) {
  switch (GetDriveTypeA(RootOf(UpperChar(letter)).c_str())) {
    case DRIVE_REMOVABLE: return dkRemovable;
    case DRIVE_REMOTE: return dkRemote;
    case DRIVE_CDROM: return dkCdRom;
    case DRIVE_RAMDISK: return dkRamDisk;
    // Unknown types and roots that do not exist fall back to fixed.
    default: return dkFixed;
  }
}

std::string VolumeLabel(char letter) {
  char label[MAX_PATH + 1] = "";
  TQuietErrors quiet;
  // With no disk in a removable drive this fails quietly, and the label comes back empty.
  if (!GetVolumeInformationA(RootOf(letter).c_str(), label, sizeof label, nullptr, nullptr, nullptr,
                             nullptr, 0))
    return std::string();
  return CasedLike(letter, label);
}

std::string NetworkShareName(char letter) {
  char remote[MAX_PATH + 1] = "";
  // For the ANSI call the size counts characters, which equal bytes here.
  DWORD size = sizeof remote;
  std::string local = std::string(1, UpperChar(letter)) + ":";
  // Any failure, including a drive that is not a network drive, falls back to the volume label.
  if (WNetGetConnectionA(local.c_str(), remote, &size) != NO_ERROR) return VolumeLabel(letter);
  return CasedLike(letter, remote);
}

bool ReadVolumeCase(const std::string& root, TVolumeCase& out) {
  DWORD flags = 0;
  TQuietErrors quiet;
  if (!GetVolumeInformationA(root.c_str(), nullptr, 0, nullptr, nullptr, &flags, nullptr, 0))
    return false;
  // A case-sensitive volume counts as preserving case even when it lacks the preserve flag.
  out.PreserveCase = (flags & (FS_CASE_SENSITIVE | FS_CASE_IS_PRESERVED)) != 0;
  out.CaseSensitive = (flags & FS_CASE_SENSITIVE) != 0;
  return true;
}

std::string CurrentDirectory() {
  char dir[MAX_PATH + 1] = "";
  DWORD n = GetCurrentDirectoryA(sizeof dir, dir);
  // The call returns 0 on failure, or the size it needs when the buffer is too small. In both
  // cases the result is empty; otherwise n is the length without the terminating null.
  return n > 0 && n < sizeof dir ? std::string(dir, n) : std::string();
}

bool TryChangeCurrentDirectory(const std::string& dir) {
  TQuietErrors quiet;
  return SetCurrentDirectoryA(dir.c_str()) != 0;
}

void ChangeCurrentDirectory(const std::string& dir) {
  // The system error code is turned into setup's input/output error.
  if (!TryChangeCurrentDirectory(dir)) throw InOutErrorOf(GetLastError());
}

bool IsExistingFile(const std::string& path) {
  TQuietErrors quiet;
  DWORD a = GetFileAttributesA(path.c_str());
  // A missing path and a directory both give false.
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::vector<std::string> ReadSubdirs(const std::string& dir) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  TQuietErrors quiet;
  // JoinPath adds no second backslash after a root, so "C:\" gives "C:\*.*".
  TFindHandle search(FindFirstFileA(JoinPath(dir, "*.*").c_str(), &found));
  if (!search.Valid()) return names;
  const DWORD hidden = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  do {
    std::string name = found.cFileName;
    // Hidden or system directories and the "." and ".." entries are left out.
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !(found.dwFileAttributes & hidden) &&
        name != "." && name != "..")
      names.push_back(name);
  } while (FindNextFileA(search.Get(), &found));
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
  });
  return names;
}

bool FreeDiskSpace(char letter, uint64_t& freeBytes) {
  std::string root = RootOf(letter);
  TQuietErrors quiet;
  // The Ex call counts beyond 4 GB; the first Windows 95 lacks it.
  using TGetDiskFreeSpaceEx =
      BOOL(WINAPI*)(LPCSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);
  // The function is looked up at run time so that the program still loads when kernel32 lacks it;
  // in that case ex is null and the older call is used.
  auto ex = reinterpret_cast<TGetDiskFreeSpaceEx>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetDiskFreeSpaceExA")));
  if (ex) {
    ULARGE_INTEGER available, total, free;
    // When the Ex call exists but fails, the result is false without trying the older call.
    if (!ex(root.c_str(), &available, &total, &free)) return false;
    // This counts the bytes free to the calling user, which can be fewer than the volume's free
    // bytes.
    freeBytes = available.QuadPart;
    return true;
  }
  DWORD sectorsPerCluster, bytesPerSector, freeClusters, clusters;
  if (!GetDiskFreeSpaceA(root.c_str(), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &clusters))
    return false;
  // Widening the first factor makes the whole product 64-bit: 512 * 64 * 200000 = 6,553,600,000
  // would overflow 32 bits.
  freeBytes = uint64_t(bytesPerSector) * sectorsPerCluster * freeClusters;
  return true;
}
