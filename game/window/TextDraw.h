// Drawing glyph text onto the window: large glyphs for values and sums,
// small glyphs for the player name.
#pragma once

#include <windows.h>

enum GlyphColour { GlyphLight = 0, GlyphBlue = 1, GlyphRed = 2 };

void DrawBigText(HDC dc, const char* text, int x, int y, int colour);
void DrawSmallText(HDC dc, const char* text, int x, int y);

// A value or preview centred on centre_x, in blue over the blank sheet.
void DrawCellText(HDC dc, int centre_x, int y, const char* text);
// A sum in red, centred in its 67-pixel box over the blank sheet.
void DrawSumText(HDC dc, int centre_x, int y, const char* text);
// The multi-column total in red inside the total box at (370, 476).
void DrawTotalText(HDC dc, const char* text);
// Shortens the name in place until it fits its box, then draws it centred.
void DrawNameText(HDC dc, int centre_x, int y, char* name);
