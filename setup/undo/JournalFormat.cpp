/*
 * Writes and parses the undo journal. Its header is the signature, a two-byte version, two zero
 * bytes, and a CRC32 of those twelve bytes. Each entry is a four-byte length of its field bytes, a
 * kind byte, a four-byte number, the fields, each as a four-byte length and its bytes, then a
 * CRC32 of everything before it; all numbers are little-endian. ParseJournal accepts the versions
 * from JournalVersionWithoutWriter to JournalVersion and turns a half-written last entry into
 * TornTail. Any other fault raises EJournalRefused through RefuseDamagedJournal.
 */
#include "JournalFormat.h"

#include <zlib.h>

#include "Format.h"

namespace {

const char Signature[8] = {'Q', 'S', 'J', 'o', 'u', 'r', '\r', '\x1A'};

// Fields of each kind of the current version, by kind number; 0 for the
// numbers that are no kind.
const uint8_t FieldCounts[] = {0, 3, 1, 2, 2, 1, 1, 3, 4, 0, 1, 1, 1, 2, 1, 1};
constexpr uint8_t KindCount = sizeof FieldCounts / sizeof FieldCounts[0];
// The kinds each version knows are those below this number, by version:
// version 1 had no temporary folder entry (and no writer in its run entry),
// version 2 nothing of Program Manager, self-registration or fonts.
const uint8_t KindEnds[] = {0, jkTempFolder, jkProgManEntry, KindCount};
constexpr uint8_t RunFieldsWithoutWriter = 2;

const char* const DamagedText =
    "Das Protokoll einer abgebrochenen Installation ist besch\xE4"
    "digt (%s). Es wird nichts davon r\xFC"
    "ckg\xE4ngig gemacht.";
const char* const VersionText =
    "Das Protokoll einer abgebrochenen Installation hat die Version %d, die diese Version von "
    "Setup nicht kennt.";

[[noreturn]] void Damaged(const char* why) { RefuseDamagedJournal(why); }

void PutNumber(std::string& out, uint32_t value, int size) {
  // Lowest byte first; GetNumber reads it back the same way.
  for (int i = 0; i < size; ++i) out += char(value >> (8 * i));
}

uint32_t GetNumber(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = 0; i < size; ++i) value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
  return value;
}

uint32_t Checksum(const std::string& bytes, size_t at, size_t size) {
  return uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.data() + at), uInt(size)));
}

bool KnownKind(uint8_t kind, uint16_t version) { return kind >= jkRun && kind < KindEnds[version]; }

size_t FieldCount(uint8_t kind, uint16_t version) {
  // Only version 1 stores its run entry with two fields; every other kind and version use
  // FieldCounts.
  return kind == jkRun && version == JournalVersionWithoutWriter ? RunFieldsWithoutWriter
                                                                 : FieldCounts[kind];
}

uint16_t ReadHeader(const std::string& bytes) {
  if (bytes.size() > MaxJournalSize)
    Damaged(
        "Gr\xF6\xDF"
        "e");
  if (bytes.size() < JournalHeaderSize || bytes.compare(0, 8, Signature, 8) != 0)
    Damaged("kein Protokoll");
  // The checksum at offset 12 covers the signature, version and zero bytes before it.
  if (GetNumber(bytes, 12, 4) != Checksum(bytes, 0, 12)) Damaged("Kopf");
  const uint32_t version = GetNumber(bytes, 8, 2);
  // A version outside the range is refused with its own message rather than as damage.
  if (version < JournalVersionWithoutWriter || version > JournalVersion)
    throw EJournalRefused(Format(VersionText, {long(version)}));
  return uint16_t(version);
}

// The fields of the entry whose field bytes lie at [at, end).
std::vector<std::string> ReadFields(const std::string& bytes, size_t at, size_t end) {
  std::vector<std::string> fields;
  while (at < end) {
    // The length is checked against the bytes left before substr, so a field never reaches past
    // the entry's checksum.
    if (end - at < 4 || GetNumber(bytes, at, 4) > end - at - 4) Damaged("Feld");
    const uint32_t length = GetNumber(bytes, at, 4);
    fields.push_back(bytes.substr(at + 4, length));
    at += 4 + length;
  }
  return fields;
}

}  // namespace

void RefuseDamagedJournal(const char* why) {
  throw EJournalRefused(Format(DamagedText, {std::string(why)}));
}

std::string JournalHeaderBytes() {
  std::string out(Signature, 8);
  PutNumber(out, JournalVersion, 2);
  PutNumber(out, 0, 2);
  PutNumber(out, Checksum(out, 0, out.size()), 4);
  return out;
}

std::string JournalEntryBytes(const TJournalEntry& entry) {
  if (!KnownKind(entry.Kind, JournalVersion) ||
      entry.Fields.size() != FieldCount(entry.Kind, JournalVersion))
    Damaged("Eintragsart");
  std::string fields;
  for (const std::string& field : entry.Fields) {
    PutNumber(fields, uint32_t(field.size()), 4);
    fields += field;
  }
  // Entries are bounded on writing by the same limit the parser enforces.
  if (fields.size() > MaxJournalEntrySize - JournalEntryOverhead) Damaged("Eintragsl\xE4nge");
  std::string out;
  PutNumber(out, uint32_t(fields.size()), 4);
  out += char(entry.Kind);
  PutNumber(out, entry.Number, 4);
  out += fields;
  PutNumber(out, Checksum(out, 0, out.size()), 4);
  return out;
}

TJournal ParseJournal(const std::string& bytes) {
  TJournal journal;
  journal.Version = ReadHeader(bytes);
  for (size_t at = JournalHeaderSize; at < bytes.size();) {
    const size_t left = bytes.size() - at;
    // With fewer than four bytes left, length 0 still gives a size above left, so the remnant
    // counts as a torn tail.
    const uint32_t length = left >= 4 ? GetNumber(bytes, at, 4) : 0;
    if (length > MaxJournalEntrySize - JournalEntryOverhead) Damaged("Eintragsl\xE4nge");
    const size_t size = JournalEntryOverhead + length;
    // The run died while this entry was written: the change it announces
    // had not begun.
    const bool last = left <= size;
    // Only the last entry may be short or fail its checksum and be dropped as torn. For example,
    // 20 bytes left and an entry of 30 means the write was cut off, while a bad checksum on an
    // earlier entry is damage.
    if (left < size ||
        (last && GetNumber(bytes, at + size - 4, 4) != Checksum(bytes, at, size - 4))) {
      journal.TornTail = true;
      break;
    }
    if (GetNumber(bytes, at + size - 4, 4) != Checksum(bytes, at, size - 4))
      Damaged(
          "Pr\xFC"
          "fsumme");
    TJournalEntry entry;
    const uint8_t kind = uint8_t(bytes[at + 4]);
    if (!KnownKind(kind, journal.Version)) Damaged("Eintragsart");
    // Every journal must begin with a run entry.
    if (journal.Entries.empty() && kind != jkRun) Damaged("Anfang");
    entry.Kind = TJournalKind(kind);
    entry.Number = GetNumber(bytes, at + 5, 4);
    // The fields lie between the number, ending at at + 9, and the final checksum.
    entry.Fields = ReadFields(bytes, at + 9, at + size - 4);
    if (entry.Fields.size() != FieldCount(kind, journal.Version)) Damaged("Felder");
    journal.Entries.push_back(std::move(entry));
    at += size;
  }
  return journal;
}
