// Pictures in the 16 colours of the standard VGA palette, and their BMP files.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

enum TVgaColour : uint8_t {
  vBlack,
  vMaroon,
  vGreen,
  vOlive,
  vNavy,
  vPurple,
  vTeal,
  vSilver,
  vGray,
  vRed,
  vLime,
  vYellow,
  vBlue,
  vFuchsia,
  vAqua,
  vWhite
};
constexpr int VgaColourCount = 16;

struct TRgb {
  int r, g, b;
};
TRgb VgaRgb(uint8_t index);

struct TPicture16 {
  int w = 0, h = 0;
  std::vector<uint8_t> px;  // palette indices, top row first
  TPicture16(int width, int height, uint8_t fill) : w(width), h(height), px(size_t(w * h), fill) {}
  uint8_t& At(int x, int y) { return px[size_t(y * w + x)]; }
  uint8_t At(int x, int y) const { return px[size_t(y * w + x)]; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// A 4-bit BMP with the sixteen colours as its colour table.
Bytes EncodeBmp4(const TPicture16& pic);

// An icon file of the pictures (largest first), each 4 bits per pixel with
// the sixteen colours; pixels of colour transparent are masked out.
Bytes EncodeIco4(const std::vector<TPicture16>& pictures, uint8_t transparent);

// A picture drawn as rows of letters, one letter per colour (see the
// legend in the source, "." for fuchsia, the transparent colour of the
// small images); throws when a row has the wrong width.
TPicture16 PictureFromRows(const std::vector<std::string>& rows);

// Mixes two palette colours in a 4 x 4 ordered pattern: t = 0 gives a,
// t = 1 gives b.
uint8_t Dithered(uint8_t a, uint8_t b, double t, int x, int y);
