/*
 * Writes the setup data's registry items. Each key path and value name is expanded, and every
 * change is journaled ahead so that a rollback can undo it. The key is then created and the value
 * written according to its data type, and the item's uninstall records follow.
 * WriteRegistryEntries drives the loop with retry on failure, calling WriteRegistryItem and then
 * AddRegistryRecords for every item, including one the user chose to skip.
 */
#include "RegistryEntries.h"

#include "Directories.h"
#include "Format.h"
#include "RegistryKeys.h"
#include "SetupErrors.h"
#include "SysErrors.h"
#include "WinRegIni.h"
#include "WriteAhead.h"

namespace {

LONG SetValue(HKEY key, const std::string& name, DWORD type, const void* data, size_t size) {
  return RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), DWORD(size));
}

// Maps the item's data type to a registry type. Text has its terminating zero counted in the size;
// a type not listed writes nothing and reports success.
LONG WriteValue(HKEY key, const RegistryItem& item, const std::string& valueName,
                const std::string& text) {
  switch (item.DataType) {
    case rdtString:
    case rdtExpandString:
      return SetValue(key, valueName, item.DataType == rdtString ? REG_SZ : REG_EXPAND_SZ,
                      text.c_str(), text.size() + 1);
    case rdtDWord: {
      BYTE dword[4] = {};
      // Copies at most four bytes of Data into a zeroed buffer, so a two-byte Data leaves the
      // upper two bytes zero.
      item.Data.copy(reinterpret_cast<char*>(dword), sizeof dword);
      return SetValue(key, valueName, REG_DWORD, dword, sizeof dword);
    }
    case rdtBinary: return SetValue(key, valueName, REG_BINARY, item.Data.data(), item.Data.size());
  }
  return ERROR_SUCCESS;
}

}  // namespace

void WriteRegistryItem(const TSetupDirs& dirs, TJournalWriter* journal, const RegistryItem& item,
                       const std::string& keyPath, const std::string& valueName) {
  // An empty path would name the root itself, which no entry may change.
  if (keyPath.empty()) throw RegistryKeyError(CreateKeyMessage, item.Root, keyPath, ERROR_BADKEY);
  bool isText = item.DataType == rdtString || item.DataType == rdtExpandString;
  // Expanding before the journal entry means a failing expansion raises before anything is
  // recorded or changed.
  std::string text = isText ? ExpandConstants(item.Data, dirs) : std::string();
  AheadOfRegistryKey(journal, item.Root, keyPath);
  TRegKey key;
  LONG result = RegCreateKeyExA(
      RootKey(item.Root), keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
      KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS, nullptr, &key.Handle, nullptr);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(CreateKeyMessage, item.Root, keyPath, result);
  // With rdtNone only the key is made. With regCreateOnlyIfMissing an existing value is left
  // untouched and nothing is journaled for it.
  if (item.DataType == rdtNone ||
      ((item.Options & regCreateOnlyIfMissing) && RegValuePresent(key.Handle, valueName)))
    return;
  AheadOfRegistryValue(journal, item.Root, keyPath, valueName);
  result = WriteValue(key.Handle, item, valueName, text);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(WriteKeyMessage, item.Root, keyPath, result);
}

namespace {

constexpr int RegistryProgress = 1000;

void AddRegistryRecords(TInstallRun& run, const RegistryItem& item, const std::string& keyPath,
                        const std::string& valueName) {
  // No record may name the root itself: deleting it would take every key.
  if (keyPath.empty()) return;
  int32_t root = int32_t(item.Root);
  if (item.Options & regDeleteKeyAtUninstall)
    run.UndoLog->AddRecord(rkRegistryKey, {keyPath}, root);
  if (item.Options & regDeleteKeyIfEmptyAtUninstall)
    run.UndoLog->AddRecord(rkRegistryKeyIfEmpty, {keyPath}, root);
  if (item.Options & regDeleteValueAtUninstall)
    run.UndoLog->AddRecord(rkRegistryValue, {keyPath, valueName}, root);
  if (item.Options & regEmptyValueAtUninstall)
    run.UndoLog->AddRecord(rkClearRegistryValue, {keyPath, valueName}, root);
}

}  // namespace

void WriteRegistryEntries(const TSetupContext& setup, TInstallRun& run) {
  for (const RegistryItem& item : setup.Data.RegistryItems) {
    std::string keyPath = ExpandConstants(item.KeyPath, setup.Dirs);
    std::string valueName = ExpandConstants(item.ValueName, setup.Dirs);
    // A true answer from AskRetryOrIgnore leaves the loop; a false one tries the same item again.
    // EAbort passes through, so a cancel ends the whole step.
    for (;;) {
      try {
        WriteRegistryItem(setup.Dirs, run.Journal, item, keyPath, valueName);
        break;
      } catch (const EAbort&) {
        throw;
      } catch (const Exception& e) {
        if (AskRetryOrIgnore(e.Message() + ".", RetryOrIgnoreQuestion)) break;
      }
    }
    // Reached after a success and after an ignored failure alike.
    AddRegistryRecords(run, item, keyPath, valueName);
  }
  // Adds a fixed amount once, however many items there are.
  AddProgress(run, RegistryProgress);
}
