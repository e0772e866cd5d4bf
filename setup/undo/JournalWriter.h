#pragma once
// The journal of a running setup: each entry is on disk, flushed, before the
// change it announces begins. A journal that is not finished (setup was
// killed) stays, with its kept copies, for the next start of setup.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Handles.h"
#include "JournalFormat.h"
#include "SetupContext.h"

// The one folder where a setup with these rights keeps its journal and reads
// the journals of killed runs: an administrator's setup the Windows folder's
// (which only administrators and the system may use), any other setup its
// user's temporary folder's.
std::string JournalFolder(bool admin);
// Makes the journal folder for a setup with system's rights; false when it
// cannot be used (or is a reparse point).
bool MakeJournalFolder(const std::string& folder, const TSystemFacts& system);
// A journal is folder\name.jnl; its kept copies lie in folder\name.
extern const char* const JournalExt;
extern const char* const KeptCopyExt;

class TJournalWriter {
 public:
  // A new journal in folder with its run entry, naming this process's user
  // and whether it has administrator rights, and its empty folder of copies;
  // raises Exception when the folder takes none. tempDir (empty: none),
  // setup's temporary folder, is announced in the same write, before it is
  // made.
  TJournalWriter(const std::string& folder, const std::string& appId, const std::string& tempDir,
                 bool elevated);
  // Closes the journal; one that is not finished stays as it is.
  ~TJournalWriter();
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;

  const std::string& CopiesFolder() const { return FCopies; }
  const std::string& FileName() const { return FName; }
  // Writes the entry (after those staged) and flushes it; raises Exception
  // when it cannot, so that the change it announces is not made.
  void Append(TJournalKind kind, uint32_t number, const std::vector<std::string>& fields);
  // Keeps the entry to go with the next Append, in the same write: for a
  // change that begins only after that one's.
  void Stage(TJournalKind kind, uint32_t number, const std::vector<std::string>& fields);
  // The run has ended (installed, or rolled back): run-finished, then the
  // copies go. When run-finished cannot be written, the copies go only once
  // the journal is gone. Never raises; a second call does nothing.
  void EndRun();
  // Setup ends, its temporary folder gone: the run ends if it has not, then
  // the journal goes. Never raises.
  void Finish();

 private:
  std::unique_ptr<TFileHandle> FFile;
  std::string FName, FCopies, FStaged;
  bool FEnded = false, FFinishedWritten = false;
};

// Removes the copies a writer makes (never through a reparse point) and then
// folder, which stays when anything else is in it.
void RemoveCopiesFolder(const std::string& folder);
