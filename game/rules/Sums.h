#pragma once
// Sums of a column of the score sheet; empty cells count as nothing.

#include "GameState.h"

int32_t UpperSum(const GameState& gs, int col);
int32_t UpperBonus(const GameState& gs, int col);  // 35 from an upper sum of 63
int32_t UpperTotal(const GameState& gs, int col);
int32_t LowerSum(const GameState& gs, int col);
int32_t ColumnTotal(const GameState& gs, int col);
int32_t GameTotal(const GameState& gs);  // over the played columns

// The six sums printed under a column, top to bottom.
struct ColumnSums {
  int32_t upper_sum;          // Summe
  int32_t bonus;              // Bonus (0 shows "X")
  int32_t upper_total;        // Summe 1
  int32_t lower_sum;          // Summe 2
  int32_t lower_upper_total;  // Summe 1 again, above Gesamt
  int32_t total;              // Gesamt
};

// The sums of `col` as they would be with the tentative value v in `row`.
// Pass v = 0 for a filled cell or no preview to get the plain sums.
ColumnSums PreviewSums(const GameState& gs, int col, int row, int32_t v);
