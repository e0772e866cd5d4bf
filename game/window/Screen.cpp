#include "Screen.h"

#include "Animation.h"
#include "Layout.h"
#include "Pictures.h"
#include "SheetText.h"
#include "Window.h"

void DrawDieFace(HDC dc, int value, int x, int y, bool highlighted) {
  if (value < 1 || value > 6) return;
  if (highlighted)
    DrawFrame(dc, g_pictures.dice_lit, g_pictures.dice_lit_mask, value - 1, DieWidth,
              DieHeight, x, y);
  else
    DrawFrame(dc, g_pictures.dice, g_pictures.dice_mask, value - 1, DieWidth, DieHeight, x, y);
}

void DrawHeldDice(HDC dc, int except_die, int origin_x, int origin_y) {
  for (int n = 1; n <= DICE_COUNT; ++n) {
    const Die& d = g_game.dice[n - 1];
    if (d.in_cup || n == except_die) continue;
    DrawDieFace(dc, d.value, d.x - DieWidth / 2 - origin_x, d.y - DieHeight / 2 - origin_y,
                false);
  }
}

void DrawCupDice(HDC dc, int except_die, int origin_x, int origin_y) {
  for (int n = 1; n <= DICE_COUNT; ++n) {
    const Die& d = g_game.dice[n - 1];
    if (!d.in_cup || n == except_die) continue;
    Place p = CupDieTopLeft(n);
    DrawDieFace(dc, d.value, p.x - origin_x, p.y - origin_y, false);
  }
}

namespace {

// The cup hides the dice in it until it is nearly lifted.
constexpr int FirstFrameShowingDice = 7;

void DrawFilledCells(HDC dc) {
  for (int col = 0; col < SHEET_COLUMNS; ++col)
    for (int row = 1; row <= ROW_COUNT; ++row) {
      int value = g_game.sheet.cells[col][row];
      if (value != EMPTY_CELL) DrawCellValue(dc, col, row, value);
    }
}

bool ShowsGameTotal() {
  return g_game.MultiColumn && !g_game.InProgress &&
         g_game.FilledCount[0] == ROW_COUNT * g_game.ColumnCount;
}

}  // namespace

void RepaintAll(HDC dc) {
  DrawPicture(dc, g_pictures.panel, g_window.panel_x, 0);
  DrawPicture(dc, g_pictures.sheet, SheetPos.x, SheetPos.y);
  DrawMasked(dc, g_pictures.mat, g_pictures.mat_mask, MatPos.x, MatPos.y);
  SIZE strip = PictureSize(g_pictures.cup);
  DrawFrame(dc, g_pictures.cup, g_pictures.cup_mask, g_anim.cup_frame, strip.cx / CupFrames,
            strip.cy, CupPos.x, CupPos.y);
  if (g_anim.cup_frame >= FirstFrameShowingDice) DrawCupDice(dc, 0, 0, 0);
  if (g_game.InProgress) DrawHeldDice(dc, 0, 0, 0);
  DrawFilledCells(dc);
  for (int col = 0; col < SHEET_COLUMNS; ++col)
    if (g_game.FilledCount[col] > 0) DrawColumnSums(dc, col);
  DrawRollButton(dc, false);
  DrawPlayerNames(dc);
  if (ShowsGameTotal()) {
    DrawPicture(dc, g_pictures.total_box, TotalBoxPos.x, TotalBoxPos.y);
    DrawGameTotal(dc);
  }
}

LRESULT OnQueryNewPalette(HWND window) {
  if (!g_pictures.palette) return FALSE;
  HDC dc = GetDC(window);
  SelectPalette(dc, g_pictures.palette, FALSE);
  bool changed = RealizePalette(dc) > 0;
  if (changed) RepaintAll(dc);
  ReleaseDC(window, dc);
  return changed ? TRUE : FALSE;
}

void OnPaletteChanged(HWND window, HWND changed_by) {
  if (changed_by == window || !g_pictures.palette) return;
  HDC dc = GetDC(window);
  SelectPalette(dc, g_pictures.palette, FALSE);
  if (RealizePalette(dc) > 0) UpdateColors(dc);
  ReleaseDC(window, dc);
}
