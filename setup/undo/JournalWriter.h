#pragma once
// The journal of a running install run: each entry is on disk, flushed,
// before the change it announces begins. A journal that is not finished
// (the run was killed) stays, with its kept copies, for the next start of
// setup on the machine.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Handles.h"
#include "JournalFormat.h"

// Where journals lie, in the order a run tries them: the Windows directory's
// folder (found by any user's setup), else the user's temporary folder's.
std::vector<std::string> JournalFolders();
// A journal is folder\name.jnl; its kept copies lie in folder\name.
extern const char* const JournalExt;

class TJournalWriter {
 public:
  // A new journal with its run entry and its empty folder of copies in the
  // first of folders that takes them; raises Exception when none does.
  // tempDir (empty: none), setup's temporary folder, is older than the
  // journal: it is announced as created in the same write as the run entry,
  // so that no kill after the journal's start leaves it.
  TJournalWriter(const std::vector<std::string>& folders, const std::string& appId,
                 const std::string& tempDir);
  // Closes the journal; one that is not finished stays as it is.
  ~TJournalWriter();
  TJournalWriter(const TJournalWriter&) = delete;
  TJournalWriter& operator=(const TJournalWriter&) = delete;

  const std::string& CopiesFolder() const { return FCopies; }
  const std::string& FileName() const { return FName; }
  // Writes the entry and flushes it; raises Exception when it cannot, so
  // that the change it announces is not made.
  void Append(TJournalKind kind, uint32_t number, const std::vector<std::string>& fields);
  // The run has ended: run-finished, then the journal, the copies left and
  // their folder go. Never raises.
  void Finish();

 private:
  std::unique_ptr<TFileHandle> FFile;
  std::string FName, FCopies;
};

// Removes the files in folder and then folder.
void RemoveCopiesFolder(const std::string& folder);
