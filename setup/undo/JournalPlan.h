#pragma once
// What the next start of setup does with the journal of a run that did not
// end: the changes to undo, newest first, and what to tell the user.
#include <string>
#include <vector>

#include "JournalFormat.h"

struct TJournalPlan {
  std::string AppId, CopiesFolder;
  // Who wrote the journal, as its run entry says (version 2; empty before).
  std::string WriterSid;
  bool WriterElevated = false;
  // An entry changes the hive of whoever undoes it, not of its writer.
  bool NamesUserHive = false;
  // The run ended (installed or rolled back) and was killed while clearing
  // up: only its temporary folder, its journal and its copies go.
  bool Finished = false;
  std::vector<TJournalEntry> Undo;  // newest first
  // Changes among Undo that the user is told of: all but setup's own
  // temporary folder.
  int Changes = 0;
};

// Raises EJournalRefused for a journal its writer cannot have written: a
// folder of copies other than copiesFolder (the one beside the journal), a
// run entry after the first, an entry after run-finished, a kept copy that is
// not a copy the writer names in the folder of copies, a root that is not a
// predefined one, a registry key created or deleted without a name, a path
// that is not full or climbs with "..", a temporary folder not named as setup
// names it, a Program Manager entry without a group or with a quote.
TJournalPlan PlanJournalUndo(const TJournal& journal, const std::string& copiesFolder);
// The message that tells the user what setup is about to do; the name comes
// from the journal, which the text says.
std::string RecoveryText(const TJournalPlan& plan);
