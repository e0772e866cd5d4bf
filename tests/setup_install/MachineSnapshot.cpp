/*
 * Turns what an installation may change into sorted text, so that a test can compare the machine
 * before and after it. DumpRegistryTree and DumpFileTree each walk their tree recursively. Each
 * sorts what Windows enumerates before writing it, so the same machine state gives the same text
 * whatever the enumeration order. Registry data is written as uppercase hex. Files are summarised
 * by size, attributes, write time and a 32-bit content hash, except INI files, whose full text is
 * written. A missing key or folder gives empty text, or no paths, rather than an error.
 */
#include "MachineSnapshot.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Writes two uppercase digits per byte, high half first, so the byte 0xA5 gives "A5" and a value's
// bytes "x\0" give "7800".
std::string Hex(const BYTE* data, DWORD size) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (DWORD i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

// Reads the whole file in binary mode, so line ends are kept as stored; a file that cannot be
// opened gives empty text.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// FNV-1a: enough to tell contents apart in a comparison.
std::string ContentHash(const std::string& bytes) {
  uint32_t hash = 2166136261u;
  for (unsigned char c : bytes) hash = (hash ^ c) * 16777619u;
  // The hash's four bytes are hexed in their order in memory, giving eight characters; only
  // equality between two snapshots matters.
  return Hex(reinterpret_cast<const BYTE*>(&hash), sizeof hash);
}

std::string WriteTime(const FILETIME& time) {
  // Joins the two 32-bit halves into one 64-bit count, written in decimal.
  return std::to_string((uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

bool EndsWithIni(const std::string& name) {
  // Compared without regard to case, so "WIN.INI" counts; a name that is only ".ini" does not,
  // because the length must exceed four.
  return name.size() > 4 && lstrcmpiA(name.substr(name.size() - 4).c_str(), ".ini") == 0;
}

}  // namespace

std::string DumpRegistryTree(HKEY root, const std::string& path) {
  HKEY key;
  // A key that cannot be opened for reading counts as missing and gives empty text, including
  // every subkey below it.
  if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
  std::vector<std::string> lines, subkeys;
  for (DWORD i = 0;; ++i) {
    char name[1024];
    BYTE data[4096];
    DWORD nameLen = sizeof name, size = sizeof data, type = 0;
    // Enumeration stops at the first index that does not return success, which includes the end of
    // the values.
    if (RegEnumValueA(key, i, name, &nameLen, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    // Each value becomes one indented line of quoted name, numeric type and hex data.
    lines.push_back("  \"" + std::string(name, nameLen) + "\" " + std::to_string(type) + " " +
                    Hex(data, size));
  }
  for (DWORD i = 0;; ++i) {
    char name[1024];
    DWORD nameLen = sizeof name;
    if (RegEnumKeyExA(key, i, name, &nameLen, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
      break;
    subkeys.push_back(std::string(name, nameLen));
  }
  // The key is closed before the recursion below, so only one handle is open at a time.
  RegCloseKey(key);
  std::sort(lines.begin(), lines.end());
  std::sort(subkeys.begin(), subkeys.end());
  std::string out = "[" + path + "]\n";
  for (const std::string& line : lines) out += line + "\n";
  // Subkeys come after the values, in sorted order, each with its own "[full path]" header.
  for (const std::string& sub : subkeys) out += DumpRegistryTree(root, path + "\\" + sub);
  return out;
}

std::string DumpFileTree(const std::string& dir) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return "";
  std::vector<std::string> entries;
  do {
    std::string name = found.cFileName;
    // The "." and ".." entries are skipped; otherwise the walk would recurse into the same folder
    // and its parent.
    if (name == "." || name == "..") continue;
    std::string full = dir + "\\" + name;
    // A directory's entry is its name with a trailing backslash, followed by its whole dump, so
    // the sort keeps it together with its contents.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      entries.push_back(name + "\\\n" + DumpFileTree(full));
    else if (EndsWithIni(name))
      entries.push_back(name + " " + std::to_string(found.dwFileAttributes) + "\n" + FileText(full) + "\n");
    else
      entries.push_back(name + " " + std::to_string(found.nFileSizeLow) + " " +
                        std::to_string(found.dwFileAttributes) + " " + WriteTime(found.ftLastWriteTime) + " " +
                        ContentHash(FileText(full)) + "\n");
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // Whole entries are sorted as strings; because each starts with its name, the order follows the
  // names.
  std::sort(entries.begin(), entries.end());
  std::string out = "<" + dir + ">\n";
  for (const std::string& e : entries) out += e;
  return out;
}

std::vector<std::string> JournalsLeft() {
  char windows[MAX_PATH], temp[MAX_PATH];
  GetWindowsDirectoryA(windows, MAX_PATH);
  GetTempPathA(MAX_PATH, temp);
  std::vector<std::string> left;
  // GetTempPathA returns a path that already ends in a backslash, so no separator is added for the
  // temporary folder, unlike the Windows folder.
  for (const std::string& folder : {std::string(windows) + "\\SetupJournal", std::string(temp) + "SetupJournal"}) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::string name = found.cFileName;
      // Lists files and subfolders of each journal folder by full path, one level only; a missing
      // folder adds nothing.
      if (name != "." && name != "..") left.push_back(folder + "\\" + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  std::sort(left.begin(), left.end());
  return left;
}
