// Windows bitmap files of one colour, made for the tests of the wizard's
// pictures (the compiler's check and the wizard's showing).
#pragma once
#include <cstdint>
#include <string>

namespace bitmapfixture {

inline void PutLE(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
}

// width x height pixels of colour r, g, b: with bits of 8 or fewer through a
// palette of 1 << bits entries, the first one the colour.
inline std::string SolidBitmap(int width, int height, uint8_t r, uint8_t g, uint8_t b,
                               int bits = 24, uint32_t compression = 0) {
  const uint32_t colours = bits <= 8 ? 1u << bits : 0;
  const uint32_t stride = (uint32_t(width) * bits + 31) / 32 * 4;
  const uint32_t pixelsAt = 14 + 40 + 4 * colours, rows = uint32_t(height < 0 ? -height : height);
  std::string out = "BM";
  PutLE(out, pixelsAt + stride * rows, 4);
  PutLE(out, 0, 4);
  PutLE(out, pixelsAt, 4);
  for (uint32_t v : {40u, uint32_t(width), uint32_t(height)}) PutLE(out, v, 4);
  PutLE(out, 1, 2);
  PutLE(out, uint32_t(bits), 2);
  PutLE(out, compression, 4);
  for (int i = 0; i < 5; ++i) PutLE(out, 0, 4);
  for (uint32_t i = 0; i < colours; ++i) out += i == 0 ? std::string{char(b), char(g), char(r), 0} : std::string(4, '\0');
  std::string row;
  if (bits == 24)
    for (int x = 0; x < width; ++x) row += {char(b), char(g), char(r)};
  row.resize(stride, '\0');
  for (uint32_t y = 0; y < rows; ++y) out += row;
  return out;
}

}  // namespace bitmapfixture
