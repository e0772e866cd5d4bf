// Typed access to the fields of one description block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "description.h"

namespace setupc {

struct NamedBits {
  const char* Name;
  uint32_t Bits;
};

// Each Windows half "from every system on": 95 family 4.0, NT 3.1.
constexpr uint32_t kAnyWindows = 0x030A0400;

class BlockReader {
 public:
  BlockReader(const Description& d, const Block& b) : Desc(d), Blk(b) {}

  bool Has(const char* key);
  const Field* Find(const char* key);
  // Fails unless the key is present.
  const Field& Require(const char* key);

  std::string Text(const char* key);  // code page 1252; empty when absent
  uint32_t Flags(const char* key, const std::vector<NamedBits>& names);
  uint32_t Choice(const char* key, const std::vector<NamedBits>& names, uint32_t absent);
  int64_t Integer(const char* key, int64_t min, int64_t max, int64_t absent);
  uint32_t Version(const char* key, uint32_t absent);
  int32_t Colour(const char* key, int32_t absent);
  bool FileVersion(const char* key, uint32_t& ms, uint32_t& ls);
  bool Time(const char* key, uint64_t& ticks);
  std::string HexBytes(const char* key);

  [[noreturn]] void FailAt(const Field& f, const std::string& message) const;
  [[noreturn]] void FailAtBlock(const std::string& message) const;

  const Description& Desc;
  const Block& Blk;
};

std::string ToAnsi(const BlockReader& r, const Field& f, const std::string& utf8);

}  // namespace setupc
