#pragma once
// The install journal: what a run is about to change, written ahead of each
// change and flushed, so that a run killed at any point can be undone at the
// next start of setup. The layout is described in docs/install-journal.md; a
// journal that its writer cannot have written is refused whole, never applied
// in part.
#include <cstdint>
#include <string>
#include <vector>

#include "SetupErrors.h"

constexpr uint16_t JournalVersion = 1;
constexpr uint32_t JournalHeaderSize = 16;
constexpr uint32_t JournalEntryOverhead = 13;  // length, kind, number; the CRC after the fields
constexpr uint32_t MaxJournalEntrySize = 1 << 20;

// Entry kinds and the number of fields each holds.
enum TJournalKind : uint8_t {
  jkRun = 1,             // application id, folder of the kept copies
  jkFileCreated,         // path
  jkFileReplaced,        // path, kept copy; number: the file's attributes
  jkFileDeleted,         // path, kept copy; number: the file's attributes
  jkDirectoryCreated,    // path
  jkRegistryKeyCreated,  // key; number: root
  jkRegistryValueSet,    // key, name, old data (empty when there was none); number: root, then
                         // the old type in the high byte (0xFF: no old value)
  jkIniEntrySet,         // file, section, key, old value; number: 1 when there was one
  jkRunFinished,         // nothing: the run succeeded or was rolled back
};

struct TJournalEntry {
  TJournalKind Kind = jkRun;
  uint32_t Number = 0;
  std::vector<std::string> Fields;
};

struct TJournal {
  std::vector<TJournalEntry> Entries;
  // The last entry was being written when the run died: its change had not
  // begun, and it is left out.
  bool TornTail = false;
};

// The journal is damaged or of another version; the message is shown as it
// stands.
class EJournalRefused : public Exception {
 public:
  using Exception::Exception;
};

std::string JournalHeaderBytes();
// One entry as the file holds it; raises EJournalRefused for a kind with the
// wrong number of fields or an entry over MaxJournalEntrySize.
std::string JournalEntryBytes(const TJournalEntry& entry);
// The entries the bytes hold; raises EJournalRefused.
TJournal ParseJournal(const std::string& bytes);
