#include "Pictures.h"

Pictures g_pictures;

namespace {

constexpr BYTE Level8[8] = {0, 36, 73, 109, 146, 182, 219, 255};
constexpr BYTE Level4[4] = {0, 85, 170, 255};

void ReplacePalette(HPALETTE palette) {
  if (g_pictures.palette) DeleteObject(g_pictures.palette);
  g_pictures.palette = palette;
}

// A mask is a plain bitmap resource; the platform converts it.
HBITMAP LoadMask(int id) {
  return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
}

struct SetEntry {
  int id;
  bool mask;
  HBITMAP Pictures::*slot;
};

constexpr SetEntry FirstSet[] = {
    {PicCup, false, &Pictures::cup},
    {PicCupMask, true, &Pictures::cup_mask},
    {PicPanel, false, &Pictures::panel},
    {PicSheet, false, &Pictures::sheet},
    {PicBigGlyphs, false, &Pictures::big_glyphs},
    {PicBigGlyphMask, true, &Pictures::big_glyph_mask},
    {PicMat, false, &Pictures::mat},
    {PicMatMask, true, &Pictures::mat_mask},
    {PicButton, false, &Pictures::button},
    {PicButtonMask, true, &Pictures::button_mask},
    {PicButtonDown, false, &Pictures::button_down},
    {PicButtonDownMask, true, &Pictures::button_down_mask},
    {PicSmallGlyphs, false, &Pictures::small_glyphs},
    {PicSmallGlyphMask, true, &Pictures::small_glyph_mask},
};

constexpr SetEntry SecondSet[] = {
    {PicBigGlyphs, false, &Pictures::big_glyphs},
    {PicBigGlyphMask, true, &Pictures::big_glyph_mask},
    {PicTray, false, &Pictures::tray},
    {PicDice, false, &Pictures::dice},
    {PicDiceMask, true, &Pictures::dice_mask},
    {PicDiceLit, false, &Pictures::dice_lit},
    {PicDiceLitMask, true, &Pictures::dice_lit_mask},
    {PicShake, false, &Pictures::shake},
    {PicShakeMask, true, &Pictures::shake_mask},
    {PicTotalBox, false, &Pictures::total_box},
};

template <size_t N>
bool BuildSet(HWND window, const SetEntry (&set)[N]) {
  for (const SetEntry& e : set) {
    HBITMAP& slot = g_pictures.*e.slot;
    if (slot) DeleteObject(slot);
    slot = e.mask ? LoadMask(e.id) : LoadPicture(window, e.id);
    if (!slot) return false;
  }
  return true;
}

template <size_t N>
void DeleteSet(const SetEntry (&set)[N]) {
  for (const SetEntry& e : set) {
    HBITMAP& slot = g_pictures.*e.slot;
    if (slot) DeleteObject(slot);
    slot = nullptr;
  }
}

}  // namespace

int ColourTableSize(const BITMAPINFOHEADER* header) {
  if (header->biSize == sizeof(BITMAPCOREHEADER)) {
    switch (reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount) {
      case 1: return 6;
      case 4: return 48;
      case 8: return 768;
      default: return 0;
    }
  }
  if (header->biSize == sizeof(BITMAPINFOHEADER)) {
    if (header->biClrUsed != 0) return 4 * static_cast<int>(header->biClrUsed);
    switch (header->biBitCount) {
      case 1: return 8;
      case 4: return 64;
      case 8: return 1024;
      default: return 0;
    }
  }
  return 0;
}

HPALETTE BuildPalette(HWND window) {
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } table;
  table.version = 0x300;
  table.count = 256;
  for (int i = 0; i < 256; ++i) {
    table.entries[i].peRed = Level8[(i >> 5) & 7];
    table.entries[i].peGreen = Level8[(i >> 2) & 7];
    table.entries[i].peBlue = Level4[i & 3];
    table.entries[i].peFlags = 0;
  }
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&table));
  if (!palette) {
    MessageBoxA(window, "Fehler bei CreatePalette", "Quaderon", MB_OK);
    return nullptr;
  }
  // Only the newest palette is kept: the older ones are no longer selected anywhere.
  ReplacePalette(palette);
  return palette;
}

