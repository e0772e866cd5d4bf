// Composition of the whole window from its pictures, and the palette messages.
#pragma once

#include <windows.h>

// Die face (value 1..6) at a top-left corner, normal or highlighted.
// A die that has never been rolled has no face and is not drawn.
void DrawDieFace(HDC dc, int value, int x, int y, bool highlighted);
// The held dice at their table positions, less one (0: none), shifted by the
// origin of the picture they are drawn into.
void DrawHeldDice(HDC dc, int except_die, int origin_x, int origin_y);
// The dice in the cup at their cup places, shifted likewise.
void DrawCupDice(HDC dc, int except_die, int origin_x, int origin_y);

// The roll button over the panel, normal or pressed.
void DrawRollButton(HDC dc, bool pressed);

void RepaintAll(HDC dc);
// Redraws the whole window, as after a new round.
void RepaintWindow();

// The total box with the multi-column game's total.
void DrawTotalBox(HDC dc);

LRESULT OnQueryNewPalette();
void OnPaletteChanged(HWND changed_by);
