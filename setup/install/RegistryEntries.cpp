#include "RegistryEntries.h"

#include "Directories.h"
#include "Format.h"
#include "InstallRun.h"
#include "SetupValues.h"
#include "SetupErrors.h"
#include "SysErrors.h"
#include "WinRegIni.h"

namespace {

struct TRootName {
  uint32_t Root;
  const char* Name;
};
constexpr TRootName RootNames[] = {
    {rootClassesRoot, "HKEY_CLASSES_ROOT"},
    {rootCurrentUser, "HKEY_CURRENT_USER"},
    {rootLocalMachine, "HKEY_LOCAL_MACHINE"},
    {0x80000003, "HKEY_USERS"},
    {0x80000005, "HKEY_CURRENT_CONFIG"},
};

LONG SetValue(HKEY key, const std::string& name, DWORD type, const void* data, size_t size) {
  return RegSetValueExA(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), DWORD(size));
}

LONG WriteValue(HKEY key, const RegistryItem& item, const std::string& valueName,
                const std::string& text) {
  switch (item.DataType) {
    case rdtString:
    case rdtExpandString:
      return SetValue(key, valueName, item.DataType == rdtString ? REG_SZ : REG_EXPAND_SZ,
                      text.c_str(), text.size() + 1);
    case rdtDWord: {
      BYTE dword[4] = {};
      item.Data.copy(reinterpret_cast<char*>(dword), sizeof dword);
      return SetValue(key, valueName, REG_DWORD, dword, sizeof dword);
    }
    case rdtBinary:
      return SetValue(key, valueName, REG_BINARY, item.Data.data(), item.Data.size());
  }
  return ERROR_SUCCESS;
}

}  // namespace

const char* const CreateKeyMessage = "Fehler beim Erstellen des Registrierungsschl\xFC" "ssels: %s\\%s";
const char* const WriteKeyMessage = "Fehler beim Schreiben des Registrierungsschl\xFC" "ssels: %s\\%s";

std::string RootKeyName(uint32_t root) {
  for (const TRootName& r : RootNames)
    if (r.Root == root) return r.Name;
  return Format("0x%x", {unsigned(root)});
}

Exception RegistryKeyError(const char* format, uint32_t root, const std::string& keyPath,
                           long code) {
  return Exception(Format(format, {RootKeyName(root), keyPath}) + "\r\n" +
                   SysErrorMessage(static_cast<unsigned long>(code)));
}

HKEY RootKey(uint32_t root) { return reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(LONG(root))); }

void WriteRegistryItem(const RegistryItem& item, const std::string& keyPath,
                       const std::string& valueName) {
  // An empty path would name the root itself, which no entry may change.
  if (keyPath.empty()) throw RegistryKeyError(CreateKeyMessage, item.Root, keyPath, ERROR_BADKEY);
  bool isText = item.DataType == rdtString || item.DataType == rdtExpandString;
  std::string text = isText ? ExpandConstants(item.Data) : std::string();
  TRegKey key;
  LONG result = RegCreateKeyExA(RootKey(item.Root), keyPath.c_str(), 0, nullptr,
                                REG_OPTION_NON_VOLATILE,
                                KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS, nullptr,
                                &key.Handle, nullptr);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(CreateKeyMessage, item.Root, keyPath, result);
  if (item.DataType == rdtNone ||
      ((item.Options & regCreateOnlyIfMissing) && RegValuePresent(key.Handle, valueName)))
    return;
  result = WriteValue(key.Handle, item, valueName, text);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(WriteKeyMessage, item.Root, keyPath, result);
}

namespace {

constexpr int RegistryProgress = 1000;

void AddRegistryRecords(const RegistryItem& item, const std::string& keyPath,
                        const std::string& valueName) {
  // No record may name the root itself: deleting it would take every key.
  if (keyPath.empty()) return;
  int32_t root = int32_t(item.Root);
  if (item.Options & regDeleteKeyAtUninstall) InstallRun.UndoLog->AddRecord(rkRegistryKey, {keyPath}, root);
  if (item.Options & regDeleteKeyIfEmptyAtUninstall)
    InstallRun.UndoLog->AddRecord(rkRegistryKeyIfEmpty, {keyPath}, root);
  if (item.Options & regDeleteValueAtUninstall)
    InstallRun.UndoLog->AddRecord(rkRegistryValue, {keyPath, valueName}, root);
  if (item.Options & regEmptyValueAtUninstall)
    InstallRun.UndoLog->AddRecord(rkClearRegistryValue, {keyPath, valueName}, root);
}

}  // namespace

void WriteRegistryEntries() {
  for (const RegistryItem& item : SetupData.RegistryItems) {
    std::string keyPath = ExpandConstants(item.KeyPath);
    std::string valueName = ExpandConstants(item.ValueName);
    for (;;) {
      try {
        WriteRegistryItem(item, keyPath, valueName);
        break;
      } catch (const EAbort&) {
        throw;
      } catch (const Exception& e) {
        if (AskRetryOrIgnore(e.Message() + ".", RetryOrIgnoreQuestion)) break;
      }
    }
    AddRegistryRecords(item, keyPath, valueName);
  }
  AddProgress(RegistryProgress);
}
