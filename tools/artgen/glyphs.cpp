#include "glyphs.h"

#include <algorithm>
#include <cmath>

#include "counters.h"
#include "font.h"
#include "glyph_slots.h"

using glyphs::Slot;

namespace {

struct Style {
  const Font* font;
  float size;
  int baseline;  // shared by all rows, since every slot is drawn at the same pen y
  int row_h;
  float boost;  // thickens thin strokes a little before the hard mask
  float widen;  // how far a narrow glyph may be stretched towards its slot width
  float stem;   // stroke width the font has at this size, kept when narrowing
};

// A glyph rendered for its slot, and how far it moves down to stay in its row.
struct Fitted {
  GlyphImage g;
  float size, xscale, bold;
  int dy;
};

// Moves the glyph inside its row; false when it is too tall for it.
bool PlaceInRow(const Style& st, Fitted& f) {
  int top = st.baseline + f.g.top, bottom = top + f.g.h;
  f.dy = 0;
  if (bottom > st.row_h) f.dy = st.row_h - bottom;
  if (top + f.dy < 0) f.dy = -top;
  return top + f.dy >= 0 && bottom + f.dy <= st.row_h;
}

// Narrowed when it is wider than the slot, widened a little when narrower,
// shrunk to stay inside its row.
Fitted FitSlot(const Style& st, char32_t ch, int width) {
  Fitted f{st.font->Render(ch, st.size), st.size, 1, 0, 0};
  if (f.g.w > 0 && f.g.w < width - 1) f.xscale = std::min(st.widen, (width - 0.5f) / f.g.w);
  for (int attempt = 0; attempt < 40; ++attempt) {
    // Narrowed glyphs get their strokes widened back to the font's weight.
    f.bold = f.xscale < 1 ? st.stem * (1 - f.xscale) : 0;
    f.g = st.font->Render(ch, f.size, f.xscale, 0, 0, 0, f.bold);
    if (f.g.w > width) {
      f.xscale *= static_cast<float>(width) / f.g.w * 0.98f;
      continue;
    }
    if (PlaceInRow(st, f)) break;
    f.size *= 0.96f;
  }
  return f;
}

// Narrowing, and the weight given back, can close the counters of a small
// glyph: a "B" then reads as "ll". Lighter strokes or another position on the
// pixels keep them open, where any does.
void KeepCounters(const Style& st, char32_t ch, int width, Fitted& f) {
  const int letter = LetterCounters(*st.font, ch);
  if (GlyphCounters(f.g, st.boost) >= letter) return;
  for (float lighter : {1.f, 0.75f, 0.5f, 0.25f, 0.f})
    for (float shift : {0.f, 0.25f, 0.5f, 0.75f}) {
      Fitted t = f;
      t.bold = f.bold * lighter;
      t.g = st.font->Render(ch, f.size, f.xscale, 0, shift, 0, t.bold);
      if (t.g.w <= width && PlaceInRow(st, t) && GlyphCounters(t.g, st.boost) >= letter) {
        f = t;
        return;
      }
    }
}

// Renders one character into its slot, centred.
void DrawSlot(Canvas& c, const Style& st, char32_t ch, Slot slot, int row_y, int extra_w, Rgb ink) {
  const int width = slot.w + extra_w;
  Fitted f = FitSlot(st, ch, width);
  KeepCounters(st, ch, width, f);
  const GlyphImage& g = f.g;
  int ox = slot.x + (width - g.w) / 2 - g.left;
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) {
      int px = ox + g.left + x, py = st.baseline + g.top + y + f.dy;
      if (px < slot.x || px >= slot.x + width || py < 0 || py >= st.row_h) continue;
      c.Blend(px, row_y + py, ink, std::min(1.f, g.At(x, y) * st.boost), false);
    }
}

template <size_t N>
void DrawRow(Canvas& c, const Style& st, const char32_t (&chars)[N], const Slot (&slots)[N],
             int row_y, bool small, Rgb ink) {
  for (size_t i = 0; i < N; ++i) {
    Slot s = small ? glyphs::SmallLetter(slots[i]) : slots[i];
    int extra = small && chars[i] == U'g' ? 1 : 0;  // the small g is drawn one pixel wider
    DrawSlot(c, st, chars[i], s, row_y, extra, ink);
  }
}

void DrawDigits(Canvas& c, const Style& st, bool small, int row_y, Rgb ink) {
  for (int d = 0; d < 10; ++d)
    DrawSlot(c, st, U'0' + d, small ? glyphs::SmallDigit(d) : glyphs::kBigDigits[d], row_y, 0, ink);
}

// One glyph picture: its font and size, rows and slots.
Canvas DrawGlyphSet(const char* font_file, Style st, int w, int h, const int (&row_y)[3],
                    bool small, Rgb ink) {
  Font font(font_file);
  st.font = &font;
  Canvas c(w, h);
  DrawRow(c, st, glyphs::kUpperChars, glyphs::kBigUpper, row_y[0], small, ink);
  DrawRow(c, st, glyphs::kLowerChars, glyphs::kBigLower, row_y[1], small, ink);
  DrawDigits(c, st, small, row_y[2], ink);
  return c;
}

}  // namespace

Canvas DrawBigGlyphs(Rgb ink) {
  return DrawGlyphSet("DejaVuSansCondensed-Bold.ttf",
                      Style{nullptr, 18, 16, glyphs::kBigRow, 1.35f, 1.2f, 2.6f}, glyphs::kBigW,
                      glyphs::kBigBand, glyphs::kBigRowY, false, ink);
}

Canvas DrawSmallGlyphs(Rgb ink) {
  return DrawGlyphSet("DejaVuSans-Bold.ttf",
                      Style{nullptr, 12.5f, 10, glyphs::kSmallRow, 1.2f, 1.1f, 1.8f},
                      glyphs::kSmallW, glyphs::kSmallH, glyphs::kSmallRowY, true, ink);
}
