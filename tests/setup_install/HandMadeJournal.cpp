/*
 * Builds journal bytes field by field: little-endian integers, a CRC-32 after each header and
 * entry, and each field preceded by its length.
 */
#include "HandMadeJournal.h"

#include <zlib.h>

std::string Le(uint32_t value, int size) {
  std::string out;
  for (int i = 0; i < size; ++i) out += char(value >> (8 * i));
  return out;
}

std::string WithCrc(const std::string& bytes) {
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size()));
  return bytes + Le(uint32_t(crc), 4);
}

std::string HeaderOfVersion(uint16_t version) {
  return WithCrc(std::string("QSJour\r\x1A", 8) + Le(version, 2) + Le(0, 2));
}

std::string HandMadeEntry(uint8_t kind, const std::vector<std::string>& fields, uint32_t number) {
  std::string bytes;
  for (const std::string& field : fields) bytes += Le(uint32_t(field.size()), 4) + field;
  return WithCrc(Le(uint32_t(bytes.size()), 4) + char(kind) + Le(number, 4) + bytes);
}
