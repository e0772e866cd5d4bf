// The texts placed on the score sheet: cell values, previews, sums, the
// player names and the multi-column total.
#pragma once

#include <windows.h>

#include <cstddef>

#include "Sums.h"

// "%d" of a value, or "X" for 0.
void FormatCellValue(int value, char* out, size_t size);

// A value in blue centred in the cell (filled values and previews alike),
// on a blank cell, so no wider older text shows around it.
void DrawCellValue(HDC dc, int col, int row, int value);
// Restores the 67 x 22 cell box to the blank sheet.
void DrawBlankCell(HDC dc, int col, int row);
// Restores the cell when it is a row that is still empty.
void RestoreIfEmpty(HDC dc, int col, int row);

void DrawUpperSums(HDC dc, int col, const ColumnSums& sums);
void DrawLowerSums(HDC dc, int col, const ColumnSums& sums);
// The six sums of a column without a tentative value.
void DrawColumnSums(HDC dc, int col);

// The name over every column of the round: the columns of the games so
// far, every played column in multi-column mode, every player's column.
void DrawPlayerNames(HDC dc);

void DrawGameTotal(HDC dc);
