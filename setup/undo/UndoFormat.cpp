/*
 * Builds records and the bytes of the uninstall data file from the field table. MakeUndoRecord
 * joins a record's strings and UndoRecordStrings splits them back. The two byte functions place
 * numbers little-endian and strings at fixed offsets in zero-filled buffers.
 */
#include "UndoFormat.h"

#include <algorithm>

const char UndoSignature[8] = {'u', '1', '1', '1', '-', '3', '2', 0x1A};

namespace {

const size_t kMaxAppIdLength = 63;

// Writes the low field.Size bytes of value, lowest first: 0x01020304 in a 4-byte field gives 04 03
// 02 01.
void PutLittleEndian(std::string& out, const TUndoField& field, uint32_t value) {
  for (uint32_t i = 0; i < field.Size; ++i) out[field.Offset + i] = char((value >> (8 * i)) & 0xFF);
}

void PutBytes(std::string& out, const TUndoField& field, const std::string& bytes) {
  // Replacing exactly bytes.size() characters leaves the buffer's length unchanged; callers keep
  // bytes within the field.
  out.replace(field.Offset, bytes.size(), bytes);
}

}  // namespace

TUndoRecord MakeUndoRecord(uint8_t kind, const std::vector<std::string>& strings, int32_t flags) {
  TUndoRecord record;
  record.Kind = kind;
  record.Flags = flags;
  for (const std::string& s : strings) {
    record.Data += s;
    record.Data += '\0';
    // Stops once the limit is reached and cuts afterwards, so at most MaxUndoDataLength bytes
    // remain; a string that is cut loses its NUL.
    if (record.Data.size() >= MaxUndoDataLength) break;
  }
  if (record.Data.size() > MaxUndoDataLength) record.Data.resize(MaxUndoDataLength);
  return record;
}

std::vector<std::string> UndoRecordStrings(const TUndoRecord& record) {
  std::vector<std::string> strings;
  size_t start = 0;
  while (start < record.Data.size()) {
    // find gives npos for a last string without its NUL, and min maps that to the end: "a\0b"
    // yields "a" and "b", while "a\0" yields only "a".
    size_t end = std::min(record.Data.find('\0', start), record.Data.size());
    strings.push_back(record.Data.substr(start, end - start));
    start = end + 1;
  }
  return strings;
}

std::string UndoHeaderBytes(const std::string& appId, const std::string& appDir, bool adminInstall,
                            int32_t count) {
  std::string header(UndoHeaderSize, '\0');
  PutBytes(header, uhSignature, std::string(UndoSignature, sizeof UndoSignature));
  PutLittleEndian(header, uhRecordCount, uint32_t(count));
  std::string id = appId.substr(0, kMaxAppIdLength);
  // A length byte, then up to 63 characters: an id of 70 characters keeps its first 63, with 63 in
  // front.
  PutBytes(header, uhAppId, char(id.size()) + id);
  // At most 259 characters, so the field's last byte always stays zero.
  PutBytes(header, uhAppDir, appDir.substr(0, uhAppDir.Size - 1));
  PutLittleEndian(header, uhAdminInstall, adminInstall ? 1 : 0);
  return header;
}

std::string UndoRecordBytes(const TUndoRecord& record) {
  std::string bytes(UndoRecordHeaderSize, '\0');
  PutLittleEndian(bytes, urFlags, uint32_t(record.Flags));
  PutLittleEndian(bytes, urKind, record.Kind);
  size_t length = std::min<size_t>(record.Data.size(), MaxUndoDataLength);
  PutLittleEndian(bytes, urDataLength, uint32_t(length));
  return bytes.append(record.Data, 0, length);
}
