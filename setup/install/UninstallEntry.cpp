/*
 * Builds the entry in the system's list of removable programs. CreateUninstallEntry picks a free
 * numbered key name under the Uninstall path, writes the display name, uninstall command and
 * further values, and deletes the key again if any write fails. RegisterUninstallEntry supplies
 * the run's details and records the key for the uninstaller and in run.UninstallEntryPath.
 * CompleteUninstallEntry, run after the files are in place, reopens that path to add the version
 * and publisher read from the installed main program. Every key made or deleted is journaled
 * before the change.
 */
#include "UninstallEntry.h"

#include "Directories.h"
#include "FileVersion.h"
#include "Format.h"
#include "PathUtil.h"
#include "RegistryKeys.h"
#include "WinRegIni.h"
#include "WriteAhead.h"

const char* const UninstallKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall";

namespace {

// For example, title "App 1.0" with n 2 gives "App 1.0_vs2".
std::string EntryName(const std::string& titleWithVersion, int n) {
  return Format("%s_vs%d", {titleWithVersion, n});
}

bool KeyExists(HKEY parent, const std::string& name) {
  TRegKey key;
  return RegOpenKeyExA(parent, name.c_str(), 0, KEY_QUERY_VALUE, &key.Handle) == ERROR_SUCCESS;
}

// The first free entry name. With replace, every numbered entry is deleted
// on the way, so that the first name is free again; the journal keeps each.
std::string FreeEntryName(TInstallRun& run, const TSystemVersion& system, uint32_t root,
                          HKEY parent, const std::string& titleWithVersion, bool replace) {
  // n counts up from 1 and stops at the first missing name. With _vs1 and _vs2 present and no
  // replace, the result is _vs3; with replace, both are deleted and _vs1 is returned. Entries
  // after a gap, such as _vs3 when _vs2 is missing, are not reached.
  int n = 1;
  for (; KeyExists(parent, EntryName(titleWithVersion, n)); ++n) {
    if (!replace) continue;
    AheadOfRegistryTreeDeleted(
        run.Journal, root, std::string(UninstallKeyPath) + "\\" + EntryName(titleWithVersion, n));
    DeleteRegKeyTree(system, parent, EntryName(titleWithVersion, n));
  }
  return EntryName(titleWithVersion, replace ? 1 : n);
}

// The size counts the terminating zero.
LONG SetString(HKEY key, const char* name, const std::string& value) {
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        DWORD(value.size() + 1));
}

// Stops at the first failing write and returns its code; the values written before it stay
// written.
LONG SetValues(HKEY key, const std::vector<TEntryValue>& values) {
  for (const TEntryValue& value : values) {
    const DWORD number = value.Number;
    const LONG result = value.IsNumber
                            ? RegSetValueExA(key, value.Name.c_str(), 0, REG_DWORD,
                                             reinterpret_cast<const BYTE*>(&number), sizeof number)
                            : SetString(key, value.Name.c_str(), value.Text);
    if (result != ERROR_SUCCESS) return result;
  }
  return ERROR_SUCCESS;
}

TEntryValue TextValue(const char* name, const std::string& text) { return {name, text, false, 0}; }
TEntryValue NumberValue(const char* name, uint32_t number) { return {name, "", true, number}; }

const uint32_t BytesPerKiB = 1024;
const char* const QuietSwitch = " /SILENT";

// Gives the same root that CreateUninstallEntry picks from the admin flag passed to it, since the
// uninstall record and the later reopen use this root.
uint32_t RootOf(const TSetupContext& setup) {
  return setup.System.IsAdmin ? rootLocalMachine : rootCurrentUser;
}

// The program the entry shows the icon and version of: the first program
// file that is not the uninstaller; null when there is none.
const FileItem* MainProgram(const TSetupData& data) {
  for (const FileItem& item : data.FileItems) {
    const std::string& target = item.TargetPath;
    // The four-character suffix is compared case-insensitively and needs a nonempty name before
    // it, so "App.EXE" matches but ".exe" alone does not.
    if (!(item.Options & foUninstallerExe) && target.size() > 4 &&
        lstrcmpiA(target.c_str() + target.size() - 4, ".exe") == 0)
      return &item;
  }
  return nullptr;
}

