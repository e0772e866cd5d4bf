/*
 * Draws a move's preview on the sheet in two steps. LookBeforePreview must run before the game's
 * selection changes, because it reads the current column and selected row as the old preview's
 * place. DrawPreview or DrawPreviewCleared then erase that old preview and draw the new one.
 */
#include "SheetPreview.h"

#include "Flow.h"
#include "SheetText.h"
#include "View.h"

PreviewBefore LookBeforePreview(int col, int row) {
  const GameState& gs = g_play.game;
  bool filled =
      col >= 0 && col < SheetColumns && IsRow(row) && gs.sheet.cells[col][row] != EMPTY_CELL;
  return {gs.CurrentColumn, gs.SelectedRow, PreviewValue(gs, col, row), filled};
}

void DrawPreview(HDC dc, const PreviewBefore& before, int col, int row) {
  // The same cell again: only its old text is cleared, and the old column's sums are left for the
  // redraw below.
  if (col == before.column && row == before.row) {
    RestoreIfEmpty(dc, col, row);
  } else if (before.row != 0) {
    RestoreIfEmpty(dc, before.column, before.row);
    DrawColumnSums(dc, before.column);
  }
  DrawCellValue(dc, col, row, before.value);
  // A filled cell adds 0, since its value is already in the sums.
  ColumnSums sums = PreviewSums(g_play.game, col, row, before.filled ? 0 : before.value);
  // Only rows up to Sechser change the upper sums.
  if (row <= Sechser) DrawUpperSums(dc, col, sums);
  DrawLowerSums(dc, col, sums);
}

void DrawPreviewCleared(HDC dc, const PreviewBefore& before) {
  RestoreIfEmpty(dc, before.column, before.row);
  DrawColumnSums(dc, before.column);
}
