/*
 * Loads the game's bitmaps from the program's resources into the Pictures slots of g_program, each
 * table entry naming a resource and the member it fills. Colour pictures become device bitmaps
 * through LoadPicture, which builds the fixed palette anew each time; masks are loaded as plain
 * bitmaps. Pictures drawn over the table take a surface-specific resource number. Rebuilding a set
 * deletes each old bitmap before its new one is loaded.
 */
#include "Pictures.h"

#include "Gdi.h"
#include "Layout.h"
#include "View.h"

namespace {

constexpr BYTE Level8[8] = {0, 36, 73, 109, 146, 182, 219, 255};
constexpr BYTE Level4[4] = {0, 85, 170, 255};

void ReplacePalette(HPALETTE palette) {
  if (g_program.pictures.palette) DeleteObject(g_program.pictures.palette);
  g_program.pictures.palette = palette;
}

// A mask is a plain bitmap resource; the platform converts it.
HBITMAP LoadMask(int id) { return LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)); }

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

// big_glyphs and big_glyph_mask are in both sets, so building the second set replaces what the
// first built for them.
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

// The window's palette: the last one made, as every picture makes its own.
bool BuildPalette() {
  struct {
    WORD version, count;
    PALETTEENTRY entries[256];
  } table;
  table.version = 0x300;
  table.count = 256;
  for (int i = 0; i < 256; ++i) {
    // Index bits 7-5 pick red, 4-2 green and 1-0 blue; for example 229 takes Level8[7], Level8[1]
    // and Level4[1].
    table.entries[i].peRed = Level8[(i >> 5) & 7];
    table.entries[i].peGreen = Level8[(i >> 2) & 7];
    table.entries[i].peBlue = Level4[i & 3];
    table.entries[i].peFlags = 0;
  }
  // The local struct has LOGPALETTE's layout with 256 entries in place of its one-entry array.
  HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&table));
  if (!palette) return false;
  // The previous palette is deleted only once the new one exists, so a failure keeps the old one.
  ReplacePalette(palette);
  return true;
}

PictureStatus LoadPicture(int id, HBITMAP& bitmap) {
  HMODULE module = GetModuleHandleA(nullptr);
  // Resource type 2 is RT_BITMAP; its data starts with the bitmap's header.
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  auto* header = static_cast<const BITMAPINFOHEADER*>(loaded ? LockResource(loaded) : nullptr);
  if (!header) return PictureFailed;
  if (!BuildPalette()) return PaletteFailed;
  GameDC dc;
  const BYTE* bits =
      reinterpret_cast<const BYTE*>(header) + header->biSize + ColourTableSize(header);
  bitmap = CreateDIBitmap(dc, header, CBM_INIT, bits, reinterpret_cast<const BITMAPINFO*>(header),
                          DIB_RGB_COLORS);
  FreeResource(loaded);
  return bitmap ? PicturesBuilt : PictureFailed;
}

// The picture's number for the table surface in use.
int OnTheSurface(int id) {
  // Only pictures listed in SurfacePictures vary: with surface 2, such a picture's id becomes id +
  // 2 * SurfaceIdStep.
  for (int p : SurfacePictures)
    if (p == id) return id + SurfaceIdStep * g_program.surface;
  return id;
}

template <size_t N>
PictureStatus BuildSet(const SetEntry (&set)[N]) {
  for (const SetEntry& e : set) {
    HBITMAP& slot = g_program.pictures.*e.slot;
    // Each slot is emptied before loading, so a failure leaves it null while entries after it keep
    // their old bitmaps.
    if (slot) DeleteObject(slot);
    slot = nullptr;
    PictureStatus status = PicturesBuilt;
    if (e.mask)
      slot = LoadMask(e.id);
    else
      status = LoadPicture(OnTheSurface(e.id), slot);
    if (status != PicturesBuilt) return status;
    if (!slot) return PictureFailed;
  }
  return PicturesBuilt;
}

template <size_t N>
void DeleteSet(const SetEntry (&set)[N]) {
  for (const SetEntry& e : set) {
    HBITMAP& slot = g_program.pictures.*e.slot;
    if (slot) DeleteObject(slot);
    slot = nullptr;
  }
}

}  // namespace

int ColourTableSize(const BITMAPINFOHEADER* header) {
  if (header->biSize == sizeof(BITMAPCOREHEADER)) {
    switch (reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount) {
      // A core header's table holds 3-byte RGBTRIPLE entries, so 2, 16 and 256 colours give 6, 48
      // and 768 bytes.
      case 1: return 6;
      case 4: return 48;
      case 8: return 768;
      default: return 0;
    }
  }
  if (header->biSize == sizeof(BITMAPINFOHEADER)) {
    // An info header's entries are 4-byte RGBQUADs; biClrUsed, when set, gives their count, so 16
    // gives 64 bytes.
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

PictureStatus BuildFirstSet() { return BuildSet(FirstSet); }
PictureStatus BuildSecondSet() { return BuildSet(SecondSet); }

void DeletePictures() {
  DeleteSet(FirstSet);
  // Slots in both sets are nulled by the first pass, so the second skips them.
  DeleteSet(SecondSet);
  ReplacePalette(nullptr);
}
