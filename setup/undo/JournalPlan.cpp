#include "JournalPlan.h"

#include "Format.h"

namespace {

[[noreturn]] void Damaged(const char* why) { RefuseDamagedJournal(why); }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool StartsWithNoCase(const std::string& text, const std::string& start) {
  if (text.size() < start.size()) return false;
  for (size_t i = 0; i < start.size(); ++i)
    if (Lower(text[i]) != Lower(start[i])) return false;
  return true;
}

// A kept copy is a file directly in the run's folder of copies; anything else
// would let the journal move any file over any other.
bool IsCopyOfRun(const std::string& copy, const std::string& folder) {
  if (folder.empty() || !StartsWithNoCase(copy, folder + "\\")) return false;
  const std::string name = copy.substr(folder.size() + 1);
  return !name.empty() && name.find_first_of("\\/:") == std::string::npos && name != "." &&
         name != "..";
}

}  // namespace

TJournalPlan PlanJournalUndo(const TJournal& journal, const std::string& copiesFolder) {
  TJournalPlan plan;
  plan.CopiesFolder = copiesFolder;
  if (journal.Entries.empty()) return plan;
  plan.AppId = journal.Entries[0].Fields[0];
  const std::string& named = journal.Entries[0].Fields[1];
  if (named.size() != copiesFolder.size() || !StartsWithNoCase(named, copiesFolder))
    Damaged("Ordner der Kopien");
  for (size_t i = 1; i < journal.Entries.size(); ++i) {
    const TJournalEntry& entry = journal.Entries[i];
    if (plan.Finished) Damaged("nach dem Ende");
    if (entry.Kind == jkRun) Damaged("Anfang");
    if ((entry.Kind == jkFileReplaced || entry.Kind == jkFileDeleted) &&
        !IsCopyOfRun(entry.Fields[1], plan.CopiesFolder))
      Damaged("Kopie");
    if (entry.Kind == jkRunFinished)
      plan.Finished = true;
    else
      plan.Undo.push_back(entry);
  }
  if (plan.Finished) plan.Undo.clear();
  std::vector<TJournalEntry>(plan.Undo.rbegin(), plan.Undo.rend()).swap(plan.Undo);
  return plan;
}

std::string RecoveryText(const TJournalPlan& plan) {
  return Format(
      "Eine Installation von \"%s\" wurde abgebrochen, bevor sie abgeschlossen war (zum Beispiel "
      "durch einen Stromausfall).\r\n\r\nSetup nimmt jetzt die %d \xC4nderungen dieser "
      "Installation zur\xFC"
      "ck und stellt die Dateien wieder her, die sie \xFC"
      "berschrieben oder gel\xF6scht hat. Danach wird Setup fortgesetzt.\r\n\r\nWenn Sie auf "
      "Abbrechen klicken, wird Setup beendet; die \xC4nderungen werden dann beim n\xE4"
      "chsten Start von Setup zur\xFC"
      "ckgenommen.",
      {plan.AppId, long(plan.Undo.size())});
}
