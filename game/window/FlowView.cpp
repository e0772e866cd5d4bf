// Shows on screen what a step of the game's flow changed, then starts the
// cup animation the step asks for.
#include "Animation.h"
#include "Layout.h"
#include "Pictures.h"
#include "Screen.h"
#include "SheetText.h"
#include "Window.h"

namespace {

void ShowGameTotal(HDC dc) {
  DrawPicture(dc, g_pictures.total_box, TotalBoxPos.x, TotalBoxPos.y);
  DrawGameTotal(dc);
}

void StartPhase(Phase phase) {
  switch (phase) {
    case ClosingPhase: StartClosing(); break;
    case ShakingPhase: StartShaking(); break;
    case OpeningPhase: StartOpening(); break;
    case NoPhase: break;
  }
}

}  // namespace

void ApplyFlowStep(const FlowStep& step) {
  HDC dc = GetGameDC(g_window.window);
  if (step.sheet_cleared) RepaintAll(dc);
  if (step.new_game) DrawPlayerNames(dc);
  if (step.entry_row) {
    DrawCellValue(dc, step.entry_column, step.entry_row, step.entry_value);
    // All six sums: the upper ones may still show the state before a
    // preview was cleared.
    DrawColumnSums(dc, step.entry_column);
  }
  if (step.returned_dice) ReturnHeldDicePictures(dc, step.returned_dice);
  if (step.awarded) {
    int col = g_game.CurrentColumn;
    DrawCellValue(dc, col, FuenferPasch, g_game.sheet.cells[col][FuenferPasch]);
    DrawColumnSums(dc, col);
  }
  if (step.game_over) {
    DrawColumnSums(dc, g_game.CurrentColumn);
    if (g_game.MultiColumn) ShowGameTotal(dc);
  }
  ReleaseDC(g_window.window, dc);
  StartPhase(step.start);
}
