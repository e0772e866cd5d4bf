#pragma once
// The values of every state between two turns of a one-column game: the
// expected points still to come under optimal play.
//
// The state between turns is (filled, upper, five_held):
// - filled: which of the thirteen rows hold an entry. Open rows are the
//   choices left; the points already entered cannot change.
// - upper: the sum of the upper rows, counted up to 63. What is still to
//   come depends on it only through the bonus of 35 at 63, which it decides
//   once it reaches 63; above 63 nothing changes any more.
// - five_held: the 5er Pasch row holds a five of a kind (50 or more). Only
//   then does a five of a kind count as a repeat: 100 (105 on the first roll)
//   at the end of every roll that shows it, and 0 in the row entered with it.
//   The amount in that row does not matter, only whether it is 50 or more.
// Nothing else that the sheet holds changes the points still to come, and
// the dice are all rolled anew at the start of a turn, so the three fields
// are enough: the value of a state is the same whatever way it was reached.
//
// Stored compactly: for each `filled`, only the upper sums that its filled
// upper rows can make, and five_held only where 5er Pasch is filled.
// File (little-endian): "QOPT", version 1, three zero bytes, the number of
// values (uint32), the values (float32), the sum of all bytes before (uint32).

#include <cstddef>
#include <cstdint>
#include <vector>

enum { UpperCap = 63, UpperBonusPoints = 35, RowMaskCount = 1 << 13 };

// The bit of a row (1..13) in `filled`.
constexpr int RowBit(int row) { return 1 << (row - 1); }

struct ColumnState {
  int filled;  // RowBit(row) set: the row holds an entry
  int upper;   // 0..UpperCap
  bool five_held;
};

// Where each state's value lies.
struct TableLayout {
  int32_t base[RowMaskCount][2];  // by filled and five_held; -1 where unused
  int8_t upper_slot[64][UpperCap + 1];  // by filled upper rows and upper sum; -1: unreachable
  int32_t count;
};

// Built at the first call.
const TableLayout& StateLayout();

// Index of a state in the table; -1 for a state no game reaches.
int32_t StateIndex(const ColumnState& s);

// A view of the values (float32, little-endian, as on the processors the
// game runs on), wherever they lie: the game reads them in place from its
// resource, without a copy.
struct ValueTable {
  const uint8_t* values;
  int32_t count;
};

// A view of values computed in memory.
ValueTable ViewOf(const std::vector<float>& values);

// The value of a state: points still to come.
double StateValue(const ValueTable& t, const ColumnState& s);

// Returns false, leaving the view empty, for bytes that are not a whole,
// intact table of the layout's size. The view points into `data`.
bool ParseValueTable(const uint8_t* data, size_t size, ValueTable& t);
std::vector<uint8_t> FormatValueTable(const std::vector<float>& values);
