#include "JournalPlan.h"

#include "Format.h"
#include "PathUtil.h"
#include "Strings.h"
#include "UniqueName.h"

namespace {

[[noreturn]] void Damaged(const char* why) { RefuseDamagedJournal(why); }

const char* const CopyExt = ".bak";
const char* const TempFolderExt = ".tmp";
const uint32_t UserHiveRoot = 0x80000001;
// The roots a registry entry may name: classes, current user, local machine,
// users, current configuration, dynamic data.
const uint32_t PredefinedRoots[] = {0x80000000, UserHiveRoot, 0x80000002,
                                    0x80000003, 0x80000005,   0x80000006};
const size_t ShownNameLength = 100;

bool IsPredefinedRoot(uint32_t root) {
  for (uint32_t predefined : PredefinedRoots)
    if (root == predefined) return true;
  return false;
}

// The part of path after folder and a backslash; empty when path is not there.
std::string NameIn(const std::string& path, const std::string& folder) {
  if (folder.empty() || path.size() <= folder.size() + 1 ||
      !StartsWithIgnoringCase(path, folder + "\\"))
    return "";
  return path.substr(folder.size() + 1);
}

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\..." or "\\server\share\...", with no "." or ".." step and no device
// prefix: the journal names nothing the writer would not have made.
bool IsFullPath(const std::string& path) {
  const bool drive = path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && path[2] == '\\';
  const bool network =
      path.size() > 2 && path.compare(0, 2, "\\\\") == 0 && path[2] != '?' && path[2] != '.';
  if (!drive && !network) return false;
  const std::string steps = "\\" + path.substr(drive ? 3 : 2) + "\\";
  return steps.find("\\.\\") == std::string::npos && steps.find("\\..\\") == std::string::npos &&
         path.find('/') == std::string::npos && path.find(':', 2) == std::string::npos;
}

// A bare name (of a file in a folder of Windows) or a full path.
bool IsBareNameOrFullPath(const std::string& file) {
  if (file.find_first_of("\\/:") == std::string::npos)
    return !file.empty() && file != "." && file != "..";
  return IsFullPath(file);
}

uint32_t RootOf(const TJournalEntry& entry) {
  return entry.Kind == jkRegistryValueSet ? JournalValueRoot(entry.Number) : entry.Number;
}

void CheckEntry(const TJournalEntry& entry, const std::string& copies) {
  const std::vector<std::string>& f = entry.Fields;
  switch (entry.Kind) {
    case jkFileReplaced:
    case jkFileDeleted:
      if (!IsTempName(NameIn(f[1], copies), CopyExt)) Damaged("Kopie");
      // fall through
    case jkFileCreated:
    case jkLibraryRegistered:
    case jkDirectoryCreated:
    case jkDirectoryRemoved:
      if (!IsFullPath(f[0])) Damaged("Pfad");
      break;
    case jkTempFolder:
      if (!IsFullPath(f[0]) ||
          !IsTempName(NameIn(f[0], DropSlash(DirectoryPart(f[0]))), TempFolderExt))
        Damaged("tempor\xE4rer Ordner");
      break;
    case jkRegistryKeyCreated:
    case jkRegistryKeyDeleted:
      if (f[0].empty() || f[0][0] == '\\') Damaged("Schl\xFCssel");
      // fall through
    case jkRegistryValueSet:
      if (!IsPredefinedRoot(RootOf(entry))) Damaged("Stammschl\xFCssel");
      break;
    case jkIniEntrySet:
      // An empty file is the Windows profile.
      if (!f[0].empty() && !IsBareNameOrFullPath(f[0])) Damaged("INI-Datei");
      break;
    case jkFontAdded:
      if (!IsBareNameOrFullPath(f[0])) Damaged("Schriftart");
      break;
    case jkProgManEntry:
      // A quote would end the name inside Program Manager's command.
      if (f[0].empty() || (f[0] + f[1]).find('"') != std::string::npos) Damaged("Programmgruppe");
      break;
    case jkRun: Damaged("Anfang");
    case jkRunFinished: break;
  }
}

bool NamesUserHive(const TJournalEntry& entry) {
  return (entry.Kind == jkRegistryKeyCreated || entry.Kind == jkRegistryKeyDeleted ||
          entry.Kind == jkRegistryValueSet) &&
         RootOf(entry) == UserHiveRoot;
}

// The name as the box shows it: no line breaks or other control characters
// that could make it look like setup's own text, and not too long.
std::string ShownName(const std::string& name) {
  std::string shown = name.substr(0, ShownNameLength);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < ' ') c = '?';
  return shown;
}

}  // namespace

TJournalPlan PlanJournalUndo(const TJournal& journal, const std::string& copiesFolder) {
  TJournalPlan plan;
  plan.CopiesFolder = copiesFolder;
  if (journal.Entries.empty()) return plan;
  const TJournalEntry& run = journal.Entries[0];
  plan.AppId = run.Fields[0];
  const std::string& named = run.Fields[1];
  if (named.size() != copiesFolder.size() || !StartsWithIgnoringCase(named, copiesFolder))
    Damaged("Ordner der Kopien");
  if (run.Fields.size() > 2) plan.WriterSid = run.Fields[2];
  plan.WriterElevated = (run.Number & JournalWriterElevated) != 0;
  std::vector<TJournalEntry> temp;
  for (size_t i = 1; i < journal.Entries.size(); ++i) {
    const TJournalEntry& entry = journal.Entries[i];
    if (plan.Finished) Damaged("nach dem Ende");
    CheckEntry(entry, plan.CopiesFolder);
    plan.NamesUserHive = plan.NamesUserHive || NamesUserHive(entry);
    if (entry.Kind == jkRunFinished)
      plan.Finished = true;
    else
      (entry.Kind == jkTempFolder ? temp : plan.Undo).push_back(entry);
  }
  // An ended run leaves only its temporary folder to clear; it goes last.
  if (plan.Finished) plan.Undo.clear();
  plan.Changes = int(plan.Undo.size());
  plan.Undo.insert(plan.Undo.begin(), temp.begin(), temp.end());
  std::vector<TJournalEntry>(plan.Undo.rbegin(), plan.Undo.rend()).swap(plan.Undo);
  return plan;
}

std::string RecoveryText(const TJournalPlan& plan) {
  return Format(
      "Eine Installation von \"%s\" wurde abgebrochen, bevor sie abgeschlossen war (zum Beispiel "
      "durch einen Stromausfall). Den Namen nennt ihr Protokoll.\r\n\r\nSetup nimmt jetzt die %d "
      "\xC4nderungen dieser Installation zur\xFC"
      "ck und stellt die Dateien wieder her, die sie \xFC"
      "berschrieben oder gel\xF6scht hat. Danach wird Setup fortgesetzt.\r\n\r\nWenn Sie auf "
      "Abbrechen klicken, wird Setup beendet; die \xC4nderungen werden dann beim n\xE4"
      "chsten Start von Setup zur\xFC"
      "ckgenommen.",
      {ShownName(plan.AppId), long(plan.Changes)});
}
