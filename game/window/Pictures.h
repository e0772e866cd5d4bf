// The game's pictures: the fixed palette, device bitmaps made from the
// bitmap resources, the two bitmap sets and the blits that draw them.
#pragma once

#include <windows.h>

// Bitmap resource numbers.
enum PictureId {
  PicCup = 104, PicCupMask = 105,
  PicPanel = 159, PicSheet = 180,
  PicBigGlyphs = 161, PicBigGlyphMask = 162,
  PicMat = 163, PicMatMask = 164,
  PicButton = 171, PicButtonMask = 172, PicButtonDown = 173, PicButtonDownMask = 174,
  PicSmallGlyphs = 175, PicSmallGlyphMask = 176,
  PicTray = 177,
  PicDice = 165, PicDiceMask = 166, PicDiceLit = 169, PicDiceLitMask = 170,
  PicShake = 167, PicShakeMask = 168,
  PicTotalBox = 407,
};

struct Pictures {
  // First set, built at window creation.
  HBITMAP cup, cup_mask, panel, sheet, big_glyphs, big_glyph_mask, mat, mat_mask;
  HBITMAP button, button_mask, button_down, button_down_mask;
  HBITMAP small_glyphs, small_glyph_mask;
  // Second set, built at the first paint.
  HBITMAP tray, dice, dice_mask, dice_lit, dice_lit_mask, shake, shake_mask, total_box;
  HPALETTE palette;  // the window's palette: the last one made
};
extern Pictures g_pictures;

// Number of colour-table bytes that follow a bitmap resource's header.
int ColourTableSize(const BITMAPINFOHEADER* header);

HPALETTE BuildPalette(HWND window);
HBITMAP LoadPicture(HWND window, int id);

// Each stops at the first picture that fails and reports false.
bool BuildFirstSet(HWND window);
bool BuildSecondSet(HWND window);
void DeletePictures();

// Window DC with the game's palette selected; give it back with ReleaseDC.
HDC GetGameDC(HWND window);

SIZE PictureSize(HBITMAP bitmap);
void DrawPicture(HDC dc, HBITMAP bitmap, int x, int y);
void DrawMasked(HDC dc, HBITMAP picture, HBITMAP mask, int x, int y);
void DrawFrame(HDC dc, HBITMAP strip, HBITMAP mask, int frame, int frame_w, int frame_h,
               int x, int y);
// Copies a w x h part of a bitmap from (sx, sy) to (x, y).
void DrawPart(HDC dc, HBITMAP bitmap, int sx, int sy, int w, int h, int x, int y);

// A memory picture that is drawn into and then copied to the window.
struct Canvas {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
  int w, h;
};
Canvas OpenCanvas(HDC like, int w, int h);
// Copies the canvas to (x, y) of the target and deletes it.
void CloseCanvas(Canvas& canvas, HDC target, int x, int y);
// Ends the drawing and keeps the picture; the caller deletes it.
HBITMAP KeepCanvas(Canvas& canvas);
