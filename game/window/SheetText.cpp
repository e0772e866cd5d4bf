#include "SheetText.h"

#include <cstdio>

#include "Pictures.h"
#include "TextDraw.h"
#include "Window.h"

namespace {

constexpr int CellBoxLeft = 91, CellBoxWidth = 67, CellBoxHeight = 22;
constexpr int NameTop = 64;
constexpr int SummeTop = 215, BonusTop = 237, UpperTotalTop = 259;
constexpr int LowerSumTop = 434, LowerUpperTotalTop = 456, TotalTop = 478;

void DrawSum(HDC dc, int col, int y, int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  DrawSumText(dc, ColumnCentreX(col), y, text);
}

}  // namespace

void FormatCellValue(int value, char* out, size_t size) {
  if (value == 0)
    std::snprintf(out, size, "X");
  else
    std::snprintf(out, size, "%d", value);
}

void DrawCellValue(HDC dc, int col, int row, int value) {
  char text[16];
  FormatCellValue(value, text, sizeof text);
  DrawCellText(dc, ColumnCentreX(col), CellTop(row), text);
}

void DrawBlankCell(HDC dc, int col, int row) {
  int x = CellBoxLeft + 70 * col, y = CellTop(row);
  DrawPart(dc, g_pictures.sheet, x, y, CellBoxWidth, CellBoxHeight, x, y);
}

void DrawUpperSums(HDC dc, int col, const ColumnSums& sums) {
  DrawSum(dc, col, SummeTop, sums.upper_sum);
  DrawSumText(dc, ColumnCentreX(col), BonusTop, sums.bonus ? "35" : "X");
  DrawSum(dc, col, UpperTotalTop, sums.upper_total);
}

void DrawLowerSums(HDC dc, int col, const ColumnSums& sums) {
  DrawSum(dc, col, LowerSumTop, sums.lower_sum);
  DrawSum(dc, col, LowerUpperTotalTop, sums.lower_upper_total);
  DrawSum(dc, col, TotalTop, sums.total);
}

void DrawColumnSums(HDC dc, int col) {
  ColumnSums sums = PreviewSums(g_game, col, 0, 0);
  DrawUpperSums(dc, col, sums);
  DrawLowerSums(dc, col, sums);
}

void DrawPlayerName(HDC dc, int col) {
  DrawNameText(dc, ColumnCentreX(col), NameTop, g_game.PlayerName);
}

void DrawPlayerNames(HDC dc) {
  int last = g_game.CurrentColumn;
  if (g_game.MultiColumn && g_game.ColumnCount - 1 > last) last = g_game.ColumnCount - 1;
  for (int col = 0; col <= last; ++col) DrawPlayerName(dc, col);
}

void DrawGameTotal(HDC dc) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", GameTotal(g_game));
  DrawTotalText(dc, text);
}
