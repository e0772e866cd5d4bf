/*
 * Takes back the changes a journal announces, one entry at a time, each kind by its own rule.
 * UndoJournalEntries runs a TEntryUndo over the entries in the order given; an entry whose change
 * cannot be taken back now is counted and logged by its first field, and the loop goes on. A
 * replaced or deleted file whose place is in use waits beside it and comes back at the next
 * restart, which sets RestartFound in the setup context. ReadJournalBytes reads an open journal
 * until it ends or holds more than MaxJournalSize bytes.
 */
#include "JournalUndo.h"

#include "DDE.h"
#include "Handles.h"
#include "PathUtil.h"
#include "ProgMan.h"
#include "RegistryKeys.h"
#include "RestartReplace.h"
#include "RunAndRemove.h"
#include "SelfRegistration.h"
#include "SetupErrors.h"
#include "SetupLog.h"
#include "WinFiles.h"
#include "WinRegIni.h"

namespace {

// A copy waiting for a restart gets a unique name with this extension in the file's own folder.
const char* const WaitingExt = ".bak";

std::string ParentOf(const std::string& path) {
  return DropSlashUnlessRoot(DirectoryPart(DropSlash(path)));
}

// Makes dir and the parents it lacks.
void MakeDirectoryChain(const std::string& dir) {
  if (dir.empty() || IsExistingDir(dir)) return;
  const std::string parent = ParentOf(dir);
  // The recursion ends where ParentOf gives back its own input, so a path whose top cannot be made
  // ends rather than loops.
  if (parent != dir) MakeDirectoryChain(parent);
  // The result is not checked here; callers judge by whether the folder or the moved file is there
  // afterwards.
  CreateDirectoryA(dir.c_str(), nullptr);
}

bool DeleteCreatedFile(const std::string& path) {
  // Cleared first so that a read-only file can be deleted; a file already gone counts as undone,
  // so undoing again after a kill still succeeds.
  SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  return DeleteFileA(path.c_str()) || !IsExistingPath(path);
}

bool RestoreValue(uint32_t number, const std::string& key, const std::string& name,
                  const std::string& data) {
  const HKEY root = RootKey(JournalValueRoot(number));
  TRegKey handle;
  // No old value: the value goes. A key that cannot be opened or a value already gone counts as
  // done.
  if (JournalOldType(number) == JournalNoOldValue) {
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_SET_VALUE, &handle.Handle) != ERROR_SUCCESS)
      return true;
    const LONG result = RegDeleteValueA(handle.Handle, name.c_str());
    return result == ERROR_SUCCESS || result == ERROR_FILE_NOT_FOUND;
  }
  // Otherwise the key is made if missing and the old data written back with its old type. For
  // example, number 0x04000002 gives root 0x80000002 and type 4.
  return RegCreateKeyExA(root, key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                         nullptr, &handle.Handle, nullptr) == ERROR_SUCCESS &&
         RegSetValueExA(handle.Handle, name.c_str(), 0, JournalOldType(number),
                        reinterpret_cast<const BYTE*>(data.data()),
                        DWORD(data.size())) == ERROR_SUCCESS;
}

bool RestoreIniEntry(uint32_t flags, const std::string& file, const std::string& section,
                     const std::string& key, const std::string& old) {
  bool done = true;
  if (flags & IniHadValue)
    done = WriteIniEntry(section, key, old, file);
  else
    DeleteIniEntry(file, section, key.c_str());
  // The section the run made goes only when nothing else has been put in it.
  if ((flags & IniNewSection) && !IniSectionHasKeys(section, file))
    DeleteIniEntry(file, section, nullptr);
  // Written out, so that a file the run made can be deleted next.
  if (!file.empty()) WritePrivateProfileStringA(nullptr, nullptr, nullptr, file.c_str());
  // Only the write of an old value counts; deletions that fail are not reported.
  return done;
}

// Program Manager's answers do not count, nor a DDE client that cannot be made.
bool RemoveProgManEntry(const std::string& group, const std::string& item) {
  try {
    TDDE dde;
    TProgManConversation progMan(dde);
    progMan.RemoveEntry(group, item);
  } catch (const std::exception&) {
  }
  return true;
}

bool RemoveAddedFont(const std::string& fontFile) {
  // Windows is told only when a font was in fact removed; the entry counts as done either way.
  if (RemoveFontResourceA(fontFile.c_str()))
    SendNotifyMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
  return true;
}

class TEntryUndo {
 public:
  explicit TEntryUndo(TSetupContext& setup) : FSetup(setup) {}
  TUndoneEntries Result;
  // Takes back one change; false when it could not be taken back now.
  bool Undo(const TJournalEntry& e);

 private:
  bool PutBackFile(const std::string& path, const std::string& copy, uint32_t attributes);
  void RestoreAtRestart(const std::string& path, const std::string& copy, uint32_t attributes);
  TSetupContext& FSetup;
};

