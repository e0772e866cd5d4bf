/*
 * Serialises indexed pictures, masks and multi-size icons into Windows BMP and ICO bytes. Every
 * multi-byte field is written little-endian through Put16 and Put32. Each file is built in order:
 * headers, then a colour table, then pixel rows stored bottom-up with each row padded to four
 * bytes. The 256-entry table is taken from PaletteColour. EncodeMask8 reuses EncodeBmp8, and
 * EncodeIcon builds every image body first so the icon directory can record each body's size and
 * offset.
 */
#include "bmpfile.h"

namespace {

// Low byte first, as BMP and ICO store all their integers.
void Put16(Bytes& b, uint32_t v) {
  b.push_back(v & 0xFF);
  b.push_back((v >> 8) & 0xFF);
}

void Put32(Bytes& b, uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

// Bytes per stored row, rounded up to a multiple of four: w = 70 gives (560 + 31) / 32 * 4 = 72
// bytes at 8 bits, and 12 bytes at 1 bit.
int RowBytes(int w, int bits) { return ((w * bits + 31) / 32) * 4; }

// The 40-byte info header; colours = 0 means the table holds the full 2^bits entries.
void PutInfoHeader(Bytes& b, int w, int h, int bits, uint32_t image_size, uint32_t colours) {
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  Put32(b, 0);  // BI_RGB
  Put32(b, image_size);
  Put32(b, 2835);  // 72 dpi
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
}

// Entries are stored blue, green, red, reserved, so the 256 entries take the 1024 bytes the
// encoders count in their offsets.
void PutPalette(Bytes& b) {
  for (int i = 0; i < 256; ++i) {
    Rgb c = PaletteColour(static_cast<uint8_t>(i));
    b.push_back(static_cast<uint8_t>(c.b));
    b.push_back(static_cast<uint8_t>(c.g));
    b.push_back(static_cast<uint8_t>(c.r));
    b.push_back(0);
  }
}

// Bottom-up rows of 8-bit indices.
void PutPixels8(Bytes& b, int w, int h, const std::vector<uint8_t>& px) {
  // Bytes to add after each row to reach RowBytes; w = 70 gives 2.
  int pad = RowBytes(w, 8) - w;
  for (int y = h - 1; y >= 0; --y) {
    b.insert(b.end(), px.begin() + y * w, px.begin() + (y + 1) * w);
    b.insert(b.end(), pad, 0);
  }
}

// Bottom-up rows of bits; `bit` says which pixels are set.
template <typename F>
void PutBits(Bytes& b, int w, int h, F bit) {
  int row = RowBytes(w, 1);
  for (int y = h - 1; y >= 0; --y) {
    Bytes line(row, 0);
    // Pixel x sets bit 7 - x % 8 of byte x / 8, leftmost pixel in the high bit: x = 9 sets 0x40 in
    // byte 1.
    for (int x = 0; x < w; ++x)
      if (bit(x, y)) line[x / 8] |= 0x80 >> (x % 8);
    b.insert(b.end(), line.begin(), line.end());
  }
}

void PutFileHeader(Bytes& b, uint32_t total, uint32_t offset) {
  b.push_back('B');
  b.push_back('M');
  Put32(b, total);
  Put32(b, 0);
  Put32(b, offset);
}

}  // namespace

Bytes EncodeBmp8(const Indexed& pic) {
  uint32_t image = RowBytes(pic.w, 8) * pic.h;
  // Pixels start after the 14-byte file header, the 40-byte info header and the 1024-byte colour
  // table.
  uint32_t offset = 14 + 40 + 1024;
  Bytes b;
  PutFileHeader(b, offset + image, offset);
  PutInfoHeader(b, pic.w, pic.h, 8, image, 0);
  PutPalette(b);
  PutPixels8(b, pic.w, pic.h, pic.px);
  return b;
}

Bytes EncodeMask1(const Mask& m) {
  uint32_t image = RowBytes(m.w, 1) * m.h;
  // Here the colour table has only two entries, 8 bytes.
  uint32_t offset = 14 + 40 + 8;
  Bytes b;
  PutFileHeader(b, offset + image, offset);
  PutInfoHeader(b, m.w, m.h, 1, image, 0);
  Put32(b, 0x00000000);  // 0: black
  Put32(b, 0x00FFFFFF);  // 1: white
  // A set bit means transparent, so transparent pixels show white and opaque ones black.
  PutBits(b, m.w, m.h, [&](int x, int y) { return !m.opaque[y * m.w + x]; });
  return b;
}

Bytes EncodeMask8(const Mask& m) {
  Indexed pic{m.w, m.h, std::vector<uint8_t>(m.w * m.h)};
  // In the 3-3-2 palette index 0 is black and index 255 is white, matching the 1-bit mask.
  for (size_t i = 0; i < pic.px.size(); ++i) pic.px[i] = m.opaque[i] ? 0 : 255;
  return EncodeBmp8(pic);
}

Bytes EncodeIcon(const std::vector<Sprite>& images) {
  std::vector<Bytes> bodies;
  for (const Sprite& s : images) {
    const int w = s.pic.w, h = s.pic.h;
    Bytes body;
    uint32_t image = (RowBytes(w, 8) + RowBytes(w, 1)) * h;
    PutInfoHeader(body, w, h * 2, 8, image, 0);  // height covers image and AND mask
    PutPalette(body);
    std::vector<uint8_t> px(s.pic.px);
    // Transparent pixels go to index 0 so the colour image adds nothing where the AND mask lets
    // the screen through.
    for (size_t i = 0; i < px.size(); ++i)
      if (!s.mask.opaque[i]) px[i] = 0;
    PutPixels8(body, w, h, px);
    PutBits(body, w, h, [&](int x, int y) { return !s.mask.opaque[y * w + x]; });
    bodies.push_back(body);
  }
  Bytes b;
  // Directory header: reserved 0, type 1 for icons, image count.
  Put16(b, 0);
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(images.size()));
  // The first body follows the 6-byte header and one 16-byte directory entry per image.
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(images.size());
  for (size_t k = 0; k < images.size(); ++k) {
    b.push_back(static_cast<uint8_t>(images[k].pic.w));
    b.push_back(static_cast<uint8_t>(images[k].pic.h));
    b.push_back(0);  // 256 colours
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 8);
    Put32(b, static_cast<uint32_t>(bodies[k].size()));
    Put32(b, offset);
    offset += static_cast<uint32_t>(bodies[k].size());
  }
  for (const Bytes& body : bodies) b.insert(b.end(), body.begin(), body.end());
  return b;
}
