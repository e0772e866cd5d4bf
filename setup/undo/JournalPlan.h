#pragma once
// What the next start of setup does with the journal of a run that did not
// end: the changes to undo, newest first, and what to tell the user.
#include <string>
#include <vector>

#include "JournalFormat.h"

struct TJournalPlan {
  std::string AppId, CopiesFolder;
  // The run ended (installed or rolled back) and was killed while clearing
  // up: nothing is undone, only its journal and copies go.
  bool Finished = false;
  std::vector<TJournalEntry> Undo;  // newest first
};

// Raises EJournalRefused for a journal its writer cannot have written: a
// folder of copies other than copiesFolder (the one beside the journal), a
// run entry after the first, an entry after run-finished, a kept copy that is
// not a file of the folder of copies.
TJournalPlan PlanJournalUndo(const TJournal& journal, const std::string& copiesFolder);
// The message that tells the user what setup is about to do.
std::string RecoveryText(const TJournalPlan& plan);
