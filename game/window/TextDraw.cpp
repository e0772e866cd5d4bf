#include "TextDraw.h"

#include "Gdi.h"
#include "GlyphText.h"
#include "Layout.h"
#include "View.h"

namespace {

constexpr int BigGlyphHeight = 18;
constexpr int SmallGlyphHeight = 13;
constexpr int BoxCentre = CellBoxWidth / 2;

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
  SourceDC source(dc, set.mask);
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
    source.Select(set.picture);
  }
}

// A text in a box whose background is part of a picture, drawn off screen
// and copied to (x, y); `draw` puts the text into the box.
template <typename DrawText>
void DrawBox(HDC dc, HBITMAP background, int sx, int sy, int w, int x, int y, DrawText draw) {
  Canvas box(dc, w, TextBoxHeight);
  DrawPart(box.dc(), background, sx, sy, w, TextBoxHeight, 0, 0);
  draw(box.dc());
  box.CopyTo(dc, x, y);
}

}  // namespace

void DrawBigText(HDC dc, const char* text, int x, int y, int colour) {
  GlyphSet set = {g_program.pictures.big_glyphs,
                  g_program.pictures.big_glyph_mask,
                  BigGlyphHeight,
                  BigGlyph,
                  BigAdvance,
                  false};
  DrawGlyphs(dc, set, text, x, y, ColourOffset(colour));
}

void DrawSmallText(HDC dc, const char* text, int x, int y) {
  GlyphSet set = {g_program.pictures.small_glyphs,
                  g_program.pictures.small_glyph_mask,
                  SmallGlyphHeight,
                  SmallGlyph,
                  SmallAdvance,
                  true};
  DrawGlyphs(dc, set, text, x, y, 0);
}

void DrawCellText(HDC dc, int centre_x, int y, const char* text) {
  int w = BigTextWidth(text);
  int x = centre_x - w / 2;
  DrawBox(dc, g_program.pictures.sheet, x, y, w, x, y,
          [&](HDC box) { DrawBigText(box, text, 0, 0, GlyphBlue); });
}

void DrawSumText(HDC dc, int centre_x, int y, const char* text) {
  int x = centre_x - BoxCentre;
  DrawBox(dc, g_program.pictures.sheet, x, y, CellBoxWidth, x, y, [&](HDC box) {
    DrawBigText(box, text, BoxCentre - BigTextWidth(text) / 2, 0, GlyphRed);
  });
}

void DrawTotalText(HDC dc, const char* text) {
  DrawBox(dc, g_program.pictures.total_box, 0, TotalTextInBox, CellBoxWidth, TotalBoxPos.x,
          TotalBoxPos.y + TotalTextInBox, [&](HDC box) {
            DrawBigText(box, text, BoxCentre - BigTextWidth(text) / 2, 0, GlyphRed);
          });
}

void DrawNameText(HDC dc, int centre_x, int y, char* name) {
  FitNameToBox(name);
  int x = centre_x - BoxCentre;
  DrawBox(dc, g_program.pictures.sheet, x, y, CellBoxWidth, x, y,
          [&](HDC box) { DrawSmallText(box, name, BoxCentre - SmallTextWidth(name) / 2, 0); });
}
