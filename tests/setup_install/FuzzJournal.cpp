// The install journal reader on arbitrary bytes: it refuses them, or returns
// entries that the writer turns back into the same bytes (less a torn tail).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JournalFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TJournal journal;
  try {
    journal = ParseJournal(bytes);
  } catch (const EJournalRefused&) {
    return 0;
  }
  std::string again = JournalHeaderBytes();
  for (const TJournalEntry& entry : journal.Entries) again += JournalEntryBytes(entry);
  // The reserved header bytes are not checked beyond the checksum, so only
  // the entries must come back as they were.
  if (again.size() > bytes.size() || bytes.compare(JournalHeaderSize, again.size() - JournalHeaderSize, again,
                                                   JournalHeaderSize, std::string::npos) != 0)
    std::abort();
  if (journal.TornTail == (again.size() == bytes.size())) std::abort();
  return 0;
}
