// The texts placed on the score sheet: cell values, previews, sums, the
// player names and the multi-column total.
#pragma once

#include <windows.h>

#include "Sums.h"

constexpr int ColumnCentreX(int col) { return 124 + 70 * col; }
constexpr int CellTop(int row) { return row <= 6 ? 61 + 22 * row : 127 + 22 * row; }

// "%d" of a value, or "X" for 0.
void FormatCellValue(int value, char* out, size_t size);

// A value in blue centred in the cell (filled values and previews alike).
void DrawCellValue(HDC dc, int col, int row, int value);
// Restores the 67 x 22 cell box to the blank sheet.
void DrawBlankCell(HDC dc, int col, int row);

void DrawUpperSums(HDC dc, int col, const ColumnSums& sums);
void DrawLowerSums(HDC dc, int col, const ColumnSums& sums);
// The six sums of a column without a tentative value.
void DrawColumnSums(HDC dc, int col);

void DrawPlayerName(HDC dc, int col);
// The name over columns 0 .. CurrentColumn and, in multi-column mode, over
// every played column.
void DrawPlayerNames(HDC dc);

void DrawGameTotal(HDC dc);
