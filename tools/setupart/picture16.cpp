/*
 * Encodes 16-colour pictures as Windows BMP and ICO files using the standard VGA palette. PutDib4
 * writes the shared part: a 40-byte info header, the 16-entry colour table and 4-bit pixel rows,
 * bottom row first, each padded to 4 bytes. EncodeBmp4 puts a 14-byte file header in front of it.
 * EncodeIco4 writes one such image per picture with doubled height and a 1-bit mask after it,
 * behind a directory. PictureFromRows and Dithered fill pictures from letter rows and a 4 x 4
 * threshold pattern.
 */
#include "picture16.h"

#include <stdexcept>

namespace {

const TRgb Vga[VgaColourCount] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                  {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                  {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                  {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// The letters of PictureFromRows, in palette order.
const char Legend[] = "kmGonptsgrLybfaw";

const int Bayer4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

void Put16(Bytes& b, uint32_t v) {
  b.push_back(uint8_t(v & 0xFF));
  b.push_back(uint8_t(v >> 8));
}
void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Rows round up to whole 32-bit words. Example: 13 pixels at 4 bits is 52 bits, which becomes 8
// bytes; 16 pixels at 1 bit becomes 4 bytes.
uint32_t RowBytes(int width, int bits) { return uint32_t((width * bits + 31) / 32 * 4); }

// The info header, colour table and pixel rows (bottom row first) of a 4-bit
// picture; an icon's header counts its mask rows in the height.
void PutDib4(Bytes& b, const TPicture16& pic, int headerHeight, const uint8_t* masked) {
  const uint32_t row = RowBytes(pic.w, 4);
  Put32(b, 40);
  Put32(b, uint32_t(pic.w));
  Put32(b, uint32_t(headerHeight));
  Put16(b, 1);
  Put16(b, 4);
  Put32(b, 0);  // uncompressed
  Put32(b, row * uint32_t(pic.h));
  // 2835 pixels per metre is about 72 dots per inch.
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, VgaColourCount);
  Put32(b, 0);
  for (const TRgb& c : Vga) {
    b.push_back(uint8_t(c.b));
    b.push_back(uint8_t(c.g));
    b.push_back(uint8_t(c.r));
    b.push_back(0);
  }
  for (int y = pic.h - 1; y >= 0; --y) {
    Bytes line(row, 0);
    for (int x = 0; x < pic.w; ++x) {
      // Masked pixels are stored black in the colour image, so where the mask lets the screen
      // through they leave it unchanged.
      uint8_t c = masked && pic.At(x, y) == *masked ? uint8_t(vBlack) : pic.At(x, y);
      // Even x goes into the high nibble. Example: x = 3 lands in the low nibble of byte 1.
      line[size_t(x / 2)] |= uint8_t(c << (x % 2 ? 0 : 4));
    }
    b.insert(b.end(), line.begin(), line.end());
  }
}

}  // namespace

TRgb VgaRgb(uint8_t index) { return Vga[index]; }

Bytes EncodeBmp4(const TPicture16& pic) {
  // The pixels start after the 14-byte file header, the 40-byte info header and 64 bytes of colour
  // table: 118.
  const uint32_t offset = 14 + 40 + 4 * VgaColourCount;
  Bytes b;
  b.push_back('B');
  b.push_back('M');
  Put32(b, offset + RowBytes(pic.w, 4) * uint32_t(pic.h));
  Put32(b, 0);
  Put32(b, offset);
  PutDib4(b, pic, pic.h, nullptr);
  return b;
}

Bytes EncodeIco4(const std::vector<TPicture16>& pictures, uint8_t transparent) {
  std::vector<Bytes> images;
  for (const TPicture16& pic : pictures) {
    Bytes image;
    // An icon's header height counts both the colour rows and the mask rows, hence twice the
    // picture's height.
    PutDib4(image, pic, 2 * pic.h, &transparent);
    const uint32_t row = RowBytes(pic.w, 1);
    for (int y = pic.h - 1; y >= 0; --y) {
      Bytes line(row, 0);
      for (int x = 0; x < pic.w; ++x)
        if (pic.At(x, y) == transparent) line[size_t(x / 8)] |= uint8_t(0x80 >> (x % 8));
      image.insert(image.end(), line.begin(), line.end());
    }
    images.push_back(image);
  }
  Bytes b;
  Put16(b, 0);
  Put16(b, 1);  // an icon
  Put16(b, uint32_t(images.size()));
  // The first image starts after the 6-byte header and a 16-byte directory entry per image.
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    b.push_back(uint8_t(pictures[i].w));
    b.push_back(uint8_t(pictures[i].h));
    b.push_back(VgaColourCount);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, uint32_t(images[i].size()));
    Put32(b, offset);
    offset += uint32_t(images[i].size());
  }
  for (const Bytes& image : images) b.insert(b.end(), image.begin(), image.end());
  return b;
}

TPicture16 PictureFromRows(const std::vector<std::string>& rows) {
  // The width comes from the first row; rows.at(0) throws when there are no rows.
  TPicture16 pic(int(rows.at(0).size()), int(rows.size()), vBlack);
  for (int y = 0; y < pic.h; ++y) {
    if (int(rows[size_t(y)].size()) != pic.w)
      throw std::runtime_error("row of wrong width: " + rows[size_t(y)]);
    for (int x = 0; x < pic.w; ++x) {
      char c = rows[size_t(y)][size_t(x)];
      // '.' becomes 'f', fuchsia's letter, index 13 in Legend.
      if (c == '.') c = 'f';
      // The search covers only the 16 letters, so a zero byte or any other character is reported
      // as unknown.
      const char* at = c ? std::char_traits<char>::find(Legend, VgaColourCount, c) : nullptr;
      if (!at) throw std::runtime_error(std::string("unknown colour letter ") + c);
      pic.At(x, y) = uint8_t(at - Legend);
    }
  }
  return pic;
}

uint8_t Dithered(uint8_t a, uint8_t b, double t, int x, int y) {
  // b is chosen where t * 16 exceeds the cell's threshold plus 0.5. Example: t = 0.5 gives b on
  // the 8 cells with thresholds 0 to 7, t = 0 never gives b, and t = 1 always does.
  return t * 16 > Bayer4[y & 3][x & 3] + 0.5 ? b : a;
}
