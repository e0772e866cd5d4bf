#pragma once
// The exact solitaire strategy for one column, and the same machinery for a
// turn in several columns at once.
//
// Between turns a column is a ColumnState (ValueTable.h says why that is
// enough). Within a turn the state is the throw (a multiset, DiceSets.h) and
// the roll number 1..3: the first roll decides the +5 of rows 9..12, and
// nothing else of the turn's history matters. A repeat five of a kind adds
// its award at the end of the roll that shows it, whatever came before, and
// makes the entry 0 only while the dice still show it. So for each state the
// expected total under optimal play is, backwards from the third roll:
//   after roll 3:  the best entry;
//   after roll r:  the best of the entries and of every keep, where a keep is
//                  worth the mean over the throws it rolls to of their award
//                  and their value after roll r + 1;
//   turn start:    the mean over all throws of award and value after roll 1.
// An entry is worth its points, the bonus if it lifts the upper sum to 63,
// and the value of the state it leads to. Values are exact expectations
// (no sampling); the table holds the start values of every state, computed
// from the full rows down to the empty sheet.

#include "DiceSets.h"
#include "GameState.h"
#include "ValueTable.h"

// The points of every throw in every row: index [five_held][first roll][throw].
struct ThrowScores {
  int16_t entry[2][2][ThrowCount][RowCount + 1];  // the value an entry writes
  int16_t award[2][2][ThrowCount];                // repeat award at the roll's end
};
// Built at the first call from the game's own scoring.
const ThrowScores& Scores();

// What an entry into one column is worth: `offset` plus the entry's gain.
struct ColumnTails {
  int open;                  // RowBit(row) set: the row is open
  double upper[7][6];        // row 1..6 by points / row
  double lower[RowCount + 1];  // rows 7..13 without the points
  double five_made;          // 5er Pasch entered with a five of a kind
};

// One turn: the columns it may enter, what each throw is worth entered on the
// first or a later roll, its award, and the values of the whole turn.
struct TurnPlan {
  int columns;
  int column_of[SheetColumns];  // sheet column of each
  ColumnTails tails[SheetColumns];
  bool repeat;  // a five of a kind counts as a repeat
  double enter[2][ThrowCount];  // [first roll][throw]: best entry
  double award[2][ThrowCount];
  double keep[2][KeepCount];    // keeping k before roll 2 ([0]) or roll 3 ([1])
  double after[3][ThrowCount];  // after roll 1..3 with that throw, before choosing
  double start;                 // before the first roll
};

// A turn in one column: `offset` is what the column holds so far (0 for the
// table's own values, which count only what is still to come).
void PlanColumnTurn(const ValueTable& t, const ColumnState& s, double offset, TurnPlan& plan);

// A turn over several columns, each with its state and points so far. Each
// column's future counts as if played alone: an estimate, not exact.
void PlanColumnsTurn(const ValueTable& t, const ColumnState* states, const double* totals,
                     const int* sheet_columns, int count, TurnPlan& plan);

// The whole table, from the full sheet down to the empty one.
void ComputeValueTable(std::vector<float>& values);

// One choice at a moment of a turn, with the expected total it leads to.
struct Choice {
  bool enter;   // enter the throw, else keep and roll
  int keep;     // keep index when rolling
  int column;   // sheet column and row when entering
  int row;
  int points;   // what the entry writes
  double value;
};
enum { MaxChoices = MaxKeepsOfThrow + SheetColumns * RowCount };

// Every choice for `throw_index` after roll `roll` (1..3), best first; an
// entry comes before a keep of the same value. Returns the count.
int RankChoices(const TurnPlan& plan, int throw_index, int roll, Choice* out);
