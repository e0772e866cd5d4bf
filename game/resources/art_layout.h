// Digits of the small glyph picture (175/176), row at y 26: the large digit slots scaled like the letters; written by tools/artgen.
#ifndef QUADERON_ART_LAYOUT_H
#define QUADERON_ART_LAYOUT_H

#define ART_SMALL_DIGIT_Y 26
// Source x and width of the digits 0..9; the pen advances by width + 1.
static const int kArtSmallDigitX[10] = {0, 8, 13, 27, 35, 45, 56, 69, 78, 89};
static const int kArtSmallDigitW[10] = {7, 2, 8, 6, 6, 8, 7, 5, 6, 6};

#endif
