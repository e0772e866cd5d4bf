// Pixels of the game's bitmap resources and a small model of the masked
// blits, to say what the window should show.
#pragma once

#include <windows.h>

#include <vector>

struct Image {
  int width = 0, height = 0;
  std::vector<COLORREF> pixels;  // top row first
  COLORREF At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  COLORREF& At(int x, int y) { return pixels[size_t(y) * width + x]; }
};

// Decodes an indexed (1, 4 or 8 bits) bitmap resource of this module.
Image LoadArt(int id);

// Copies a w x h part of src from (sx, sy) to (x, y) of dst.
void CopyPart(Image& dst, const Image& src, int sx, int sy, int w, int h, int x, int y);
// The two raster operations of a masked blit: AND with the mask, OR with the picture.
void MaskedPart(Image& dst, const Image& picture, const Image& mask, int sx, int sy,
                int mask_sy, int w, int h, int x, int y);

// The pixels of a window's client area, read through the window's DC.
Image CaptureWindow(HWND window);
