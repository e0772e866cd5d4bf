/*
 * Walks the uninstall log from its newest record to its oldest, handing each record to a TUndoRun
 * that picks the removal step by the record's kind and drops the record once it has been applied.
 * The run keeps state shared across records: a Program Manager conversation made on first use, the
 * system-owned folders read at the first check, the directories removed so far, and the
 * directories whose contents changed. A failed step clears Result but does not stop the walk.
 * RefreshDirectories runs once after the last record and sends the shell one update for each
 * changed directory that still exists.
 */
#include "Undo.h"

#include <windows.h>
#include <shlobj.h>

#include <memory>
#include <vector>

#include "DDE.h"
#include "Format.h"
#include "MsgBox.h"
#include "PathUtil.h"
#include "ProgMan.h"
#include "ProtectedFolders.h"
#include "RegistryKeys.h"
#include "RunAndRemove.h"
#include "SelfRegistration.h"
#include "SetupErrors.h"
#include "SharedFiles.h"
#include "SimpleStringList.h"
#include "SystemFolders.h"
#include "WinFiles.h"
#include "WinRegIni.h"

namespace {

const char* const FontsKeyPath = "Software\\Microsoft\\Windows\\CurrentVersion\\Fonts";
// 20 rounds of 250 ms: a directory waits at most five seconds for the subdirectories already
// removed below it to vanish before its own removal is tried.
constexpr int RemoveWaitRounds = 20;
constexpr DWORD RemoveWaitMs = 250;

const char* const SharedFileCaption = "Freigegebene Datei entfernen?";
const char* const SharedFileQuestion =
    "Das System zeigt an, da\xDF die folgende freigegebene Datei von keiner anderen Anwendung mehr "
    "benutzt wird. Sind Sie sicher, da\xDF Sie diese freigegebene Datei entfernen m\xF6"
    "chten?\r\n\r\n%s\r\n\r\nWenn diese Datei entfernt wird und andere Programme diese Datei noch "
    "ben\xF6tigen, funktionieren diese Programme unter Umst\xE4nden nicht mehr richtig. Falls Sie "
    "sich nicht sicher sind, w\xE4hlen Sie nein";

std::string ParentOf(const std::string& path) {
  return DropSlashUnlessRoot(DirectoryPart(DropSlash(path)));
}

// SHCNF_PATHA tells the shell that the item is an ANSI path; callers may add SHCNF_FLUSH to wait
// until the notice is handled.
void NotifyShell(LONG event, const std::string& path, UINT flags = 0) {
  SHChangeNotify(event, SHCNF_PATHA | flags, path.c_str(), nullptr);
}

// Whether a directory removed below dir still shows (a shell window may hold
// it for a moment).
bool RemovedBelowStillShows(const std::string& dir, const TSimpleStringList& removed) {
  // The backslash keeps a sibling such as "C:\App2\x" from counting as below "C:\App".
  const std::string prefix = dir + "\\";
  for (size_t i = 0; i < removed.Count(); ++i)
    if (removed[i].compare(0, prefix.size(), prefix) == 0 && IsExistingDir(removed[i])) return true;
  return false;
}

// Sleeps while any directory already removed below dir still exists, then tries dir itself; only a
// success is added to removed, so later parents wait for it in turn.
bool RemoveDirectoryWhenFree(const std::string& dir, TSimpleStringList* removed) {
  for (int round = 0; round < RemoveWaitRounds && RemovedBelowStillShows(dir, *removed); ++round)
    Sleep(RemoveWaitMs);
  if (!RemoveDirectoryA(dir.c_str())) return false;
  removed->AddUnique(dir);
  return true;
}

// Empties this thread's message queue without blocking; StartProgram receives it together with the
// wait flag.
void ServeMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// A record with its strings taken apart; missing strings are empty.
struct TRecordStrings {
  uint8_t Kind;
  int32_t Flags;
  std::vector<std::string> Strings;
  // An index out of range returns a static empty string, so a record that was cut short or has
  // fewer strings reads its missing strings as empty, and the returned reference outlives the
  // call.
  const std::string& Str(size_t i) const {
    static const std::string none;
    return i < Strings.size() ? Strings[i] : none;
  }
};

// State of one undo pass: Apply for each record, then RefreshDirectories once; Result starts true
// and is only ever set to false.
class TUndoRun {
 public:
  explicit TUndoRun(const TSystemVersion& system) : FSystem(system) {}