HBITMAP LoadPicture(HWND window, int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  if (!loaded) return nullptr;
  auto* header = static_cast<const BITMAPINFOHEADER*>(LockResource(loaded));
  if (!header) return nullptr;
  if (!BuildPalette(window)) {
    MessageBoxA(window, "Fehler bei PaletteInit!", "Quaderon", MB_OK);
    return nullptr;
  }
  HDC dc = GetGameDC(window);
  const BYTE* bits =
      reinterpret_cast<const BYTE*>(header) + header->biSize + ColourTableSize(header);
  HBITMAP bitmap = CreateDIBitmap(dc, header, CBM_INIT, bits,
                                  reinterpret_cast<const BITMAPINFO*>(header), DIB_RGB_COLORS);
  ReleaseDC(window, dc);
  FreeResource(loaded);
  return bitmap;
}

bool BuildFirstSet(HWND window) { return BuildSet(window, FirstSet); }
bool BuildSecondSet(HWND window) { return BuildSet(window, SecondSet); }

void DeletePictures() {
  DeleteSet(FirstSet);
  DeleteSet(SecondSet);
  ReplacePalette(nullptr);
}

HDC GetGameDC(HWND window) {
  HDC dc = GetDC(window);
  if (g_pictures.palette) {
    SelectPalette(dc, g_pictures.palette, FALSE);
    RealizePalette(dc);
  }
  return dc;
}

SIZE PictureSize(HBITMAP bitmap) {
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

void DrawPart(HDC dc, HBITMAP bitmap, int sx, int sy, int w, int h, int x, int y) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, bitmap);
  BitBlt(dc, x, y, w, h, source, sx, sy, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

void DrawPicture(HDC dc, HBITMAP bitmap, int x, int y) {
  SIZE size = PictureSize(bitmap);
  DrawPart(dc, bitmap, 0, 0, size.cx, size.cy, x, y);
}

namespace {

void BlitMasked(HDC dc, HBITMAP picture, HBITMAP mask, int sx, int w, int h, int x, int y) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, mask);
  BitBlt(dc, x, y, w, h, source, sx, 0, SRCAND);
  SelectObject(source, picture);
  BitBlt(dc, x, y, w, h, source, sx, 0, SRCPAINT);
  SelectObject(source, old);
  DeleteDC(source);
}

}  // namespace

void DrawMasked(HDC dc, HBITMAP picture, HBITMAP mask, int x, int y) {
  SIZE size = PictureSize(picture);
  BlitMasked(dc, picture, mask, 0, size.cx, size.cy, x, y);
}

void DrawFrame(HDC dc, HBITMAP strip, HBITMAP mask, int frame, int frame_w, int frame_h,
               int x, int y) {
  BlitMasked(dc, strip, mask, frame * frame_w, frame_w, frame_h, x, y);
}

Canvas OpenCanvas(HDC like, int w, int h) {
  Canvas c;
  c.dc = CreateCompatibleDC(like);
  if (g_pictures.palette) SelectPalette(c.dc, g_pictures.palette, FALSE);
  c.bitmap = CreateCompatibleBitmap(like, w, h);
  c.old = SelectObject(c.dc, c.bitmap);
  c.w = w;
  c.h = h;
  return c;
}

HBITMAP KeepCanvas(Canvas& c) {
  HBITMAP bitmap = c.bitmap;
  SelectObject(c.dc, c.old);
  DeleteDC(c.dc);
  c = Canvas{};
  return bitmap;
}

void CloseCanvas(Canvas& c, HDC target, int x, int y) {
  BitBlt(target, x, y, c.w, c.h, c.dc, 0, 0, SRCCOPY);
  DeleteObject(KeepCanvas(c));
}
