/*
 * Scores the five dice for each sheet row and writes entries into the sheet. Each query first
 * counts the faces into a Throw. The upper rows multiply the face by its count; the lower rows go
 * through a table of point functions and then the first-roll bonus. A repeat five of a kind is
 * detected through ScoreFor itself, and it makes any entry 0.
 */
#include "Scoring.h"

namespace {

// The five current values, counted by face.
struct Throw {
  int32_t count[7];  // count[face], face 1..6
  int32_t sum;
  int32_t most;  // highest count of one face
};

bool CountFaces(const GameState& gs, Throw& t) {
  t = Throw{};
  for (const Die& d : gs.dice) {
    // Any die outside 1..6 means there is no throw yet, and every row then scores 0.
    if (d.value < 1 || d.value > 6) return false;  // no roll yet
    ++t.count[d.value];
    t.sum += d.value;
  }
  for (int face = 1; face <= 6; ++face)
    if (t.count[face] > t.most) t.most = t.count[face];
  return true;
}

bool HasCount(const Throw& t, int32_t n) {
  for (int face = 1; face <= 6; ++face)
    if (t.count[face] == n) return true;
  return false;
}

// Longest run of consecutive faces present.
int32_t LongestRun(const Throw& t) {
  int32_t best = 0, run = 0;
  for (int face = 1; face <= 6; ++face) {
    // A missing face resets the run: for 2,3,4,5,5 the faces 2..5 give 4.
    run = t.count[face] ? run + 1 : 0;
    if (run > best) best = run;
  }
  return best;
}

// A first five of a kind enters 50 or 55, and awards only add to the cell.
bool HoldsFiveOfAKind(int32_t cell) { return cell >= 50; }

// A repeat needs five of a kind entered before in every column it counts for.
bool FiveOfAKindBefore(const GameState& gs) {
  // With one column only CurrentColumn counts. In multi-column mode every played column must
  // already hold a five of a kind.
  if (!gs.MultiColumn) return HoldsFiveOfAKind(gs.sheet.cells[gs.CurrentColumn][FuenferPasch]);
  for (int32_t col = 0; col < gs.ColumnCount; ++col)
    if (!HoldsFiveOfAKind(gs.sheet.cells[col][FuenferPasch])) return false;
  return true;
}

typedef int32_t (*RowPoints)(const Throw& t, const GameState& gs);

int32_t ThreeOfAKind(const Throw& t, const GameState&) { return t.most >= 3 ? t.sum : 0; }
int32_t FourOfAKind(const Throw& t, const GameState&) { return t.most >= 4 ? t.sum : 0; }
int32_t FullHousePoints(const Throw& t, const GameState&) {
  return HasCount(t, 3) && HasCount(t, 2) ? 25 : 0;
}
int32_t SmallStraight(const Throw& t, const GameState&) { return LongestRun(t) >= 4 ? 30 : 0; }
int32_t LargeStraight(const Throw& t, const GameState&) { return LongestRun(t) >= 5 ? 40 : 0; }
int32_t ChancePoints(const Throw& t, const GameState&) { return t.sum; }

int32_t FiveOfAKind(const Throw& t, const GameState& gs) {
  if (t.most < 5) return 0;
  return FiveOfAKindBefore(gs) ? 100 : 50;
}

struct LowerRow {
  RowPoints points;
  bool first_roll_bonus;  // +5 when thrown on the first roll of the turn
};

// Ordered like the rows DreierPasch..Chance, because ScoreFor indexes this table with row -
// DreierPasch.
const LowerRow LOWER_ROWS[] = {
    {ThreeOfAKind, false},    // DreierPasch
    {FourOfAKind, false},     // ViererPasch
    {FullHousePoints, true},  // FullHouse
    {SmallStraight, true},    // KleineStrasse
    {LargeStraight, true},    // GrosseStrasse
    {FiveOfAKind, true},      // FuenferPasch
    {ChancePoints, false},    // Chance
};

}  // namespace

int32_t ScoreFor(const GameState& gs, int row) {
  Throw t;
  if (row < Einer || row > Chance || !CountFaces(gs, t)) return 0;
  if (row <= Sechser) return row * t.count[row];
  const LowerRow& rule = LOWER_ROWS[row - DreierPasch];
  int32_t points = rule.points(t, gs);
  // Only a scoring throw gets the bonus: a full house gives 30 on roll 1 and 25 on roll 2, and a
  // throw without one gives 0.
  if (points > 0 && rule.first_roll_bonus && gs.RollCount == 1) points += 5;
  return points;
}

// A first five of a kind scores 50 or 55 and a repeat scores 100 or 105, so any score above 55
// means a repeat.
bool IsRepeatFuenferPasch(const GameState& gs) { return ScoreFor(gs, FuenferPasch) > 55; }

bool AwardRepeatFuenferPasch(GameState& gs) {
  if (!IsRepeatFuenferPasch(gs)) return false;
  // Adds to what the cell already holds: 50 becomes 150 with a repeat on a later roll.
  gs.sheet.cells[gs.CurrentColumn][FuenferPasch] += ScoreFor(gs, FuenferPasch);
  return true;
}

int32_t EntryValue(const GameState& gs, int row) {
  return IsRepeatFuenferPasch(gs) ? 0 : ScoreFor(gs, row);
}

int32_t EnterScore(GameState& gs, int row) {
  if (row < Einer || row > Chance) return EMPTY_CELL;
  int32_t& cell = gs.sheet.cells[gs.CurrentColumn][row];
  if (cell != EMPTY_CELL) return EMPTY_CELL;
  cell = EntryValue(gs, row);
  // One entry in multi-column mode raises the count of every played column, and IsGameComplete
  // relies on that.
  if (gs.MultiColumn) {
    for (int32_t col = 0; col < gs.ColumnCount; ++col) ++gs.FilledCount[col];
  } else {
    ++gs.FilledCount[gs.CurrentColumn];
  }
  return cell;
}