  bool Result = true;

  void Apply(const TUndoRecord& record);
  // Tells the shell about the directories whose contents changed.
  void RefreshDirectories();

 private:
  void RunProgram(const TRecordStrings& r);
  void RemoveDirectoryRecord(const TRecordStrings& r);
  void RemoveFile(const TRecordStrings& r);
  void RemoveFont(const TRecordStrings& r);
  void RemoveProgramGroup(const TRecordStrings& r);
  void RemoveIniSection(const TRecordStrings& r);
  void RemoveRegistryKey(const TRecordStrings& r, bool onlyIfEmpty);
  void ClearRegistryValue(const TRecordStrings& r);
  void RemoveRegistryValue(const TRecordStrings& r);
  void DeleteFileWithCompanions(const std::string& file, bool notify);
  TProgManConversation& ProgMan();
  bool IsProtected(const std::string& dir);

  const TSystemVersion& FSystem;
  // Made for the first group record: a DDE client that cannot be made fails
  // only those records.
  std::unique_ptr<TDDE> FDde;
  std::unique_ptr<TProgManConversation> FProgMan;
  // Directories to refresh at the end, each listed once.
  TSimpleStringList FRefresh;
  // Directories this pass removed, which RemoveDirectoryWhenFree waits on.
  TSimpleStringList FRemoved;
  std::vector<std::string> FProtected;  // found at the first directory record
  bool FProtectedFound = false;
};

void TUndoRun::Apply(const TUndoRecord& record) {
  // The strings are split out once so that every handler reads them by index; a kind that is not
  // listed matches no case and is skipped without failing.
  const TRecordStrings r{record.Kind, record.Flags, UndoRecordStrings(record)};
  switch (r.Kind) {
    case rkRunProgram: RunProgram(r); break;
    case rkRemoveDirectory: RemoveDirectoryRecord(r); break;
    case rkRemoveFile: RemoveFile(r); break;
    case rkProgramGroup: RemoveProgramGroup(r); break;
    case rkIniEntry: DeleteIniEntry(r.Str(0), r.Str(1), r.Str(2).c_str()); break;
    case rkIniSection: RemoveIniSection(r); break;
    case rkRegistryKey: RemoveRegistryKey(r, false); break;
    case rkClearRegistryValue: ClearRegistryValue(r); break;
    case rkRegistryKeyIfEmpty: RemoveRegistryKey(r, true); break;
    case rkRegistryValue: RemoveRegistryValue(r); break;
  }
}

void TUndoRun::RunProgram(const TRecordStrings& r) {
  unsigned long error = 0;
  // Waits for the program unless rfDontWait is set; a failed start clears Result, and the error
  // code is not used further.
  if (!StartProgram(r.Str(0), r.Str(1), r.Str(2), !(r.Flags & rfDontWait), ServeMessages, error))
    Result = false;
}

void TUndoRun::RemoveDirectoryRecord(const TRecordStrings& r) {
  // An empty path would mean the current directory, that is Windows itself.
  if ((r.Flags & dfExisted) || r.Str(0).empty()) return;
  // Moving to the Windows directory keeps this process's current directory out of a folder that is
  // about to be removed.
  SetCurrentDirectoryA(WindowsDirectory().c_str());
  // The directory itself goes only when the record asks for it and it is not a system-owned
  // folder; its contents may still be removed.
  bool removeSelf = (r.Flags & dfRemoveSelf) && !IsProtected(r.Str(0));
  // A folder of Windows met on the way down stays, and is no failure.
  auto remover = [this](const std::string& dir, TSimpleStringList* removed) {
    return IsProtected(dir) || RemoveDirectoryWhenFree(dir, removed);
  };
  // The shell is told only when the whole removal succeeded and the directory itself was meant to
  // go; its parent is then queued for a refresh.
  if (RemoveFilesAndDirs(r.Str(0), removeSelf, r.Flags & dfDeleteFiles, r.Flags & dfRecurse,
                         &FRemoved, remover) &&
      removeSelf && (r.Flags & dfNotifyShell)) {
    NotifyShell(SHCNE_RMDIR, r.Str(0));
    FRefresh.AddUnique(ParentOf(r.Str(0)));
  }
}

void TUndoRun::RemoveFile(const TRecordStrings& r) {
  const std::string& file = r.Str(0);
  bool notify = r.Flags & ffNotifyShell;
  // A shared file is deleted only when ReleaseSharedFileUse reports it free, it still exists as a
  // file, and the user answers Yes; each other path ends the record without touching Result.
  if (r.Flags & ffShared) {
    if (!ReleaseSharedFileUse(file)) return;
    int32_t attributes = QuietAttributes(file);
    if (attributes < 0 || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
    if (ShowPlainBox(Format(SharedFileQuestion, {file}), SharedFileCaption,
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  // Unregistration runs before the deletion, while the library is still on disk; its failure
  // clears Result but does not stop the delete.
  if ((r.Flags & ffRegistered) && !CallDllUnregisterServer(file)) Result = false;
  if (r.Flags & ffFont) RemoveFont(r);
  DeleteFileWithCompanions(file, notify);
}

// Before NT the font's entry (third string) is deleted from the registry Fonts key, and a key that
// will not open clears Result; on NT a null string deletes the entry from the Fonts section of
// WIN.INI. The resource named by the fourth string is then unloaded, and only if that works are
// all top-level windows told that fonts changed.
void TUndoRun::RemoveFont(const TRecordStrings& r) {
  if (!FSystem.IsNT) {
    TRegKey fonts;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, FontsKeyPath, 0, KEY_SET_VALUE, &fonts.Handle) ==
        ERROR_SUCCESS)
      RegDeleteValueA(fonts.Handle, r.Str(2).c_str());
    else
      Result = false;
  } else {
    WriteProfileStringA("Fonts", r.Str(2).c_str(), nullptr);
  }
  if (RemoveFontResourceA(r.Str(3).c_str()))
    SendNotifyMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

void TUndoRun::RemoveProgramGroup(const TRecordStrings& r) {
  // Program Manager's answers do not count.
  try {
    ProgMan().RemoveEntry(r.Str(0), r.Str(1));
  } catch (const std::exception&) {
  }
}

bool TUndoRun::IsProtected(const std::string& dir) {
  if (!FProtectedFound) FProtected = SystemOwnedFolders(FSystem);
  // Set only after the read, so if SystemOwnedFolders throws, the next check tries the read again.
  FProtectedFound = true;
  return IsProtectedFolder(dir, FProtected);
}

// Each part is made on first use; if a constructor throws, its pointer stays empty and the next
// group record tries again.
TProgManConversation& TUndoRun::ProgMan() {
  if (!FDde) FDde.reset(new TDDE());
  if (!FProgMan) FProgMan.reset(new TProgManConversation(*FDde));
  return *FProgMan;
}

void TUndoRun::RemoveIniSection(const TRecordStrings& r) {
  const std::string& file = r.Str(0);
  const std::string& section = r.Str(1);
  // sfFileIfBlank records concern only the file; an empty file name, which stands for WIN.INI, is
  // never deleted here.
  if (r.Flags & sfFileIfBlank) {
    if (!file.empty() && DeleteBlankIniFile(file)) FRefresh.AddUnique(ParentOf(file));
    return;
  }
  if ((r.Flags & sfOnlyIfEmpty) && IniSectionHasKeys(section, file)) return;
  // The null key is what makes this a section removal rather than rkIniEntry's single-key call.
  DeleteIniEntry(file, section, nullptr);
}

void TUndoRun::RemoveRegistryKey(const TRecordStrings& r, bool onlyIfEmpty) {
  // An empty subkey would name the root itself.
  if (r.Str(0).empty()) return;
  // For registry records the flags hold the root key, which RootKey turns into a handle.
  HKEY root = RootKey(uint32_t(r.Flags));
  {
    // The key is opened in its own scope, so its handle is closed before DeleteRegKeyTree deletes
    // the key; a key that will not open counts as already gone, not as a failure.
    TRegKey key;
    if (RegOpenKeyExA(root, r.Str(0).c_str(), 0, KEY_QUERY_VALUE, &key.Handle) != ERROR_SUCCESS)
      return;
    DWORD subkeys = 0, values = 0;
    if (onlyIfEmpty) {
      if (RegQueryInfoKeyA(key.Handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr,
                           &values, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) {
        Result = false;
        return;
      }
      // rkRegistryKeyIfEmpty leaves alone a key that has any subkey or value.
      if (subkeys || values) return;
    }
  }
  if (!DeleteRegKeyTree(FSystem, root, r.Str(0))) Result = false;
}

void TUndoRun::ClearRegistryValue(const TRecordStrings& r) {
  TRegKey key;
  if (RegOpenKeyExA(RootKey(uint32_t(r.Flags)), r.Str(0).c_str(), 0, KEY_SET_VALUE, &key.Handle) !=
      ERROR_SUCCESS)
    return;
  // Writes an empty REG_SZ: one byte, the terminating NUL; a key that will not open is skipped
  // without failing.
  if (RegSetValueExA(key.Handle, r.Str(1).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(""),
                     1) != ERROR_SUCCESS)
    Result = false;
}

void TUndoRun::RemoveRegistryValue(const TRecordStrings& r) {
  TRegKey key;
  if (RegOpenKeyExA(RootKey(uint32_t(r.Flags)), r.Str(0).c_str(), 0,
                    KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS,
                    &key.Handle) != ERROR_SUCCESS)
    return;
  // Only a value that is present is deleted, so a missing value is no failure.
  if (RegValuePresent(key.Handle, r.Str(1)) &&
      RegDeleteValueA(key.Handle, r.Str(1).c_str()) != ERROR_SUCCESS)
    Result = false;
}

void TUndoRun::DeleteFileWithCompanions(const std::string& file, bool notify) {
  size_t dot = file.rfind('.');
  // For a .HLP file in any case, e.g. APP.HLP, the APP.GID and APP.FTS beside it go first, and
  // their results are ignored; a main file that is already gone is no failure.
  if (dot != std::string::npos && lstrcmpiA(file.substr(dot).c_str(), ".HLP") == 0) {
    DeleteFileA((file.substr(0, dot) + ".GID").c_str());
    DeleteFileA((file.substr(0, dot) + ".FTS").c_str());
  }
  if (!IsExistingPath(file)) return;
  if (!DeleteFileA(file.c_str())) {
    Result = false;
    return;
  }
  if (notify) {
    NotifyShell(SHCNE_DELETE, file);
    FRefresh.AddUnique(DropSlashUnlessRoot(DirectoryPart(file)));
  }
}

void TUndoRun::RefreshDirectories() {
  // FRemoved serves only the waits of this pass; the refresh list is emptied after notifying, so a
  // second call sends nothing.
  FRemoved.Clear();
  for (size_t i = 0; i < FRefresh.Count(); ++i)
    if (IsExistingDir(FRefresh[i])) NotifyShell(SHCNE_UPDATEDIR, FRefresh[i], SHCNF_FLUSH);
  FRefresh.Clear();
}

}  // namespace

bool Undo(TUndoChanges& log, const TSystemVersion& system) {
  TUndoRun run(system);
  std::list<TUndoRecord>& records = log.Records();
  // Records are taken from the back, newest first, and each is popped after Apply returns or
  // throws, so one failing record never halts the rest and the log ends empty.
  for (; !records.empty(); records.pop_back()) {
    try {
      run.Apply(records.back());
    } catch (const EAbort&) {
      run.Result = false;
    } catch (const std::exception& e) {
      run.Result = false;
      ShowPlainBox(std::string(e.what()) + ".", "Deinstallation", MB_OK | MB_ICONSTOP);
    }
  }
  run.RefreshDirectories();
  return run.Result;
}
