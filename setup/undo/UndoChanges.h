#pragma once
// The uninstall log: every change of the install run, recorded as it is
// made, saved for the uninstaller on success and undone on failure.
#include <list>
#include <string>
#include <vector>

#include "UndoFormat.h"

class TUndoChanges {
 public:
  TUndoChanges() = default;
  TUndoChanges(const TUndoChanges&) = delete;
  TUndoChanges& operator=(const TUndoChanges&) = delete;
  ~TUndoChanges() { Clear(); }

  std::string AppId;          // the application's title
  std::string AppDir;         // the application directory, when the setup names it
  bool AdminInstall = false;  // installed with administrative rights

  // Appends a record at the newest end: the strings joined, each followed by
  // a NUL, cut to MaxUndoDataLength bytes.
  void AddRecord(uint8_t kind, const std::vector<std::string>& strings, int32_t flags);
  // Releases all records without undoing them and empties the fields.
  void Clear();
  // Writes the uninstall data file (created or truncated, not shared).
  // Raises EInOutError with the system's text on failure.
  void SaveToFile(const std::string& path) const;

  // Oldest first.
  std::list<TUndoRecord>& Records() { return FRecords; }
  const std::list<TUndoRecord>& Records() const { return FRecords; }

 private:
  std::list<TUndoRecord> FRecords;
};
