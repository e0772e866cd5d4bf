#pragma once
// Every number in setup's files, and in a program's headers, is stored
// little-endian.
#include <cstdint>

// The unsigned number in the `bytes` bytes at `at` (at most four).
inline uint32_t ReadLittleEndian(const void* at, int bytes = 4) {
  const unsigned char* p = static_cast<const unsigned char*>(at);
  uint32_t value = 0;
  for (int i = bytes; i-- > 0;) value = value << 8 | p[i];
  return value;
}
