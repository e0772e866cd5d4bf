/*
 * Parses the bytes of an uninstall data file into a TUndoLog. A fixed-size header gives the app
 * id, the app directory, the admin flag and a record count. That many records follow, each a fixed
 * header plus a data block. Every length and value is checked against its field's bounds, and any
 * breach raises EUndoLogRefused. A wrong signature gets the foreign-file text; any other fault,
 * including bytes left after the last record, gets the damaged text.
 */
#include "UndoLogReader.h"

#include <cstring>

const char* const UndoLogForeignText = "Die Datei ist keine Deinstallationsdatei.";
const char* const UndoLogDamagedText =
    "Die Deinstallationsdatei ist besch\xE4"
    "digt.";

namespace {

const uint8_t LastRecordKind = rkRegistryValue;

[[noreturn]] void Damaged() { throw EUndoLogRefused(UndoLogDamagedText); }

// Reads field.Size bytes at field.Offset as little-endian, from the highest byte down, so each
// shift makes room for the next lower byte; for example, bytes 0x34 0x12 give 0x1234.
uint32_t GetLittleEndian(const char* at, const TUndoField& field) {
  uint32_t value = 0;
  for (uint32_t i = field.Size; i-- > 0;) value = (value << 8) | uint8_t(at[field.Offset + i]);
  return value;
}

void ParseHeader(const std::string& bytes, TUndoLog& log, int32_t& count) {
  // The signature is checked first, so a file too short to hold even the signature counts as
  // foreign rather than damaged.
  if (bytes.size() < uhSignature.Size ||
      std::memcmp(bytes.data() + uhSignature.Offset, UndoSignature, uhSignature.Size) != 0)
    throw EUndoLogRefused(UndoLogForeignText);
  if (bytes.size() < UndoHeaderSize) Damaged();
  const char* header = bytes.data();
  count = int32_t(GetLittleEndian(header, uhRecordCount));
  uint8_t idLength = uint8_t(header[uhAppId.Offset]);
  // A count with its top bit set turns negative here and is refused; idLength must be below the
  // field size, so the length byte plus the text stay inside the field.
  if (count < 0 || idLength >= uhAppId.Size) Damaged();
  log.AppId.assign(header + uhAppId.Offset + 1, idLength);
  const char* dir = header + uhAppDir.Offset;
  // The directory must be zero-terminated within its field; a field with no zero byte is damage.
  const void* end = std::memchr(dir, '\0', uhAppDir.Size);
  if (end == nullptr) Damaged();
  log.AppDir.assign(dir, static_cast<const char*>(end));
  uint32_t admin = GetLittleEndian(header, uhAdminInstall);
  if (admin > 1) Damaged();
  log.AdminInstall = admin == 1;
}

// The record at pos; pos moves past it.
TUndoRecord ParseRecord(const std::string& bytes, size_t& pos) {
  // pos never exceeds bytes.size() (it starts at UndoHeaderSize, which ParseHeader checked, and
  // each advance is bounded), so this subtraction cannot wrap.
  if (bytes.size() - pos < UndoRecordHeaderSize) Damaged();
  const char* at = bytes.data() + pos;
  TUndoRecord record;
  record.Flags = int32_t(GetLittleEndian(at, urFlags));
  record.Kind = uint8_t(GetLittleEndian(at, urKind));
  uint32_t length = GetLittleEndian(at, urDataLength);
  pos += UndoRecordHeaderSize;
  // The data length is checked against the bytes left after the record header, so a record cut
  // short at the end of the file is refused.
  if (record.Kind > LastRecordKind || length > MaxUndoDataLength || bytes.size() - pos < length)
    Damaged();
  record.Data.assign(bytes, pos, length);
  pos += length;
  return record;
}

}  // namespace

TUndoLog ParseUndoLog(const std::string& bytes) {
  TUndoLog log;
  int32_t count = 0;
  ParseHeader(bytes, log, count);
  size_t pos = UndoHeaderSize;
  for (int32_t i = 0; i < count; ++i) log.Records.push_back(ParseRecord(bytes, pos));
  // Bytes left over after the counted records mean the file does not match its header.
  if (pos != bytes.size()) Damaged();
  return log;
}
