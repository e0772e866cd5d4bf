/*
 * Provides the pixels that window tests compare. LoadArt decodes the module's indexed bitmap
 * resources into top-row-first COLORREF images. CopyPart and MaskedPart paint parts of those
 * images onto an expected image, clipped at its edges. CaptureWindow reads the real client area in
 * the same layout.
 */
#include "ArtPixels.h"

Image LoadArt(int id) {
  Image img;
  HMODULE module = GetModuleHandleA(nullptr);
  // Resource type 2 is RT_BITMAP. A missing resource gives an empty 0 x 0 image.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
  if (!found) return img;
  auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, found)));
  int bits = header->biBitCount;
  if (bits != 1 && bits != 4 && bits != 8) return img;
  // A biClrUsed of zero means a full table of 2^bits colours, for example 16 at 4 bits.
  int colours = header->biClrUsed ? static_cast<int>(header->biClrUsed) : 1 << bits;
  // The colour table follows a header that is biSize bytes long, and the pixel data follows the
  // table.
  auto* table = reinterpret_cast<const RGBQUAD*>(reinterpret_cast<const BYTE*>(header) +
                                                 header->biSize);
  const BYTE* data = reinterpret_cast<const BYTE*>(table + colours);
  img.width = header->biWidth;
  img.height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
  // Rows are padded to whole 32-bit words: a width of 60 at 4 bits is 240 bits, so (240 + 31) / 32
  // = 8 words, which is 32 bytes.
  int stride = ((img.width * bits + 31) / 32) * 4;
  img.pixels.resize(size_t(img.width) * img.height);
  for (int y = 0; y < img.height; ++y) {
    // A positive height stores rows bottom-up, so output row y reads stored row height - 1 - y.
    const BYTE* row = data + size_t(header->biHeight < 0 ? y : img.height - 1 - y) * stride;
    for (int x = 0; x < img.width; ++x) {
      int bit = x * bits;
      // Pixels are packed from the high bit down: at 4 bits, x = 3 starts at bit 12, in byte 1,
      // shifted by 8 - 4 - 4 = 0, so it is the low nibble.
      int index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
      const RGBQUAD& c = table[index];
      img.At(x, y) = RGB(c.rgbRed, c.rgbGreen, c.rgbBlue);
    }
  }
  return img;
}

void CopyPart(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int dx = x + i, dy = y + j;
      // Only the destination is clipped, so the source rectangle must lie inside src.
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      dst.At(dx, dy) = src.At(sx + i, sy + j);
    }
}

void MaskedPart(Image& dst, const Image& picture, const Image& mask, int sx, int sy,
                int mask_sy, int w, int h, int x, int y) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int dx = x + i, dy = y + j;
      if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
      // The mask is read at row mask_sy + j but at the picture's column sx + i.
      dst.At(dx, dy) = (dst.At(dx, dy) & mask.At(sx + i, mask_sy + j)) | picture.At(sx + i, sy + j);
    }
}

Image CaptureWindow(HWND window) {
  Image img;
  RECT client;
  GetClientRect(window, &client);
  img.width = client.right;
  img.height = client.bottom;
  HDC dc = GetDC(window);
  HDC mem = CreateCompatibleDC(dc);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = img.width;
  // A negative height makes the section top-down, matching the order of Image pixels.
  bi.bmiHeader.biHeight = -img.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(mem, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(mem, section);
  BitBlt(mem, 0, 0, img.width, img.height, dc, 0, 0, SRCCOPY);
  // GdiFlush makes the BitBlt finish before the bits are read.
  GdiFlush();
  img.pixels.resize(size_t(img.width) * img.height);
  const DWORD* p = static_cast<const DWORD*>(bits);
  for (size_t i = 0; i < img.pixels.size(); ++i)
    img.pixels[i] = RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF);
  SelectObject(mem, old);
  DeleteObject(section);
  DeleteDC(mem);
  ReleaseDC(window, dc);
  return img;
}
