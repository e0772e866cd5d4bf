// Digits of the small glyph picture (175/176), row at y 26; written by tools/artgen.
#ifndef QUADERON_ART_LAYOUT_H
#define QUADERON_ART_LAYOUT_H

#define ART_SMALL_DIGIT_Y 26
// Source x and width of the digits 0..9; the pen advances by width + 1.
static const int kArtSmallDigitX[10] = {0, 9, 16, 25, 34, 43, 52, 61, 70, 79};
static const int kArtSmallDigitW[10] = {7, 5, 7, 7, 7, 7, 7, 7, 7, 7};

#endif
