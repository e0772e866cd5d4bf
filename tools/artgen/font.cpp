/*
 * Wraps FreeType so the art code can rasterise DejaVu glyphs into coverage maps and stamp them
 * onto a Canvas. One FreeType library is created on first use and shared by every Font, and each
 * Font owns a single face that its destructor releases. Render sets the size, transform and
 * sub-pixel offset on that face on each call. DrawText advances a float pen and splits it into a
 * whole pixel and a fraction, which Render receives as its shift.
 */
#include "font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace {

FT_Library Library() {
  // Initialised once, on the first call; if start-up fails, that call throws.
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l)) throw std::runtime_error("FreeType does not start");
    return l;
  }();
  return lib;
}

const char kFontDir[] = "/usr/share/fonts/truetype/dejavu/";

}  // namespace

Font::Font(const char* file_name) {
  std::string path = std::string(kFontDir) + file_name;
  FT_Face face = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &face))
    throw std::runtime_error("missing font " + path);
  face_ = face;
}

Font::~Font() { FT_Done_Face(static_cast<FT_Face>(face_)); }

GlyphImage Font::Render(char32_t ch, float size, float xscale, float angle, float shift_x,
                        float shift_y, float bold_x) const {
  FT_Face face = static_cast<FT_Face>(face_);
  // Size is given in 26.6 fixed point at 72 dpi, so one point equals one pixel.
  FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
  double c = std::cos(angle), s = std::sin(angle);
  FT_Matrix m;
  // 16.16 fixed-point rotation by angle with x stretched by xscale; shift_y is negated because
  // FreeType's y axis points up and the canvas's points down.
  m.xx = static_cast<FT_Fixed>(std::lround(c * xscale * 65536));
  m.xy = static_cast<FT_Fixed>(std::lround(-s * 65536));
  m.yx = static_cast<FT_Fixed>(std::lround(s * xscale * 65536));
  m.yy = static_cast<FT_Fixed>(std::lround(c * 65536));
  FT_Vector delta{static_cast<FT_Pos>(std::lround(shift_x * 64)),
                  static_cast<FT_Pos>(std::lround(-shift_y * 64))};
  FT_Set_Transform(face, &m, &delta);
  GlyphImage g;
  // A glyph that fails to load or render comes back empty, with zero advance.
  if (FT_Load_Char(face, ch, FT_LOAD_NO_HINTING)) return g;
  FT_GlyphSlot slot = face->glyph;
  if (bold_x > 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE)
    FT_Outline_EmboldenXY(&slot->outline, static_cast<FT_Pos>(std::lround(bold_x * 64)), 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL)) return g;
  g.w = static_cast<int>(slot->bitmap.width);
  g.h = static_cast<int>(slot->bitmap.rows);
  g.left = slot->bitmap_left;
  // Negated so that top is the first row's offset below the baseline, negative when the row lies
  // above it.
  g.top = -slot->bitmap_top;
  g.advance = static_cast<float>(slot->advance.x) / 64.f;
  g.cov.resize(g.w * g.h);
  // Rows are read with the bitmap's pitch, which can be larger than its width.
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      g.cov[y * g.w + x] = slot->bitmap.buffer[y * slot->bitmap.pitch + x] / 255.f;
  FT_Set_Transform(face, nullptr, nullptr);
  return g;
}

float Font::Measure(const std::u32string& text, float size, float xscale) const {
  float w = 0;
  // Sums the same unshifted advances that DrawText adds, so the width matches where DrawText's pen
  // ends.
  for (char32_t ch : text) w += Render(ch, size, xscale).advance;
  return w;
}

std::u32string Utf32(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    // The lead byte sets the sequence length, and the mask keeps its payload bits: for bytes C3
    // BC, n = 2 and cp starts as 3, then becomes 3 << 6 | 0x3C = 0xFC.
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? b : b & (0x3F >> (n - 1));
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = cp << 6 | (s[i + k] & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

void StampGlyph(Canvas& c, const GlyphImage& g, int ox, int oy, Rgb ink, bool dither) {
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x) c.Blend(ox + g.left + x, oy + g.top + y, ink, g.At(x, y), dither);
}

float DrawText(Canvas& c, const Font& f, const std::u32string& text, float size, float x,
               float baseline, Rgb ink, bool dither, float xscale) {
  for (char32_t ch : text) {
    // The whole-pixel part of the pen positions the stamp, and the fraction is rendered into the
    // glyph, so the advances accumulate without rounding.
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(baseline));
    GlyphImage g = f.Render(ch, size, xscale, 0, x - ix, baseline - iy);
    StampGlyph(c, g, ix, iy, ink, dither);
    x += g.advance;
  }
  return x;
}
