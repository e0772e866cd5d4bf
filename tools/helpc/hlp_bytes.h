// Little-endian bytes as the help file stores them, and the viewer's
// compressed numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Bytes {
 public:
  std::vector<uint8_t> v;
  void U8(uint8_t b) { v.push_back(b); }
  void U16(uint16_t x) { U8(uint8_t(x)), U8(uint8_t(x >> 8)); }
  void U32(uint32_t x) { U16(uint16_t(x)), U16(uint16_t(x >> 16)); }
  void Text(const std::string& s) { v.insert(v.end(), s.begin(), s.end()), U8(0); }
  // The text cut or zero-filled to `size` bytes, always ending in a zero.
  void Padded(const std::string& s, size_t size) {
    std::string t = s.substr(0, size - 1);
    v.insert(v.end(), t.begin(), t.end());
    v.resize(v.size() + size - t.size(), 0);
  }
  void Append(const Bytes& b) { v.insert(v.end(), b.v.begin(), b.v.end()); }
  size_t Size() const { return v.size(); }
  void Put32(size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = uint8_t(x >> (8 * i));
  }
};

constexpr int32_t None = -1;

// The lowest bit says the wide form.
inline void CompressedLong(Bytes& b, int32_t x) {
  if (x >= -0x4000 && x < 0x4000)
    b.U16(uint16_t(x * 2 + 0x8000));
  else
    b.U32(uint32_t(x) * 2 + 0x80000000u + 1);
}
inline void CompressedUShort(Bytes& b, uint16_t x) {
  if (x < 0x80)
    b.U8(uint8_t(x * 2));
  else
    b.U16(uint16_t(x * 2 + 1));
}
inline void CompressedShort(Bytes& b, int16_t x) { b.U8(uint8_t(x * 2 + 0x80)); }
