/*
 * Registry and INI helpers over the ANSI Windows calls. Strings are read in two steps, asking for
 * the size and then the data. Presence checks are built from calls that return the same way for a
 * missing and an empty item. The INI readers share ReadProfile, which doubles its buffer until
 * nothing is cut off. An empty file name always means WIN.INI through the Profile calls rather
 * than the PrivateProfile ones.
 */
#include "WinRegIni.h"

#include <cstring>
#include <vector>

#include "Handles.h"
#include "SetupErrors.h"
#include "WinFiles.h"

bool ReadRegString(HKEY key, const std::string& name, std::string& value) {
  value.clear();
  DWORD type = 0, size = 0;
  // The first query only learns the type and the size in bytes, NUL included.
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      (type != REG_SZ && type != REG_EXPAND_SZ))
    return false;
  // A size below 2 holds at most the terminator, so the value is an empty string and counts as
  // read.
  if (size < 2) return true;
  // One byte more than the value needs, so that a value stored without its
  // terminating NUL keeps its last character.
  std::vector<char> buf(size + 1, '\0');
  if (RegQueryValueExA(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(buf.data()),
                       &size) != ERROR_SUCCESS)
    return false;
  // strnlen stops at the first NUL, or at size when the stored value has none.
  value.assign(buf.data(), strnlen(buf.data(), size));
  return true;
}

bool RegValuePresent(HKEY key, const std::string& name) {
  if (RegQueryValueExA(key, name.c_str(), nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  // For a named value the successful query is proof enough.
  if (!name.empty()) return true;
  // The query of the unnamed value may succeed where it is not set: look for
  // a value whose name is empty. A one-byte name buffer holds only that one.
  for (DWORD index = 0;; ++index) {
    char valueName[1];
    DWORD nameLen = sizeof valueName;
    // A nonempty name does not fit the one-byte buffer and gives ERROR_MORE_DATA; an empty one
    // fits and gives success. Any other result, such as ERROR_NO_MORE_ITEMS at the end, means the
    // unnamed value is not set.
    LONG rc = RegEnumValueA(key, index, valueName, &nameLen, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_SUCCESS) return true;
    if (rc != ERROR_MORE_DATA) return false;
  }
}

bool DeleteRegKeyTree(const TSystemVersion& system, HKEY key, const std::string& subkey) {
  // On NT RegDeleteKey refuses a key that has subkeys, so they are deleted first, depth first; on
  // the 95 family RegDeleteKey removes them itself.
  if (system.IsNT) {
    TRegKey h;
    if (RegOpenKeyExA(key, subkey.c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                      &h.Handle) != ERROR_SUCCESS)
      return false;
    DWORD maxLen = 0;
    // maxLen is the longest subkey name without its NUL, hence one byte more below; a failed query
    // or zero still leaves room for one character.
    if (RegQueryInfoKeyA(h.Handle, nullptr, nullptr, nullptr, nullptr, &maxLen, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS ||
        maxLen < 1)
      maxLen = 1;
    std::vector<char> name(maxLen + 1);
    for (DWORD index = 0;;) {
      DWORD len = static_cast<DWORD>(name.size());
      if (RegEnumKeyExA(h.Handle, index, name.data(), &len, nullptr, nullptr, nullptr, nullptr) !=
          ERROR_SUCCESS)
        break;
      // Deleting a subkey moves the next one down to the same index, so index grows only past a
      // child that could not be deleted. With children A and B, A goes at index 0 and then B is
      // found at index 0 too.
      if (!DeleteRegKeyTree(system, h.Handle, std::string(name.data(), len))) ++index;
    }
  }
  return RegDeleteKeyA(key, subkey.c_str()) == ERROR_SUCCESS;
}

std::string CurrentVersionString(const TSystemVersion& system, const std::string& name) {
  if (!system.IsNewShell) return std::string();
  TRegKey h;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion", 0,
                    KEY_QUERY_VALUE, &h.Handle) != ERROR_SUCCESS)
    return std::string();
  std::string value;
  // ReadRegString already clears value on failure; this keeps the result empty in every failing
  // case.
  if (!ReadRegString(h.Handle, name, value)) value.clear();
  return value;
}

std::string ProgramFilesFromRegistry(const TSystemVersion& system) {
  return CurrentVersionString(system, "ProgramFilesDir");
}

std::string CommonFilesFromRegistry(const TSystemVersion& system) {
  return CurrentVersionString(system, "CommonFilesDir");
}

bool WriteIniEntry(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& file) {
  // WriteProfileString writes WIN.INI; the PrivateProfile call writes the named file.
  if (file.empty())
    return WriteProfileStringA(section.c_str(), key.c_str(), value.c_str()) != FALSE;
  return WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file.c_str()) !=
         FALSE;
}

