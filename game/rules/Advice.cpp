/*
 * Connects the running GameState to the solver. Columns become ColumnState, the dice become a
 * throw index, and a chosen keep becomes a mask of physical dice. PlanTurn has to fill the plan
 * before RankMoment reads it at the current throw and roll count. EasyChoice works from the sheet
 * and the dice alone.
 */
#include "Advice.h"

#include <algorithm>

#include "Scoring.h"
#include "Sums.h"

namespace {


bool FiveOfAKindHeld(int32_t cell) { return cell >= 50; }

// The columns an entry may go to now.
int EntryColumns(const GameState& gs, int* cols) {
  if (!gs.MultiColumn) {
    cols[0] = gs.CurrentColumn;
    return 1;
  }
  for (int c = 0; c < gs.ColumnCount; ++c) cols[c] = c;
  return gs.ColumnCount;
}

}  // namespace

ColumnState ColumnStateOf(const GameState& gs, int col) {
  // A FuenferPasch cell of 50 or more sets the third member; the row bits record every filled row.
  ColumnState s = {0, 0, FiveOfAKindHeld(gs.sheet.cells[col][FuenferPasch])};
  for (int row = Einer; row <= Chance; ++row)
    if (gs.sheet.cells[col][row] != EMPTY_CELL) s.filled |= RowBit(row);
  // Every upper sum at or above UpperCap maps to the same value.
  s.upper = std::min(UpperSum(gs, col), static_cast<int32_t>(UpperCap));
  return s;
}

int ThrowOf(const GameState& gs) {
  FaceCounts f = {};
  for (const Die& d : gs.dice)
    if (d.value >= 1 && d.value <= 6) ++f.n[d.value];
  return KeepIndex(f);
}

bool AdviceIsEstimate(const GameState& gs) { return gs.MultiColumn; }

void PlanTurn(const GameState& gs, const ValueTable& t, TurnPlan& plan) {
  int cols[SheetColumns];
  int count = EntryColumns(gs, cols);
  ColumnState states[SheetColumns];
  double totals[SheetColumns];
  for (int i = 0; i < count; ++i) {
    states[i] = ColumnStateOf(gs, cols[i]);
    totals[i] = ColumnTotal(gs, cols[i]);
  }
  PlanColumnsTurn(t, states, totals, cols, count, plan);
}

int RankMoment(const GameState& gs, const TurnPlan& plan, Choice* out) {
  int t = ThrowOf(gs);
  if (t < 0 || gs.RollCount < 1 || gs.RollCount > 3) return 0;
  return RankChoices(plan, t, gs.RollCount, out);
}

Choice EasyChoice(const GameState& gs) {
  Choice best = {true, -1, 0, 0, -1, 0};
  int cols[SheetColumns];
  int count = EntryColumns(gs, cols);
  // CurrentColumn of this copy is set per column, so EntryValue scores that column without
  // changing gs.
  GameState probe = gs;
  for (int i = 0; i < count; ++i) {
    probe.CurrentColumn = cols[i];
    for (int row = Einer; row <= Chance; ++row) {
      if (gs.sheet.cells[cols[i]][row] != EMPTY_CELL) continue;
      int points = EntryValue(probe, row);
      // Strict > keeps the first of equal scores, in column-then-row order. Because points start
      // at -1, even a 0-point row can win.
      if (points > best.points) best = {true, -1, cols[i], row, points, 0};
    }
  }
  bool made = best.row >= FullHouse && best.row <= FuenferPasch && best.points > 0;
  if (gs.RollCount >= 3 || made) return best;
  FaceCounts faces = AllDiceSets().keep[ThrowOf(gs)];
  int face = 6;
  // Starting at 6 with strict > lets higher faces win ties: two 2s, two 5s and a 6 give face 5.
  for (int f = 5; f >= 1; --f)
    if (faces.n[f] > faces.n[face]) face = f;
  FaceCounts keep = {};
  keep.n[face] = faces.n[face];
  return {false, KeepIndex(keep), 0, 0, 0, 0};
}

int DiceToHold(const GameState& gs, int keep) {
  FaceCounts want = AllDiceSets().keep[keep];
  int mask = 0;
  for (int pass = 0; pass < 2; ++pass)  // held dice first, then the cup
    for (int i = 0; i < DiceCount; ++i) {
      const Die& d = gs.dice[i];
      bool held = !d.in_cup;
      // Decrementing want takes each face only as often as the keep holds it. Keeping two 6s, with
      // one held 6 and two in the cup, marks the held die and the first cup 6.
      if (held != (pass == 0) || d.value < 1 || d.value > 6 || want.n[d.value] == 0) continue;
      --want.n[d.value];
      mask |= 1 << i;
    }
  return mask;
}
