// Glyph-based text of the score sheet: character mapping, glyph slots and
// measuring. Portable: the drawing lives in the window's TextDraw.
#pragma once

#include "Layout.h"

// One glyph in a glyph picture; a space has no picture, only an advance.
struct GlyphSlot {
  bool space;
  int x, y, width;
};

// Maps a code page 1252 character to its glyph character: letters and digits
// stay, the German umlauts and sharp s go to the slots after Z and z
// ('[' '\' ']' and '{' '|' '}' '~'); anything else becomes a space.
char MapGlyphChar(char c);

// Slot of a character in the large glyph picture (colour variant at y 0).
GlyphSlot BigGlyph(char c);
// Slot of a character in the small glyph picture.
GlyphSlot SmallGlyph(char c);

// Pen advance per character while drawing; the measuring below counts a
// large space wider than the pen moves (14 against 8), as the sheet expects.
int BigAdvance(char c);
int SmallAdvance(char c);

int BigTextWidth(const char* text);
int SmallTextWidth(const char* text);

// Widest player name that fits its box above a column.
constexpr int NameBoxWidth = CellBoxWidth;

// Removes characters from the end of the name until it fits the name box.
void FitNameToBox(char* name);

// A name of several words that is too wide for its box keeps its last word
// and shortens the words before it, so that "Computer 1" and "Computer 2"
// stay apart ("Compute 1"); FitNameToBox then takes what is still too wide.
void SqueezeName(char* name);
