#pragma once
// Taking back what a journal announces: the one undo of an install run,
// whether it failed or was cancelled (from its own journal, at once) or was
// killed (at the next start of setup). A kind of change is undone here and
// nowhere else.
#include <windows.h>

#include <string>
#include <vector>

#include "JournalFormat.h"
#include "SetupContext.h"

struct TUndoneEntries {
  // Changes that could not be taken back, each logged.
  int Failed = 0;
  // Files whose places were in use: they come back at the next restart.
  std::vector<std::string> RestoredAtRestart;
  // Files put back in their places as they were.
  std::vector<std::string> PutBack;
};

// The bytes of an open journal: at most one more than a journal may hold,
// so that a larger one is refused.
std::string ReadJournalBytes(HANDLE file);
// Takes back the entries in the order given (newest first), each whatever
// the others do; a file put back at the next restart sets
// setup.Results.RestartFound. Never raises.
TUndoneEntries UndoJournalEntries(TSetupContext& setup, const std::vector<TJournalEntry>& entries);