// What the list of programs and deployment tools read beside the name.
std::vector<TEntryValue> EntryDetails(const TSetupContext& setup, const TInstallRun& run) {
  // EstimatedSize is in KiB, rounded up: 1025 bytes give (1025 + 1023) / 1024 = 2.
  std::vector<TEntryValue> values = {
      TextValue("InstallLocation", setup.Dirs.InstallDir),
      NumberValue("EstimatedSize",
                  uint32_t((setup.Data.TotalUnpackedSize + BytesPerKiB - 1) / BytesPerKiB)),
      NumberValue("NoModify", 1), NumberValue("NoRepair", 1),
      TextValue("QuietUninstallString", QuoteIfSpaced(run.UninstallExeName) + QuietSwitch)};
  if (const FileItem* main = MainProgram(setup.Data))
    values.push_back(TextValue("DisplayIcon", ExpandConstants(main->TargetPath, setup.Dirs)));
  return values;
}

}  // namespace

std::string CreateUninstallEntry(TInstallRun& run, const TSystemVersion& system, bool admin,
                                 const std::string& titleWithVersion,
                                 const std::string& uninstallExe, bool replace,
                                 const std::vector<TEntryValue>& values) {
  // Before the new shell nothing is made, and the empty result tells the caller so.
  if (!system.IsNewShell) return "";
  uint32_t root = admin ? rootLocalMachine : rootCurrentUser;
  TRegKey parent;
  AheadOfRegistryKey(run.Journal, root, UninstallKeyPath);
  if (RegCreateKeyExA(RootKey(root), UninstallKeyPath, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_QUERY_VALUE, nullptr, &parent.Handle, nullptr) != ERROR_SUCCESS)
    return "";
  std::string name = FreeEntryName(run, system, root, parent.Handle, titleWithVersion, replace);
  std::string fullPath = std::string(UninstallKeyPath) + "\\" + name;
  AheadOfRegistryKey(run.Journal, root, fullPath);
  TRegKey entry;
  LONG result = RegCreateKeyExA(parent.Handle, name.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                KEY_SET_VALUE, nullptr, &entry.Handle, nullptr);
  if (result != ERROR_SUCCESS) throw RegistryKeyError(CreateKeyMessage, root, fullPath, result);
  result = SetString(entry.Handle, "DisplayName", titleWithVersion);
  if (result == ERROR_SUCCESS)
    result = SetString(entry.Handle, "UninstallString", QuoteIfSpaced(uninstallExe));
  if (result == ERROR_SUCCESS) result = SetValues(entry.Handle, values);
  // A failure after the key was made removes the whole entry before raising.
  if (result != ERROR_SUCCESS) {
    // Half an entry would list a program that cannot be removed.
    DeleteRegKeyTree(system, parent.Handle, name);
    throw RegistryKeyError(WriteKeyMessage, root, fullPath, result);
  }
  return fullPath;
}

bool RegisterUninstallEntry(const TSetupContext& setup, TInstallRun& run) {
  const InstallHeader& header = setup.Data.Header;
  std::string fullPath = CreateUninstallEntry(
      run, setup.System.Version, setup.System.IsAdmin, header.AppTitleWithVersion,
      run.UninstallExeName, header.Options & hoReplaceUninstallKeys, EntryDetails(setup, run));
  if (fullPath.empty()) return false;
  // The record makes the uninstaller delete this key as a whole.
  run.UndoLog->AddRecord(rkRegistryKey, {fullPath}, int32_t(RootOf(setup)));
  run.UninstallEntryPath = fullPath;
  return true;
}

void CompleteUninstallEntry(const TSetupContext& setup, const TInstallRun& run) {
  const FileItem* main = MainProgram(setup.Data);
  // Nothing is done without a registered entry or a main program.
  if (run.UninstallEntryPath.empty() || !main) return;
  const std::string program = ExpandConstants(main->TargetPath, setup.Dirs);
  std::vector<TEntryValue> values;
  std::string version = ReadVersionText(program, "ProductVersion");
  if (version.empty() && (main->VersionMS || main->VersionLS))
    version = Format("%d.%d.%d.%d", {int(main->VersionMS >> 16), int(main->VersionMS & 0xFFFF),
                                     int(main->VersionLS >> 16), int(main->VersionLS & 0xFFFF)});
  if (!version.empty()) values.push_back(TextValue("DisplayVersion", version));
  const std::string company = ReadVersionText(program, "CompanyName");
  if (!company.empty()) values.push_back(TextValue("Publisher", company));
  const uint32_t root = RootOf(setup);
  TRegKey entry;
  LONG result =
      RegOpenKeyExA(RootKey(root), run.UninstallEntryPath.c_str(), 0, KEY_SET_VALUE, &entry.Handle);
  // Even with no values to add, a key that cannot be opened raises.
  if (result == ERROR_SUCCESS) result = SetValues(entry.Handle, values);
  if (result != ERROR_SUCCESS)
    throw RegistryKeyError(WriteKeyMessage, root, run.UninstallEntryPath, result);
}
