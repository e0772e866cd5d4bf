/*
 * Adds up one score-sheet column, skipping EMPTY_CELL, into the upper sum, bonus, lower sum and
 * totals. PreviewSums runs the same helpers with one tentative value added, to show the sums
 * before an entry is made.
 */
#include "Sums.h"

// Rows first..last are inclusive; Einer..Sechser is the upper block and DreierPasch..Chance the
// lower.
static int32_t SumOfRows(const GameState& gs, int col, int first, int last) {
  int32_t sum = 0;
  for (int row = first; row <= last; ++row) {
    int32_t cell = gs.sheet.cells[col][row];
    if (cell != EMPTY_CELL) sum += cell;
  }
  return sum;
}

static int32_t BonusFor(int32_t upper_sum) { return upper_sum >= 63 ? 35 : 0; }

int32_t UpperSum(const GameState& gs, int col) { return SumOfRows(gs, col, Einer, Sechser); }

int32_t UpperBonus(const GameState& gs, int col) { return BonusFor(UpperSum(gs, col)); }

int32_t UpperTotal(const GameState& gs, int col) {
  int32_t u = UpperSum(gs, col);
  return u + BonusFor(u);
}

int32_t LowerSum(const GameState& gs, int col) { return SumOfRows(gs, col, DreierPasch, Chance); }

int32_t ColumnTotal(const GameState& gs, int col) {
  return UpperTotal(gs, col) + LowerSum(gs, col);
}

int32_t GameTotal(const GameState& gs) {
  int32_t total = 0;
  for (int32_t col = 0; col < PlayedColumns(gs); ++col) total += ColumnTotal(gs, col);
  return total;
}

ColumnSums PreviewSums(const GameState& gs, int col, int row, int32_t v) {
  int32_t u = UpperSum(gs, col);
  int32_t l = LowerSum(gs, col);
  // Example: an upper sum of 60 with v = 3 in an upper row gives 63, bonus 35, upper total 98. A
  // row in neither block adds v nowhere.
  if (row >= Einer && row <= Sechser)
    u += v;
  else if (row >= DreierPasch && row <= Chance)
    l += v;
  ColumnSums s;
  s.upper_sum = u;
  s.bonus = BonusFor(u);
  s.upper_total = u + s.bonus;
  s.lower_sum = l;
  s.lower_upper_total = s.upper_total;
  s.total = s.upper_total + l;
  return s;
}
