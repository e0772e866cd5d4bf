// Text through FreeType with the DejaVu fonts (generator only).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

struct GlyphImage {
  int w = 0, h = 0;
  int left = 0, top = 0;  // bitmap origin relative to the pen on the baseline
  float advance = 0;
  std::vector<float> cov;
  float At(int x, int y) const { return cov[y * w + x]; }
};

class Font {
 public:
  explicit Font(const char* file_name);  // a file of the DejaVu family
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // One character at `size` pixels; xscale narrows it, angle (radians) turns
  // it about the pen, shift moves it by a fraction of a pixel, bold_x widens
  // its strokes by that many pixels.
  GlyphImage Render(char32_t ch, float size, float xscale = 1, float angle = 0, float shift_x = 0,
                    float shift_y = 0, float bold_x = 0) const;
  float Measure(const std::u32string& text, float size, float xscale = 1) const;

 private:
  void* face_ = nullptr;
};

std::u32string Utf32(const std::string& utf8);

// Draws text with its pen starting at (x, baseline); returns the end x.
float DrawText(Canvas& c, const Font& f, const std::u32string& text, float size, float x,
               float baseline, Rgb ink, bool dither = false, float xscale = 1);
// Stamps one glyph image with its origin at (ox, oy).
void StampGlyph(Canvas& c, const GlyphImage& g, int ox, int oy, Rgb ink, bool dither);
