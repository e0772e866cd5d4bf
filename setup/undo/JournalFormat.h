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

// Version 2 names the run's writer in its run entry and knows the temporary
// folder entry, version 3 the entries of Program Manager, self-registration
// and fonts; older journals are still read.
constexpr uint16_t JournalVersion = 3;
constexpr uint16_t JournalVersionWithoutWriter = 1;
constexpr uint32_t JournalHeaderSize = 16;
constexpr uint32_t JournalEntryOverhead = 13;  // length, kind, number; the CRC after the fields
constexpr uint32_t MaxJournalEntrySize = 1 << 20;
// A journal is read whole: one larger than this is refused unread.
constexpr uint32_t MaxJournalSize = 64 << 20;

// Entry kinds and the number of fields each holds.
enum TJournalKind : uint8_t {
  jkRun = 1,             // application id, folder of the kept copies, the writer's SID (version
                         // 2); number: JournalWriterElevated (version 2)
  jkFileCreated,         // path
  jkFileReplaced,        // path, kept copy; number: the file's attributes
  jkFileDeleted,         // path, kept copy; number: the file's attributes
  jkDirectoryCreated,    // path
  jkRegistryKeyCreated,  // key; number: root
  jkRegistryValueSet,    // key, name, old data (empty when there was none); number: see
                         // RegistryValueNumber
  jkIniEntrySet,         // file, section, key, old value; number: IniHadValue, IniNewSection
  jkRunFinished,         // nothing: the run succeeded or was rolled back
  jkDirectoryRemoved,    // path; number: its attributes
  jkRegistryKeyDeleted,  // key; number: root
  jkTempFolder,          // setup's temporary folder: path (version 2)
  jkProgManEntry,        // Program Manager: group, item (empty: the group itself) (version 3)
  jkLibraryRegistered,   // a new library's self-registration: path (version 3)
  jkFontAdded,           // a new font added for the session: font file (version 3)
};

// The run entry's number: the writer had administrator rights.
constexpr uint32_t JournalWriterElevated = 1;

// The number of a registry value entry: the root's low 24 bits (every root is
// 0x80000000 plus a small number) and the old value's type in the high byte,
// JournalNoOldValue when there was none.
constexpr uint32_t JournalNoOldValue = 0xFF;
constexpr uint32_t RegistryValueNumber(uint32_t root, uint32_t oldType) {
  return (root & 0xFFFFFF) | (oldType << 24);
}
constexpr uint32_t JournalValueRoot(uint32_t number) { return 0x80000000u | (number & 0xFFFFFF); }
constexpr uint32_t JournalOldType(uint32_t number) { return number >> 24; }

// Flags of an INI entry's number.
constexpr uint32_t IniHadValue = 1;    // the old value is in the entry
constexpr uint32_t IniNewSection = 2;  // the run made the section

struct TJournalEntry {
  TJournalKind Kind = jkRun;
  uint32_t Number = 0;
  std::vector<std::string> Fields;
};

struct TJournal {
  uint16_t Version = JournalVersion;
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

// Raises EJournalRefused saying that the journal is damaged, and where.
[[noreturn]] void RefuseDamagedJournal(const char* why);

std::string JournalHeaderBytes();
// One entry as the file holds it (of the current version); raises
// EJournalRefused for a kind with the wrong number of fields or an entry over
// MaxJournalEntrySize.
std::string JournalEntryBytes(const TJournalEntry& entry);
// The entries the bytes hold; raises EJournalRefused, also for more than
// MaxJournalSize bytes.
TJournal ParseJournal(const std::string& bytes);
