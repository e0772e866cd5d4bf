// Device contexts held by scoped types, and the blits every picture is drawn
// with.
#pragma once

#include <windows.h>

// The main window's DC with the game's palette selected and realized, given
// back when it goes out of scope.
class GameDC {
 public:
  GameDC();
  ~GameDC();
  GameDC(const GameDC&) = delete;
  GameDC& operator=(const GameDC&) = delete;
  operator HDC() const { return dc_; }
  // Realizing the palette changed entries of the system palette.
  bool PaletteChanged() const { return palette_changed_; }

 private:
  HDC dc_;
  bool palette_changed_;
};

// A memory DC with a bitmap selected, for the length of some blits.
class SourceDC {
 public:
  SourceDC(HDC like, HGDIOBJ bitmap) : dc_(CreateCompatibleDC(like)) {
    old_ = SelectObject(dc_, bitmap);
  }
  ~SourceDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  SourceDC(const SourceDC&) = delete;
  SourceDC& operator=(const SourceDC&) = delete;
  operator HDC() const { return dc_; }
  void Select(HGDIOBJ bitmap) { SelectObject(dc_, bitmap); }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// Selects the game's palette into a DC and realizes it; returns whether
// entries of the system palette changed.
bool RealizeGamePalette(HDC dc);

SIZE PictureSize(HBITMAP bitmap);
void DrawPicture(HDC dc, HBITMAP bitmap, int x, int y);
void DrawMasked(HDC dc, HBITMAP picture, HBITMAP mask, int x, int y);
void DrawFrame(HDC dc, HBITMAP strip, HBITMAP mask, int frame, int frame_w, int frame_h, int x,
               int y);
// Copies a w x h part of a bitmap from (sx, sy) to (x, y).
void DrawPart(HDC dc, HBITMAP bitmap, int sx, int sy, int w, int h, int x, int y);

// A memory picture that is drawn into and then copied to the window. Its DC
// and bitmap are deleted with it, unless Keep took the bitmap.
class Canvas {
 public:
  Canvas(HDC like, int w, int h);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  // Copies the picture to (x, y) of the target.
  void CopyTo(HDC target, int x, int y) const;
  // Ends the drawing and hands the picture over; the caller deletes it.
  HBITMAP Keep();

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  int w_, h_;
};
