/*
 * Writes a journal entry just before each change to files, directories, the registry, INI files,
 * Program Manager or fonts, holding what is needed to take that change back, as read from the
 * machine at the time of the call. File and directory paths are stored in full. A registry tree
 * about to be deleted is written out key by key with its values. Most steps append one entry;
 * several new files are staged and then appended together with the last.
 */
#include "WriteAhead.h"

#include "Handles.h"
#include "JournalWriter.h"
#include "RegistryKeys.h"
#include "RegistryTree.h"
#include "WinFiles.h"
#include "WinRegIni.h"

namespace {

// Any failed open, including a refused one, counts as the key being absent.
bool KeyExists(uint32_t root, const std::string& key) {
  TRegKey handle;
  return RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_QUERY_VALUE, &handle.Handle) ==
         ERROR_SUCCESS;
}

// The value's type and data; false when it is not there.
bool ReadValue(uint32_t root, const std::string& key, const std::string& name, DWORD& type,
               std::string& data) {
  TRegKey handle;
  if (RegOpenKeyExA(RootKey(root), key.c_str(), 0, KEY_QUERY_VALUE, &handle.Handle) !=
      ERROR_SUCCESS)
    return false;
  DWORD size = 0;
  if (RegQueryValueExA(handle.Handle, name.c_str(), nullptr, &type, nullptr, &size) !=
      ERROR_SUCCESS)
    return false;
  // The first query gives the size of the buffer; a value of zero bytes needs no second read.
  data.assign(size, '\0');
  if (size == 0) return true;
  return RegQueryValueExA(handle.Handle, name.c_str(), nullptr, &type,
                          reinterpret_cast<BYTE*>(&data[0]), &size) == ERROR_SUCCESS;
}

void AheadOfTree(TJournalWriter& journal, uint32_t root, const std::string& key,
                 const TRegTree& tree) {
  // Each key is written as deleted before its values and then its subkeys, so parents come first:
  // Root\A, its values, then Root\A\B.
  journal.Append(jkRegistryKeyDeleted, root, {key});
  for (const TRegValue& value : tree.Values)
    journal.Append(jkRegistryValueSet, RegistryValueNumber(root, value.Type),
                   {key, value.Name, value.Data});
  for (const TRegTree& sub : tree.Subkeys) AheadOfTree(journal, root, key + "\\" + sub.Name, sub);
}

}  // namespace

void AheadOfFileCreated(TJournalWriter* journal, const std::string& path) {
  AheadOfFilesCreated(journal, {path});
}

void AheadOfFilesCreated(TJournalWriter* journal, const std::vector<std::string>& paths) {
  if (!journal) return;
  std::vector<std::string> missing;
  for (const std::string& path : paths)
    if (!IsExistingPath(path)) missing.push_back(FullPath(path));
  if (missing.empty()) return;
  // All but the last are staged and the last is appended, so the whole group goes out in one
  // write.
  for (size_t i = 0; i + 1 < missing.size(); ++i) journal->Stage(jkFileCreated, 0, {missing[i]});
  journal->Append(jkFileCreated, 0, {missing.back()});
}

void AheadOfDirectoryCreated(TJournalWriter* journal, const std::string& path) {
  if (journal) journal->Append(jkDirectoryCreated, 0, {FullPath(path)});
}

void AheadOfDirectoryRemoved(TJournalWriter* journal, const std::string& path) {
  // The attributes are read before the removal and stored as the entry's flags.
  if (journal)
    journal->Append(jkDirectoryRemoved, uint32_t(QuietAttributes(path)), {FullPath(path)});
}

void AheadOfRegistryKey(TJournalWriter* journal, uint32_t root, const std::string& key) {
  if (!journal || key.empty() || KeyExists(root, key)) return;
  // Deleting the first missing key takes everything the run makes below it.
  std::string first = key;
  // Walks the prefixes from the root down: for A\B\C with A present and A\B absent, A\B is
  // recorded; when every prefix exists, the full key is.
  for (size_t slash = key.find('\\'); slash != std::string::npos; slash = key.find('\\', slash + 1))
    if (!KeyExists(root, key.substr(0, slash))) {
      first = key.substr(0, slash);
      break;
    }
  journal->Append(jkRegistryKeyCreated, root, {first});
}

void AheadOfRegistryValue(TJournalWriter* journal, uint32_t root, const std::string& key,
                          const std::string& name) {
  if (!journal) return;
  DWORD type = 0;
  std::string data;
  const bool existed = ReadValue(root, key, name, type, data);
  // A missing value is stored with JournalNoOldValue as its type and empty data.
  journal->Append(jkRegistryValueSet, RegistryValueNumber(root, existed ? type : JournalNoOldValue),
                  {key, name, existed ? data : std::string()});
}

void AheadOfRegistryTreeDeleted(TJournalWriter* journal, uint32_t root, const std::string& key) {
  TRegTree tree;
  // Nothing is written when ReadRegTree fails.
  if (journal && ReadRegTree(RootKey(root), key, tree)) AheadOfTree(*journal, root, key, tree);
}

void AheadOfIniEntry(TJournalWriter* journal, const std::string& file, const std::string& section,
                     const std::string& key) {
  if (!journal) return;
  // Named with its folder, the file goes into the journal as a full path.
  const bool inFolder = file.find('\\') != std::string::npos;
  if (inFolder) AheadOfFileCreated(journal, file);
  const bool had = IniEntryPresent(section, key, file);
  // IniHadValue marks an old value to restore; IniNewSection marks a section that this change
  // creates.
  const uint32_t flags =
      (had ? IniHadValue : 0) | (IniSectionPresent(section, file) ? 0 : IniNewSection);
  journal->Append(jkIniEntrySet, flags,
                  {inFolder ? FullPath(file) : file, section, key,
                   had ? ReadIniEntry(section, key, file) : std::string()});
}

void AheadOfProgManEntry(TJournalWriter* journal, const std::string& group,
                         const std::string& item) {
  if (journal) journal->Append(jkProgManEntry, 0, {group, item});
}

void AheadOfLibraryRegistered(TJournalWriter* journal, const std::string& path) {
  if (journal) journal->Append(jkLibraryRegistered, 0, {FullPath(path)});
}

void AheadOfFontAdded(TJournalWriter* journal, const std::string& fontFile) {
  if (journal) journal->Append(jkFontAdded, 0, {fontFile});
}
