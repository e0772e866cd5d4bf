/*
 * Implements the scratch helpers used by the Wine tests: a uniquely named temporary directory
 * removed recursively, overrides of an environment variable and of Wine's per-program version, and
 * a patch to one entry of this program's import table. Each constructor saves what it is about to
 * change, and the matching destructor puts it back, so every object must outlive the code that
 * relies on its change. TWineVersionFor deletes its registry key again only when it created that
 * key itself.
 */
#include "WinTestSupport.h"

#include "PathUtil.h"
#include "UniqueName.h"
#include "WinFiles.h"
#include "WinRegIni.h"

TScratchDir::TScratchDir() {
  // A unique name keeps scratch directories from colliding with each other and with older
  // leftovers.
  FPath = MakeUniqueTempName(TempBaseDirectory(), ".dir");
  CreateDirectoryA(FPath.c_str(), nullptr);
}

TScratchDir::~TScratchDir() { RemoveTree(FPath); }

void RemoveTree(const std::string& path) {
  // Anything that is not a directory is treated as a file. Clearing its attributes first lets
  // read-only files be deleted.
  if (!IsExistingDir(path)) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
    return;
  }
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((AppendSlash(path) + "*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      std::string name = found.cFileName;
      // "." and ".." are skipped so the recursion never revisits the directory itself or its
      // parent.
      if (name != "." && name != "..") RemoveTree(AppendSlash(path) + name);
    } while (FindNextFileA(h, &found));
    FindClose(h);
  }
  // The directory goes last, after its contents, because RemoveDirectoryA removes only empty
  // directories.
  RemoveDirectoryA(path.c_str());
}

TEnvOverride::TEnvOverride(const std::string& name, const char* value) : FName(name) {
  char probe[1];
  // With a zero-size buffer the call returns 0 only for a missing variable. For a present one,
  // even an empty one, it returns the needed size (1 or more), so the two cases can be told apart.
  FHadOld = GetEnvironmentVariableA(name.c_str(), probe, 0) != 0;
  FOld = EnvValue(name);
  SetEnvironmentVariableA(name.c_str(), value);
}

TEnvOverride::~TEnvOverride() { SetEnvironmentVariableA(FName.c_str(), FHadOld ? FOld.c_str() : nullptr); }

TWineVersionFor::TWineVersionFor(const std::string& exe, const char* version)
    : FKey(std::string("Software\\Wine\\AppDefaults\\") + exe) {
  // For a null version nothing is changed. FSet stays false and the destructor does nothing.
  if (!version) return;
  HKEY h;
  FExisted = RegOpenKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, KEY_QUERY_VALUE, &h) == ERROR_SUCCESS;
  if (FExisted) {
    FHadValue = ReadRegString(h, "Version", FOld);
    RegCloseKey(h);
  }
  if (RegCreateKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr) !=
      ERROR_SUCCESS)
    return;
  // The length includes the terminating NUL.
  RegSetValueExA(h, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version), lstrlenA(version) + 1);
  RegCloseKey(h);
  FSet = true;
}

TWineVersionFor::~TWineVersionFor() {
  if (!FSet) return;
  if (!FExisted) {
    // The constructor created this key, so the destructor deletes all of it.
    DeleteRegKeyTree(DetectPlatform().Version, HKEY_CURRENT_USER, FKey);
    return;
  }
  HKEY h;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, FKey.c_str(), 0, KEY_SET_VALUE, &h) != ERROR_SUCCESS) return;
  // Otherwise the earlier Version value is restored, or removed if there was none.
  if (FHadValue)
    RegSetValueExA(h, "Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(FOld.c_str()),
                   static_cast<DWORD>(FOld.size() + 1));
  else
    RegDeleteValueA(h, "Version");
  RegCloseKey(h);
}

TImportPatch::TImportPatch(const char* dll, const char* name, void* replacement) {
  BYTE* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  // e_lfanew in the DOS header gives the offset of the NT headers.
  auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  // The import descriptors end at one whose Name is zero.
  for (auto* module = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); module->Name;
       ++module) {
    if (lstrcmpiA(reinterpret_cast<char*>(base + module->Name), dll) != 0) continue;
    // OriginalFirstThunk lists the imported names and FirstThunk the addresses the loader filled
    // in. Both arrays are walked in step.
    auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + module->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // Imports by ordinal have no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (strcmp(reinterpret_cast<char*>(byName->Name), name) != 0) continue;
      FSlot = reinterpret_cast<void**>(&slots->u1.Function);
      FOld = *FSlot;
      // Only the first match is patched. If nothing matches, FSlot stays null and Patched()
      // reports false.
      Write(replacement);
      return;
    }
  }
}

TImportPatch::~TImportPatch() {
  if (FSlot) Write(FOld);
}

void TImportPatch::Write(void* address) {
  DWORD old;
  // The slot's page may be read-only. It is made writable for the write, then given back its old
  // protection.
  VirtualProtect(FSlot, sizeof *FSlot, PAGE_READWRITE, &old);
  *FSlot = address;
  VirtualProtect(FSlot, sizeof *FSlot, old, &old);
}
