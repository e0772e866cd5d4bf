// Composition of the whole window from its pictures, and the palette messages.
#pragma once

#include <windows.h>

#include "GameState.h"

// Die face (value 1..6) at a top-left corner, normal or highlighted.
// A die that has never been rolled has no face and is not drawn.
void DrawDieFace(HDC dc, int value, int x, int y, bool highlighted);
// The held dice at their table positions, less one (0: none), shifted by the
// origin of the picture they are drawn into.
void DrawHeldDice(HDC dc, int except_die, int origin_x, int origin_y);
// The dice in the cup at their cup places, shifted likewise.
void DrawCupDice(HDC dc, int except_die, int origin_x, int origin_y);

void RepaintAll(HDC dc);

LRESULT OnQueryNewPalette(HWND window);
void OnPaletteChanged(HWND window, HWND changed_by);
