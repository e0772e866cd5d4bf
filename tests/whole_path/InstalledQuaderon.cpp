/*
 * Looks up what an installation leaves behind: start-menu folders through shell special-folder
 * paths, shortcut data through the shell-link COM object, registry string values, and the numbered
 * uninstall key whose UninstallString begins with the quoted path of the uninstaller in appDir.
 * Lookups report failure as empty strings or a null root, so callers compare results instead of
 * checking errors.
 */
#include "InstalledQuaderon.h"

#include <objbase.h>
#include <shlobj.h>

const char UninstallKeys[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
const char QuaderonKey[] = "Software\\Quaderon";

namespace {

std::string SpecialFolder(int csidl) {
  char path[MAX_PATH] = "";
  if (!SHGetSpecialFolderPathA(nullptr, path, csidl, FALSE)) return std::string();
  return path;
}

bool IsDir(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::string ProgramsFolder(bool allUsers) {
  return SpecialFolder(allUsers ? CSIDL_COMMON_PROGRAMS : CSIDL_PROGRAMS);
}

std::string GroupFolder(const std::string& group) {
  // All users are tried first, so a group present in both start menus is reported from the common
  // folder.
  for (bool allUsers : {true, false}) {
    std::string dir = ProgramsFolder(allUsers) + "\\" + group;
    if (IsDir(dir)) return dir;
  }
  return std::string();
}

bool ReadLink(const std::string& linkPath, LinkInfo& out) {
  CoInitialize(nullptr);
  IShellLinkA* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                              reinterpret_cast<void**>(&link))))
    return false;
  IPersistFile* file = nullptr;
  bool ok = SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)));
  if (ok) {
    wchar_t wide[MAX_PATH];
    MultiByteToWideChar(CP_ACP, 0, linkPath.c_str(), -1, wide, MAX_PATH);
    ok = SUCCEEDED(file->Load(wide, STGM_READ));
    file->Release();
  }
  if (ok) {
    char buf[MAX_PATH] = "";
    // SLGP_RAWPATH returns the stored path without expanding environment variables.
    link->GetPath(buf, MAX_PATH, nullptr, SLGP_RAWPATH);
    out.target = buf;
    // The buffer is cleared before each getter so that a call which writes nothing does not repeat
    // the previous value.
    buf[0] = 0;
    link->GetArguments(buf, MAX_PATH);
    out.arguments = buf;
    buf[0] = 0;
    link->GetWorkingDirectory(buf, MAX_PATH);
    out.workingDir = buf;
  }
  link->Release();
  return ok;
}

std::string ReadString(HKEY root, const std::string& key, const char* name) {
  HKEY h;
  if (RegOpenKeyExA(root, key.c_str(), 0, KEY_QUERY_VALUE, &h) != ERROR_SUCCESS) return std::string();
  char value[1024] = "";
  // One byte is held back so the value stays null-terminated even when the stored string lacks its
  // terminator.
  DWORD size = sizeof value - 1, type = 0;
  LONG result = RegQueryValueExA(h, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(h);
  // Values of any other type, such as REG_EXPAND_SZ, count as missing.
  return result == ERROR_SUCCESS && type == REG_SZ ? std::string(value) : std::string();
}

// Numbered "_vs1", "_vs2", ... with no gaps.
Registration FindRegistration(const std::string& titleWithVersion, const std::string& appDir) {
  const std::string uninstaller = "\"" + appDir + "\\unins";
  for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    for (int n = 1;; ++n) {
      std::string key = std::string(UninstallKeys) + "\\" + titleWithVersion + "_vs" + std::to_string(n);
      HKEY h;
      // The first missing number ends the search in this root, so keys after a gap are never
      // reached.
      if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) break;
      RegCloseKey(h);
      if (ReadString(root, key, "UninstallString").rfind(uninstaller, 0) == 0) return Registration{root, key};
    }
  }
  return Registration{};
}
