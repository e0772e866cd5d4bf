// The counters of a letter: the closed holes of B, e or 8, which keep a small
// glyph readable.
#pragma once
#include <cstdint>
#include <vector>

#include "font.h"

// Regions without ink that do not reach the picture's edge; `ink` holds w x h
// pixels, row by row, non-zero where there is ink.
int CountCounters(const std::vector<uint8_t>& ink, int w, int h);
// Those of a rendered glyph where its coverage, raised by `boost`, reaches
// one half: where its mask will be opaque.
int GlyphCounters(const GlyphImage& g, float boost);
// Those of a letter as the font draws it, at a size that shows them all.
int LetterCounters(const Font& font, char32_t ch);
