/*
 * Composes the window from its pictures back to front: panel, sheet, mat, cup frame, then dice,
 * sheet texts, button, names and total. The die helpers take an origin so they can draw into an
 * off-screen picture whose top-left corner is not the window's. Their except_die leaves out one
 * die numbered 1..DiceCount, and 0 leaves out none. The palette handlers repaint or remap only
 * when realizing the palette changed something.
 */
#include "Screen.h"

#include "Flow.h"
#include "Gdi.h"
#include "Layout.h"
#include "SheetText.h"
#include "View.h"

namespace {

// The cup hides the dice in it until it is nearly lifted.
constexpr int FirstFrameShowingDice = 7;

const Pictures& pics() { return g_program.pictures; }

void DrawFilledCells(HDC dc) {
  for (int col = 0; col < SheetColumns; ++col)
    for (int row = 1; row <= RowCount; ++row) {
      int value = g_play.game.sheet.cells[col][row];
      // Rows start at 1, and empty cells keep the blank sheet.
      if (value != EMPTY_CELL) DrawCellValue(dc, col, row, value);
    }
}

}  // namespace

void DrawDieFace(HDC dc, int value, int x, int y, bool highlighted) {
  // Values outside 1..6 draw nothing; the frame index is value - 1, so a 1 is frame 0.
  if (value < 1 || value > 6) return;
  if (highlighted)
    DrawFrame(dc, pics().dice_lit, pics().dice_lit_mask, value - 1, DieWidth, DieHeight, x, y);
  else
    DrawFrame(dc, pics().dice, pics().dice_mask, value - 1, DieWidth, DieHeight, x, y);
}

void DrawHeldDice(HDC dc, int except_die, int origin_x, int origin_y) {
  for (int n = 1; n <= DiceCount; ++n) {
    const Die& d = g_play.game.dice[n - 1];
    if (d.in_cup || n == except_die) continue;
    // A held die's x and y are its centre; half its size is taken off for the top-left corner.
    DrawDieFace(dc, d.value, d.x - DieWidth / 2 - origin_x, d.y - DieHeight / 2 - origin_y, false);
  }
}

void DrawCupDice(HDC dc, int except_die, int origin_x, int origin_y) {
  for (int n = 1; n <= DiceCount; ++n) {
    const Die& d = g_play.game.dice[n - 1];
    if (!d.in_cup || n == except_die) continue;
    Place p = CupDieTopLeft(n);
    DrawDieFace(dc, d.value, p.x - origin_x, p.y - origin_y, false);
  }
}

void DrawRollButton(HDC dc, bool pressed) {
  // The panel under the button is restored first, so that the other button state's picture cannot
  // show around this one's mask.
  DrawPart(dc, pics().panel, ButtonInPanel.x, ButtonInPanel.y, ButtonWidth, ButtonHeight,
           ButtonPos.x, ButtonPos.y);
  if (pressed)
    DrawMasked(dc, pics().button_down, pics().button_down_mask, ButtonPos.x, ButtonPos.y);
  else
    DrawMasked(dc, pics().button, pics().button_mask, ButtonPos.x, ButtonPos.y);
}

void DrawTotalBox(HDC dc) {
  DrawPicture(dc, pics().total_box, TotalBoxPos.x, TotalBoxPos.y);
  DrawGameTotal(dc);
}

void RepaintAll(HDC dc) {
  const GameState& gs = g_play.game;
  DrawPicture(dc, pics().panel, g_program.window.panel_x, 0);
  DrawPicture(dc, pics().sheet, SheetPos.x, SheetPos.y);
  DrawMasked(dc, pics().mat, pics().mat_mask, MatPos.x, MatPos.y);
  DrawFrame(dc, pics().cup, pics().cup_mask, g_play.anim.cup_frame, CupFrameWidth, CupFrameHeight,
            CupPos.x, CupPos.y);
  // Below this frame the cup still covers the dice, so they are left out.
  if (g_play.anim.cup_frame >= FirstFrameShowingDice) DrawCupDice(dc, 0, 0, 0);
  if (gs.InProgress) DrawHeldDice(dc, 0, 0, 0);
  DrawFilledCells(dc);
  for (int col = 0; col < SheetColumns; ++col)
    if (gs.FilledCount[col] > 0) DrawColumnSums(dc, col);
  DrawRollButton(dc, false);
  DrawPlayerNames(dc);
  if (ShowsGameTotal(gs)) DrawTotalBox(dc);
}

void RepaintWindow() {
  GameDC dc;
  RepaintAll(dc);
}

LRESULT OnQueryNewPalette() {
  if (!g_program.pictures.palette) return FALSE;
  GameDC dc;
  if (dc.PaletteChanged()) RepaintAll(dc);
  // TRUE tells the system that realizing the palette changed colours.
  return dc.PaletteChanged() ? TRUE : FALSE;
}

void OnPaletteChanged(HWND changed_by) {
  // A change this window caused itself, or having no palette, needs nothing.
  if (changed_by == g_program.window.window || !g_program.pictures.palette) return;
  GameDC dc;
  // UpdateColors remaps the pixels already shown instead of repainting.
  if (dc.PaletteChanged()) UpdateColors(dc);
}
