#include "TextDraw.h"

#include "GlyphText.h"
#include "Pictures.h"

namespace {

constexpr int BigGlyphHeight = 18;
constexpr int SmallGlyphHeight = 13;
constexpr int TextBoxWidth = 67, TextBoxHeight = 20;
constexpr int TotalBoxX = 370, TotalBoxY = 476, TotalBoxSourceY = 22;

int ColourOffset(int colour) {
  switch (colour) {
    case GlyphBlue: return 116;
    case GlyphRed: return 58;
    default: return 0;
  }
}

using SlotFor = GlyphSlot (*)(char);
using AdvanceFor = int (*)(char);

struct GlyphSet {
  HBITMAP picture, mask;
  int height;
  SlotFor slot;
  AdvanceFor advance;
  bool wide_g;  // the small g reaches one pixel beyond its slot
};

// All mask slots first, then all picture slots: the glyphs of a text may
// touch, and a later mask must not cut into an earlier glyph.
void DrawGlyphs(HDC dc, const GlyphSet& set, const char* text, int x, int y, int offset) {
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, set.mask);
  for (int pass = 0; pass < 2; ++pass) {
    int pen = x;
    for (const char* p = text; *p; ++p) {
      GlyphSlot s = set.slot(*p);
      if (!s.space) {
        int w = s.width + (set.wide_g && *p == 'g' ? 1 : 0);
        if (pass == 0)
          BitBlt(dc, pen, y, w, set.height, source, s.x, s.y, SRCAND);
        else
          BitBlt(dc, pen, y, w, set.height, source, s.x, s.y + offset, SRCPAINT);
      }
      pen += set.advance(*p);
    }
    SelectObject(source, set.picture);
  }
  SelectObject(source, old);
  DeleteDC(source);
}

// A text box whose background is part of a picture, drawn off screen.
Canvas OpenBox(HDC dc, HBITMAP background, int sx, int sy, int w, int h) {
  Canvas box = OpenCanvas(dc, w, h);
  DrawPart(box.dc, background, sx, sy, w, h, 0, 0);
  return box;
}

}  // namespace

void DrawBigText(HDC dc, const char* text, int x, int y, int colour) {
  GlyphSet set = {g_pictures.big_glyphs, g_pictures.big_glyph_mask, BigGlyphHeight,
                  BigGlyph, BigAdvance, false};
  DrawGlyphs(dc, set, text, x, y, ColourOffset(colour));
}

void DrawSmallText(HDC dc, const char* text, int x, int y) {
  GlyphSet set = {g_pictures.small_glyphs, g_pictures.small_glyph_mask, SmallGlyphHeight,
                  SmallGlyph, SmallAdvance, true};
  DrawGlyphs(dc, set, text, x, y, 0);
}

void DrawCellText(HDC dc, int centre_x, int y, const char* text) {
  int w = BigTextWidth(text);
  int x = centre_x - w / 2;
  Canvas box = OpenBox(dc, g_pictures.sheet, x, y, w, TextBoxHeight);
  DrawBigText(box.dc, text, 0, 0, GlyphBlue);
  CloseCanvas(box, dc, x, y);
}

void DrawSumText(HDC dc, int centre_x, int y, const char* text) {
  int x = centre_x - 33;
  Canvas box = OpenBox(dc, g_pictures.sheet, x, y, TextBoxWidth, TextBoxHeight);
  DrawBigText(box.dc, text, 33 - BigTextWidth(text) / 2, 0, GlyphRed);
  CloseCanvas(box, dc, x, y);
}

void DrawTotalText(HDC dc, const char* text) {
  Canvas box = OpenBox(dc, g_pictures.total_box, 0, TotalBoxSourceY, TextBoxWidth,
                       TextBoxHeight);
  DrawBigText(box.dc, text, 33 - BigTextWidth(text) / 2, 0, GlyphRed);
  CloseCanvas(box, dc, TotalBoxX, TotalBoxY);
}

void DrawNameText(HDC dc, int centre_x, int y, char* name) {
  FitNameToBox(name);
  int x = centre_x - 33;
  Canvas box = OpenBox(dc, g_pictures.sheet, x, y, TextBoxWidth, TextBoxHeight);
  DrawSmallText(box.dc, name, 33 - SmallTextWidth(name) / 2, 0);
  CloseCanvas(box, dc, x, y);
}
