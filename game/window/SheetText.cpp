/*
 * Turns the game's numbers into sheet texts, each drawn over a restored piece of the blank sheet,
 * so a shorter text never leaves parts of a wider one. Sums come from PreviewSums with row 0 and
 * value 0, that is with no tentative value.
 */
#include "SheetText.h"

#include <cstdio>

#include "Gdi.h"
#include "GlyphText.h"
#include "Layout.h"
#include "TextDraw.h"
#include "View.h"

namespace {

void DrawSum(HDC dc, int col, int y, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  DrawSumText(dc, ColumnCentreX(col), y, text);
}

// PlayerName is shortened in place, as the settings file keeps it; the names
// of the players file stay whole there and are fitted on the sheet only.
void DrawPlayerName(HDC dc, int col) {
  char* name = ColumnName(g_play.game, g_play.players, col);
  // A pointer comparison: only the settings' own name buffer is passed on to be shortened in
  // place.
  if (name == g_play.game.PlayerName) {
    DrawNameText(dc, ColumnCentreX(col), NameTop, name);
    return;
  }
  // The copy is cut to NameMax characters, so the squeezing and fitting change only the copy.
  char shown[NameMax + 1];
  std::snprintf(shown, sizeof shown, "%s", name);
  SqueezeName(shown);
  DrawNameText(dc, ColumnCentreX(col), NameTop, shown);
}

}  // namespace

void FormatCellValue(int value, char* out, size_t size) {
  // 0 shows as "X", a struck cell.
  if (value == 0)
    std::snprintf(out, size, "X");
  else
    std::snprintf(out, size, "%d", value);
}

void DrawCellValue(HDC dc, int col, int row, int value) {
  char text[16];
  FormatCellValue(value, text, sizeof text);
  DrawBlankCell(dc, col, row);
  DrawCellText(dc, ColumnCentreX(col), CellTop(row), text);
}

void DrawBlankCell(HDC dc, int col, int row) {
  int x = CellLeft(col), y = CellTop(row);
  DrawPart(dc, g_program.pictures.sheet, x, y, CellBoxWidth, CellBoxHeight, x, y);
}

void RestoreIfEmpty(HDC dc, int col, int row) {
  // Filled cells keep their value; row numbers outside the sheet are ignored.
  if (IsRow(row) && g_play.game.sheet.cells[col][row] == EMPTY_CELL) DrawBlankCell(dc, col, row);
}

void DrawUpperSums(HDC dc, int col, const ColumnSums& sums) {
  DrawSum(dc, col, SummeTop, sums.upper_sum);
  // The bonus shows as 35 or "X".
  DrawSumText(dc, ColumnCentreX(col), BonusTop, sums.bonus ? "35" : "X");
  DrawSum(dc, col, UpperTotalTop, sums.upper_total);
}

void DrawLowerSums(HDC dc, int col, const ColumnSums& sums) {
  DrawSum(dc, col, LowerSumTop, sums.lower_sum);
  DrawSum(dc, col, LowerUpperTotalTop, sums.lower_upper_total);
  DrawSum(dc, col, TotalTop, sums.total);
}

void DrawColumnSums(HDC dc, int col) {
  ColumnSums sums = PreviewSums(g_play.game, col, 0, 0);
  DrawUpperSums(dc, col, sums);
  DrawLowerSums(dc, col, sums);
}

void DrawPlayerNames(HDC dc) {
  const GameState& gs = g_play.game;
  int last = gs.CurrentColumn;
  // Names run up to the largest of the current column, the last played column in multi-column mode
  // and the last player's column. For example, with CurrentColumn 0 and PlayerCount 3, columns
  // 0..2 get names.
  if (gs.MultiColumn && gs.ColumnCount - 1 > last) last = gs.ColumnCount - 1;
  if (gs.PlayerCount - 1 > last) last = gs.PlayerCount - 1;
  for (int col = 0; col <= last; ++col) DrawPlayerName(dc, col);
}

void DrawGameTotal(HDC dc) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", GameTotal(g_play.game));
  DrawTotalText(dc, text);
}