// The copy goes back with the file's attributes (its times came with it); a
// copy that is gone has been put back already.
bool TEntryUndo::PutBackFile(const std::string& path, const std::string& copy,
                             uint32_t attributes) {
  // With the copy gone, success means the file is back in its place.
  if (!IsExistingPath(copy)) return IsExistingPath(path);
  const int32_t now = QuietAttributes(path);
  // MoveFileA does not overwrite, so the file now in the place is deleted first; a folder there is
  // left and makes the move fail.
  if (now != -1 && !(now & FILE_ATTRIBUTE_DIRECTORY)) {
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (!DeleteFileA(path.c_str())) {
      // The file keeps its attributes while it waits to be replaced at restart.
      SetFileAttributesA(path.c_str(), DWORD(now));
      RestoreAtRestart(path, copy, attributes);
      // True only when the copy was moved aside to wait.
      return !IsExistingPath(copy);
    }
  }
  MakeDirectoryChain(ParentOf(path));
  if (!MoveFileA(copy.c_str(), path.c_str())) return false;
  SetFileAttributesA(path.c_str(), attributes);
  Result.PutBack.push_back(path);
  return true;
}

// The file's place is in use: the copy, with the file's attributes, waits
// beside it to be put back at the next restart.
void TEntryUndo::RestoreAtRestart(const std::string& path, const std::string& copy,
                                  uint32_t attributes) {
  try {
    const std::string waiting = MakeUniqueTempName(ParentOf(path), WaitingExt);
    // A copy that cannot be moved stays where it is, so PutBackFile reports the entry as not
    // undone.
    if (!MoveFileA(copy.c_str(), waiting.c_str())) return;
    SetFileAttributesA(waiting.c_str(), attributes);
    RestartReplace(FSetup.System.Version, waiting, path);
    FSetup.Results.RestartFound = true;
    Result.RestoredAtRestart.push_back(path);
  } catch (const Exception&) {
  }
}

bool TEntryUndo::Undo(const TJournalEntry& e) {
  const std::vector<std::string>& f = e.Fields;
  switch (e.Kind) {
    case jkFileCreated: return DeleteCreatedFile(f[0]);
    case jkFileReplaced:
    case jkFileDeleted: return PutBackFile(f[0], f[1], e.Number);
    case jkDirectoryCreated:
      RemoveDirectoryA(f[0].c_str());  // one that is not empty is no longer the run's alone
      return true;
    case jkDirectoryRemoved:
      MakeDirectoryChain(f[0]);
      SetFileAttributesA(f[0].c_str(), e.Number);
      // Success is judged by the folder existing, whoever made it.
      return IsExistingDir(f[0]);
    case jkRegistryKeyCreated:
      DeleteRegKeyTree(FSetup.System.Version, RootKey(e.Number), f[0]);
      return true;
    case jkRegistryKeyDeleted: {
      TRegKey key;
      // Success is the key being opened or made again.
      return RegCreateKeyExA(RootKey(e.Number), f[0].c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                             KEY_QUERY_VALUE, nullptr, &key.Handle, nullptr) == ERROR_SUCCESS;
    }
    case jkRegistryValueSet: return RestoreValue(e.Number, f[0], f[1], f[2]);
    case jkIniEntrySet: return RestoreIniEntry(e.Number, f[0], f[1], f[2], f[3]);
    // A temporary folder that is already gone counts as removed.
    case jkTempFolder: return RemoveFilesAndDirs(f[0], true, true, true) || !IsExistingPath(f[0]);
    case jkProgManEntry: return RemoveProgManEntry(f[0], f[1]);
    // A library that is gone has nothing to unregister.
    case jkLibraryRegistered: return !IsExistingPath(f[0]) || CallDllUnregisterServer(f[0]);
    case jkFontAdded: return RemoveAddedFont(f[0]);
    case jkRun:
    case jkRunFinished: return true;
  }
  // Reached only by a kind outside the enumeration; it counts as done.
  return true;
}

}  // namespace

std::string ReadJournalBytes(HANDLE file) {
  std::string bytes;
  char buffer[65536];
  DWORD read = 0;
  // Stops once more than MaxJournalSize bytes are held, so ParseJournal can refuse the journal
  // without it being read to the end.
  while (bytes.size() <= MaxJournalSize && ReadFile(file, buffer, sizeof buffer, &read, nullptr) &&
         read > 0)
    bytes.append(buffer, read);
  return bytes;
}

TUndoneEntries UndoJournalEntries(TSetupContext& setup, const std::vector<TJournalEntry>& entries) {
  TEntryUndo undo(setup);
  for (const TJournalEntry& entry : entries)
    if (!undo.Undo(entry)) {
      // A failed entry does not stop the loop; later entries are still tried.
      ++undo.Result.Failed;
      LogLine(
          "Nicht zur\xFC"
          "ckgenommen: " +
          entry.Fields[0]);
    }
  return undo.Result;
}
