/*
 * Wraps device contexts for drawing the game's bitmaps with BitBlt. GameDC borrows the main
 * window's DC and realizes the palette; SourceDC and Canvas hold memory DCs. The draw functions
 * copy whole pictures, parts of pictures or frames of a strip. Masked drawing ANDs the mask and
 * then ORs the picture, so the mask is black where the picture shows, and the picture is black
 * where the background stays.
 */
#include "Gdi.h"

#include "View.h"

namespace {

// Copies a w x h slice starting at column sx; one memory DC serves both blits by swapping the mask
// for the picture.
void BlitMasked(HDC dc, HBITMAP picture, HBITMAP mask, int sx, int w, int h, int x, int y) {
  SourceDC source(dc, mask);
  BitBlt(dc, x, y, w, h, source, sx, 0, SRCAND);
  source.Select(picture);
  BitBlt(dc, x, y, w, h, source, sx, 0, SRCPAINT);
}

}  // namespace

GameDC::GameDC() : dc_(GetDC(g_program.window.window)) {
  palette_changed_ = RealizeGamePalette(dc_);
}

GameDC::~GameDC() { ReleaseDC(g_program.window.window, dc_); }

bool RealizeGamePalette(HDC dc) {
  // Without a palette nothing is selected, and the result is false.
  if (!g_program.pictures.palette) return false;
  SelectPalette(dc, g_program.pictures.palette, FALSE);
  // RealizePalette returns the number of entries mapped; any entry counts as a change.
  return RealizePalette(dc) > 0;
}

SIZE PictureSize(HBITMAP bitmap) {
  // Zero-filled, so a failed GetObjectA gives a 0 x 0 size and nothing is drawn.
  BITMAP info = {};
  GetObjectA(bitmap, sizeof info, &info);
  return {info.bmWidth, info.bmHeight};
}

void DrawPart(HDC dc, HBITMAP bitmap, int sx, int sy, int w, int h, int x, int y) {
  SourceDC source(dc, bitmap);
  BitBlt(dc, x, y, w, h, source, sx, sy, SRCCOPY);
}

void DrawPicture(HDC dc, HBITMAP bitmap, int x, int y) {
  SIZE size = PictureSize(bitmap);
  DrawPart(dc, bitmap, 0, 0, size.cx, size.cy, x, y);
}

void DrawMasked(HDC dc, HBITMAP picture, HBITMAP mask, int x, int y) {
  SIZE size = PictureSize(picture);
  BlitMasked(dc, picture, mask, 0, size.cx, size.cy, x, y);
}

void DrawFrame(HDC dc, HBITMAP strip, HBITMAP mask, int frame, int frame_w, int frame_h, int x,
               int y) {
  // Frames lie side by side: frame 3 of 60-pixel-wide frames starts at x 180.
  BlitMasked(dc, strip, mask, frame * frame_w, frame_w, frame_h, x, y);
}

Canvas::Canvas(HDC like, int w, int h)
    : dc_(CreateCompatibleDC(like)), bitmap_(CreateCompatibleBitmap(like, w, h)), w_(w), h_(h) {
  if (g_program.pictures.palette) SelectPalette(dc_, g_program.pictures.palette, FALSE);
  old_ = SelectObject(dc_, bitmap_);
}

Canvas::~Canvas() {
  // old_ is null after Keep, which has already put the original bitmap back.
  if (old_) SelectObject(dc_, old_);
  DeleteDC(dc_);
  if (bitmap_) DeleteObject(bitmap_);
}

void Canvas::CopyTo(HDC target, int x, int y) const {
  BitBlt(target, x, y, w_, h_, dc_, 0, 0, SRCCOPY);
}

HBITMAP Canvas::Keep() {
  // A bitmap can be selected into only one DC at a time, so it leaves this DC before the caller
  // gets it.
  SelectObject(dc_, old_);
  old_ = nullptr;
  HBITMAP kept = bitmap_;
  bitmap_ = nullptr;
  return kept;
}
