// The glyph pictures the game writes numbers and names with.
#pragma once
#include "canvas.h"

// One colour band of the large glyphs (369 x 58).
Canvas DrawBigGlyphs(Rgb ink);
// The small glyphs (250 x 39) for player names.
Canvas DrawSmallGlyphs(Rgb ink);
