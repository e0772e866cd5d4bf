#include "UninstallEntry.h"

#include "Format.h"
#include "PathUtil.h"
#include "RegistryKeys.h"
#include "RegistryTree.h"
#include "WinRegIni.h"
#include "WriteAhead.h"

const char* const UninstallKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

namespace {

std::string EntryName(const std::string& titleWithVersion, int n) {
  return Format("%s_vs%d", {titleWithVersion, n});
}

bool KeyExists(HKEY parent, const std::string& name) {
  TRegKey key;
  return RegOpenKeyExA(parent, name.c_str(), 0, KEY_QUERY_VALUE, &key.Handle) == ERROR_SUCCESS;
}

// The first free entry name. With replace, every numbered entry is deleted
// on the way, so that the first name is free again; a copy of each is kept
// for a rollback.
std::string FreeEntryName(TInstallRun& run, const TSystemVersion& system, HKEY parent,
                          const std::string& titleWithVersion, bool replace) {
  int n = 1;
  for (; KeyExists(parent, EntryName(titleWithVersion, n)); ++n) {
    if (!replace) continue;
    TRegTree replaced;
    if (ReadRegTree(parent, EntryName(titleWithVersion, n), replaced))
      run.ReplacedEntries.push_back(replaced);
    AheadOfRegistryTreeDeleted(
        run.Journal, run.ReplacedEntriesRoot,
        std::string(UninstallKeyPath) + "\\" + EntryName(titleWithVersion, n));
    DeleteRegKeyTree(system, parent, EntryName(titleWithVersion, n));
  }
  return EntryName(titleWithVersion, replace ? 1 : n);
}

LONG SetString(HKEY key, const char* name, const std::string& value) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        DWORD(value.size() + 1));
}

}  // namespace

std::string CreateUninstallEntry(TInstallRun& run, const TSystemVersion& system, bool admin,
                                 const std::string& titleWithVersion,
                                 const std::string& uninstallExe, bool replace) {
  if (!system.IsNewShell) return "";
  uint32_t root = admin ? rootLocalMachine : rootCurrentUser;
  TRegKey parent;
  AheadOfRegistryKey(run.Journal, root, UninstallKeyPath);
  if (RegCreateKeyExA(RootKey(root), UninstallKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE, nullptr, &parent.Handle, nullptr) != ERROR_SUCCESS)
    return "";
  run.ReplacedEntriesRoot = root;
  std::string name = FreeEntryName(run, system, parent.Handle, titleWithVersion, replace);
  std::string fullPath = std::string(UninstallKeyPath) + "\\" + name;
  AheadOfRegistryKey(run.Journal, root, fullPath);
  TRegKey entry;
  LONG result = RegCreateKeyExA(parent.Handle, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_SET_VALUE, nullptr, &entry.Handle, nullptr);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(CreateKeyMessage, root, fullPath, result);
  result = SetString(entry.Handle, "DisplayName", titleWithVersion);
  if (result == ERROR_SUCCESS)
    result = SetString(entry.Handle, "UninstallString", QuoteIfSpaced(uninstallExe));
  if (result != ERROR_SUCCESS) {
    // Half an entry would list a program that cannot be removed.
    DeleteRegKeyTree(system, parent.Handle, name);
    throw RegistryKeyError(WriteKeyMessage, root, fullPath, result);
  }
  return fullPath;
}

bool RegisterUninstallEntry(const TSetupContext& setup, TInstallRun& run) {
  const InstallHeader& header = setup.Data.Header;
  std::string fullPath = CreateUninstallEntry(run, setup.System.Version, setup.System.IsAdmin,
                                              header.AppTitleWithVersion, run.UninstallExeName,
                                              header.Options & hoReplaceUninstallKeys);
  if (fullPath.empty()) return false;
  run.UndoLog->AddRecord(rkRegistryKey, {fullPath},
                         int32_t(setup.System.IsAdmin ? rootLocalMachine : rootCurrentUser));
  return true;
}

void RestoreReplacedUninstallEntries(TInstallRun& run) {
  TRegKey parent;
  if (!run.ReplacedEntries.empty() &&
      RegCreateKeyExA(RootKey(run.ReplacedEntriesRoot), UninstallKeyPath, 0, nullptr,
                      REG_OPTION_NON_VOLATILE, KEY_CREATE_SUB_KEY, nullptr, &parent.Handle,
                      nullptr) == ERROR_SUCCESS)
    for (const TRegTree& entry : run.ReplacedEntries) WriteRegTree(parent.Handle, entry);
  run.ReplacedEntries.clear();
}
