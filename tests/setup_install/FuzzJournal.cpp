// The install journal reader on arbitrary bytes: it refuses them, or returns
// entries that the writer turns back into the same bytes (less a torn tail),
// and the plan of the next start keeps to the run's folder of copies.
// The mutator writes the checksums of most inputs anew, as the writer would,
// so that changed entries reach the plan instead of failing their CRC-32.
#include <zlib.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "JournalFormat.h"
#include "JournalFuzzInput.h"
#include "JournalPlan.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

// One input in this many keeps the checksums the mutation left.
const unsigned KeepChecksumsOneIn = 8;

void PutChecksum(uint8_t* data, size_t at, size_t size) {
  const uint32_t sum = uint32_t(crc32(0, data + at, uInt(size)));
  for (int i = 0; i < 4; ++i) data[at + size + i] = uint8_t(sum >> (8 * i));
}

uint32_t GetLength(const uint8_t* data) {
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 |
         uint32_t(data[3]) << 24;
}

// The header's and every whole entry's CRC-32; a cut last entry stays cut.
void WriteChecksums(uint8_t* data, size_t size) {
  if (size < JournalHeaderSize) return;
  PutChecksum(data, 0, JournalHeaderSize - 4);
  for (size_t at = JournalHeaderSize; size - at >= JournalEntryOverhead;) {
    const uint32_t length = GetLength(data + at);
    if (length > size - at - JournalEntryOverhead) return;
    PutChecksum(data, at, JournalEntryOverhead - 4 + length);
    at += JournalEntryOverhead + length;
  }
}

bool InCopiesFolder(const std::string& path) {
  const std::string folder = std::string(FuzzCopiesFolder) + "\\";
  if (path.size() <= folder.size() || path.find('\\', folder.size()) != std::string::npos)
    return false;
  for (size_t i = 0; i < folder.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(path[i])) !=
        std::tolower(static_cast<unsigned char>(folder[i])))
      return false;
  return true;
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  size = LLVMFuzzerMutate(data, size, maxSize);
  if (seed % KeepChecksumsOneIn != 0) WriteChecksums(data, size);
  return size;
}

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
    const TJournalPlan plan = PlanJournalUndo(journal, FuzzCopiesFolder);
    for (const TJournalEntry& entry : plan.Undo)
      if ((entry.Kind == jkFileReplaced || entry.Kind == jkFileDeleted) &&
          !InCopiesFolder(entry.Fields[1]))
        std::abort();
    RecoveryText(plan);  // the box's text is built for any plan the checks let through
  } catch (const EJournalRefused&) {
  }
  std::string again = JournalHeaderBytes();
  for (const TJournalEntry& entry : journal.Entries) again += JournalEntryBytes(entry);
  // The reserved header bytes are not checked beyond the checksum, so only
  // the entries must come back as they were.
  if (again.size() > bytes.size() ||
      bytes.compare(JournalHeaderSize, again.size() - JournalHeaderSize, again, JournalHeaderSize,
                    std::string::npos) != 0)
    std::abort();
  if (journal.TornTail == (again.size() == bytes.size())) std::abort();
  return 0;
}
