// The install journal reader on arbitrary bytes: it refuses them, or returns
// entries that the writer turns back into the same bytes (less a torn tail),
// and the plan of the next start keeps to the run's folder of copies.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JournalFormat.h"
#include "JournalPlan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  TJournal journal;
  try {
    journal = ParseJournal(bytes);
  } catch (const EJournalRefused&) {
    return 0;
  }
  // What the next start would undo: refused, or a plan in which every kept
  // copy lies in the folder of copies.
  try {
    const TJournalPlan plan = PlanJournalUndo(journal, "C:\\J\\vs-1");
    for (const TJournalEntry& entry : plan.Undo) {
      if (entry.Kind != jkFileReplaced && entry.Kind != jkFileDeleted) continue;
      std::string start = entry.Fields[1].substr(0, 10);
      for (char& c : start) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (start != "c:\\j\\vs-1\\" || entry.Fields[1].find('\\', 10) != std::string::npos) std::abort();
    }
  } catch (const EJournalRefused&) {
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