namespace {

// Reads the entry into an 8-byte buffer and tells whether the default came back.
bool ReadsAsDefault(const std::string& section, const std::string& key, const std::string& file,
                    const char* fallback) {
  char buf[8];
  if (file.empty())
    GetProfileStringA(section.c_str(), key.c_str(), fallback, buf, sizeof buf);
  else
    GetPrivateProfileStringA(section.c_str(), key.c_str(), fallback, buf, sizeof buf, file.c_str());
  // Eight bytes hold either fallback in full; a longer real value is truncated and cannot equal
  // it.
  return std::strcmp(buf, fallback) == 0;
}

}  // namespace

bool IniEntryPresent(const std::string& section, const std::string& key, const std::string& file) {
  // A missing entry gives back both defaults. An entry whose value happens to equal one default
  // still differs from the other, so only a real absence counts as missing.
  return !(ReadsAsDefault(section, key, file, "x1234x") &&
           ReadsAsDefault(section, key, file, "x5678x"));
}

namespace {

// What the profile call gives for section and key (either may be null)
// into a buffer that grows until it holds everything.
std::string ReadProfile(const char* section, const char* key, const std::string& file) {
  // The buffer starts at 256 bytes and doubles, 256, 512, 1024, until the result fits.
  for (DWORD size = 256;; size *= 2) {
    std::vector<char> buffer(size);
    const DWORD n = file.empty() ? GetProfileStringA(section, key, "", buffer.data(), size)
                                 : GetPrivateProfileStringA(section, key, "", buffer.data(), size,
                                                            file.c_str());
    // A list of names ends in two nulls, a value in one.
    if (n + 2 < size) return std::string(buffer.data(), n);
  }
}

}  // namespace

std::string ReadIniEntry(const std::string& section, const std::string& key,
                         const std::string& file) {
  return ReadProfile(section.c_str(), key.c_str(), file);
}

bool IniSectionPresent(const std::string& section, const std::string& file) {
  // Null section and key give every section name, each ended by NUL.
  const std::string names = ReadProfile(nullptr, nullptr, file);
  for (size_t at = 0; at < names.size();) {
    const size_t end = names.find('\0', at);
    const std::string name =
        names.substr(at, end == std::string::npos ? std::string::npos : end - at);
    // Section names are compared without regard to case, as the profile calls do.
    if (lstrcmpiA(name.c_str(), section.c_str()) == 0) return true;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return false;
}

bool IniSectionHasKeys(const std::string& section, const std::string& file) {
  // A null key lists the section's keys; an empty list means no keys or no section.
  return !ReadProfile(section.c_str(), nullptr, file).empty();
}

void DeleteIniEntry(const std::string& file, const std::string& section, const char* key) {
  if (file.empty())
    WriteProfileStringA(section.c_str(), key, nullptr);
  else
    WritePrivateProfileStringA(section.c_str(), key, nullptr, file.c_str());
}

bool DeleteBlankIniFile(const std::string& file) {
  // The all-null call writes out the cached profile data so that the file on disk is current.
  WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
  // A missing file or a directory of that name is never deleted.
  if (!IsExistingPath(file) || IsExistingDir(file)) return false;
  try {
    TFileHandle handle(CreateFileA(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr));
    char buffer[512];
    DWORD read = 0;
    // Any Exception while the file is opened or read keeps the file.
    while (ReadFile(handle.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0)
      for (DWORD i = 0; i < read; ++i)
        if (buffer[i] == 0 || !strchr(" \t\r\n", buffer[i])) return false;
  } catch (const Exception&) {
    return false;
  }
  return DeleteFileA(file.c_str()) != 0;
}
