/*
 * Checks the scoring rules against an independent count of faces. Every ordered throw of five dice
 * is scored on each roll number and compared row by row with PointsFromTable. Hand-picked throws,
 * the repeat FuenferPasch rules in one and in several columns, and EnterScore's refusals and
 * FilledCount bookkeeping are then checked one by one. Each test builds its state from FreshGame
 * and changes only the fields it needs.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "Scoring.h"
#include "TestState.h"

namespace {

// Faces index count directly, so only 1 to 6 mean anything here. The result is true when each
// listed face shows at least once, however many times it shows.
bool ShowsAll(const int count[7], std::initializer_list<int> faces) {
  for (int f : faces)
    if (count[f] == 0) return false;
  return true;
}

// The points of each row straight from the row table, by counting faces.
void PointsFromTable(const int v[5], int roll_count, int points[RowCount + 1]) {
  // count[0] collects the zero dice shown before the first roll. No row reads it, so such a throw
  // scores only its sum of 0.
  int count[7] = {};
  int sum = 0;
  for (int i = 0; i < 5; ++i) {
    ++count[v[i]];
    sum += v[i];
  }
  // exactly3 and exactly2 keep FullHouse apart from five equal dice: 2-2-2-2-2 sets three, four
  // and five but neither exact flag, so it scores 0 there.
  bool three = false, four = false, five = false, exactly3 = false, exactly2 = false;
  for (int f = 1; f <= 6; ++f) {
    three |= count[f] >= 3;
    four |= count[f] >= 4;
    five |= count[f] == 5;
    exactly3 |= count[f] == 3;
    exactly2 |= count[f] == 2;
  }
  // The extra 5 on the first roll goes only to FullHouse, both straights and FuenferPasch. Face
  // rows, DreierPasch, ViererPasch and Chance never get it: 3-3-3-5-5 on roll 1 gives FullHouse 30
  // but DreierPasch 19.
  int first = roll_count == 1 ? 5 : 0;
  // Indices 1 to 6 serve as the face rows, which the comparison loop from Einer upward relies on.
  for (int f = 1; f <= 6; ++f) points[f] = f * count[f];
  points[DreierPasch] = three ? sum : 0;
  points[ViererPasch] = four ? sum : 0;
  points[FullHouse] = exactly3 && exactly2 ? 25 + first : 0;
  // Any of the three runs of four is enough, so 1-2-3-4-6 counts through 1-2-3-4 and scores 35 on
  // roll 1.
  bool small = ShowsAll(count, {1, 2, 3, 4}) || ShowsAll(count, {2, 3, 4, 5}) ||
               ShowsAll(count, {3, 4, 5, 6});
  points[KleineStrasse] = small ? 30 + first : 0;
  bool large = ShowsAll(count, {1, 2, 3, 4, 5}) || ShowsAll(count, {2, 3, 4, 5, 6});
  points[GrosseStrasse] = large ? 40 + first : 0;
  points[FuenferPasch] = five ? 50 + first : 0;
  points[Chance] = sum;
}

}  // namespace

TEST(Scoring, EveryOutcomeOnFirstAndLaterRolls) {
  GameState gs = FreshGame();
  int failures = 0;
  for (int roll : {1, 2, 3}) {
    // The same gs serves all three roll numbers; only RollCount and the dice change, so the sheet
    // stays as FreshGame left it.
    gs.RollCount = roll;
    // n runs over all 6^5 = 7776 ordered throws. Once ten row mismatches are reported, the limit
    // ends this scan and every later roll's scan as well.
    for (int n = 0; n < 7776 && failures < 10; ++n) {
      int v[5];
      // The base-6 digits of n, lowest first, become the faces: n = 7 gives 2, 2, 1, 1, 1.
      for (int i = 0, rest = n; i < 5; ++i, rest /= 6) v[i] = rest % 6 + 1;
      SetDice(gs, {v[0], v[1], v[2], v[3], v[4]});
      int expected[RowCount + 1];
      PointsFromTable(v, roll, expected);
      for (int row = Einer; row <= Chance; ++row) {
        if (ScoreFor(gs, row) != expected[row]) {
          ++failures;
          ADD_FAILURE() << "dice " << v[0] << v[1] << v[2] << v[3] << v[4] << " roll " << roll
                        << " row " << row << ": got " << ScoreFor(gs, row) << ", expected "
                        << expected[row];
        }
      }
    }
  }
}

TEST(Scoring, NamedThrows) {
  struct Case {
    int dice[5];
    int roll;
    int row;
    int points;
  };
  // The cases at row 0 and row 14 expect 0, as do the all-zero dice for FuenferPasch and Chance.
  const Case cases[] = {
      {{2, 2, 2, 2, 2}, 2, Zweier, 10},
      {{2, 2, 2, 2, 2}, 2, DreierPasch, 10},
      {{2, 2, 2, 2, 2}, 2, ViererPasch, 10},
      {{2, 2, 2, 2, 2}, 2, FullHouse, 0},
      {{2, 2, 2, 2, 2}, 2, FuenferPasch, 50},
      {{2, 2, 2, 2, 2}, 2, Chance, 10},
      {{1, 2, 3, 4, 6}, 1, KleineStrasse, 35},
      {{1, 2, 3, 4, 6}, 1, GrosseStrasse, 0},
      {{1, 2, 3, 4, 6}, 1, Chance, 16},
      {{3, 3, 3, 5, 5}, 1, FullHouse, 30},
      {{3, 3, 3, 5, 5}, 1, DreierPasch, 19},
      {{2, 3, 4, 5, 6}, 3, KleineStrasse, 30},
      {{2, 3, 4, 5, 6}, 3, GrosseStrasse, 40},
      {{6, 5, 4, 3, 2}, 1, GrosseStrasse, 45},
      {{2, 3, 4, 5, 6}, 2, 0, 0},
      {{2, 3, 4, 5, 6}, 2, 14, 0},
      {{0, 0, 0, 0, 0}, 1, FuenferPasch, 0},  // before the first roll
      {{0, 0, 0, 0, 0}, 1, Chance, 0},
  };
  for (const Case& c : cases) {
    GameState gs = FreshGame();
    SetDice(gs, {c.dice[0], c.dice[1], c.dice[2], c.dice[3], c.dice[4]});
    gs.RollCount = c.roll;
    EXPECT_EQ(c.points, ScoreFor(gs, c.row)) << "row " << c.row << " roll " << c.roll;
  }
}

TEST(Scoring, FiveOfAKindDependsOnTheCellOfTheCurrentColumn) {
  struct Case {
    int32_t cell;
    int roll;
    int points;
  };
  // An empty or struck (0) cell scores FuenferPasch normally, 55 on roll 1 and 50 later. Any
  // positive cell makes it 100, plus 5 on roll 1, whatever value it holds.
  const Case cases[] = {
      {EMPTY_CELL, 1, 55}, {EMPTY_CELL, 2, 50}, {0, 1, 55},    {0, 3, 50},
      {50, 2, 100},        {55, 1, 105},        {155, 2, 100},
  };
  for (const Case& c : cases) {
    GameState gs = FreshGame();
    SetDice(gs, {4, 4, 4, 4, 4});
    gs.CurrentColumn = 2;
    gs.sheet.cells[2][FuenferPasch] = c.cell;
    gs.sheet.cells[0][FuenferPasch] = 50;  // another column does not count
    gs.RollCount = c.roll;
    EXPECT_EQ(c.points, ScoreFor(gs, FuenferPasch)) << "cell " << c.cell;
    // IsRepeatFuenferPasch must be true exactly in the cases above 55, which are the 100 and 105
    // ones.
    EXPECT_EQ(c.points > 55, IsRepeatFuenferPasch(gs)) << "cell " << c.cell;
  }
}

TEST(Scoring, MultiColumnFiveOfAKindNeedsEveryPlayedColumn) {
  GameState gs = FreshGame();
  SetColumnCount(gs, 3);
  SetDice(gs, {1, 1, 1, 1, 1});
  gs.RollCount = 2;
  gs.CurrentColumn = 0;
  gs.sheet.cells[0][FuenferPasch] = 50;
  gs.sheet.cells[1][FuenferPasch] = 50;
  // Column 2 is still empty, so even with the current column at 50 this is no repeat.
  EXPECT_EQ(50, ScoreFor(gs, FuenferPasch));
  gs.sheet.cells[2][FuenferPasch] = 0;
  // A struck 0 in a played column blocks the repeat just as an empty cell does.
  EXPECT_EQ(50, ScoreFor(gs, FuenferPasch));
  gs.sheet.cells[2][FuenferPasch] = 155;
  EXPECT_EQ(100, ScoreFor(gs, FuenferPasch));
  // Column 3 lies beyond ColumnCount 3, so its empty cell is ignored. Which played column is
  // current makes no difference either.
  gs.sheet.cells[3][FuenferPasch] = EMPTY_CELL;  // not played
  gs.CurrentColumn = 1;
  EXPECT_EQ(100, ScoreFor(gs, FuenferPasch));
}

TEST(Scoring, RepeatFiveOfAKindIsAwardedAndTheEntryGetsNothing) {
  GameState gs = FreshGame();
  SetDice(gs, {5, 5, 5, 5, 5});
  gs.RollCount = 1;
  EXPECT_FALSE(AwardRepeatFuenferPasch(gs));
  EXPECT_EQ(55, EnterScore(gs, FuenferPasch));

  gs.RollCount = 1;
  EXPECT_TRUE(AwardRepeatFuenferPasch(gs));
  // The 55 from the entry plus 105 for a repeat on roll 1.
  EXPECT_EQ(160, gs.sheet.cells[0][FuenferPasch]);
  gs.RollCount = 2;
  EXPECT_TRUE(AwardRepeatFuenferPasch(gs));  // all held, rolled again
  EXPECT_EQ(260, gs.sheet.cells[0][FuenferPasch]);
  // After the award, entering Fuenfer with these dice yields 0, though five fives would count 25.
  // FilledCount still grows by one for that cell, while the award itself added nothing to it.
  EXPECT_EQ(0, EnterScore(gs, Fuenfer));
  EXPECT_EQ(0, gs.sheet.cells[0][Fuenfer]);
  EXPECT_EQ(2, gs.FilledCount[0]);

  SetDice(gs, {5, 5, 5, 5, 4});  // a later roll changed the dice
  EXPECT_FALSE(AwardRepeatFuenferPasch(gs));
  // With changed dice, Chance gets its full sum, 5+5+5+5+4 = 24.
  EXPECT_EQ(24, EnterScore(gs, Chance));
  EXPECT_EQ(260, gs.sheet.cells[0][FuenferPasch]);
}

TEST(Scoring, EnterScoreOnlyIntoAnEmptyCell) {
  GameState gs = FreshGame();
  SetDice(gs, {6, 6, 3, 2, 1});
  gs.RollCount = 2;
  gs.CurrentColumn = 1;
  EXPECT_EQ(12, EnterScore(gs, Sechser));
  // EMPTY_CELL as a return value marks a refused entry: the cell is already filled, or the row
  // number lies outside the sheet.
  EXPECT_EQ(EMPTY_CELL, EnterScore(gs, Sechser));
  EXPECT_EQ(EMPTY_CELL, EnterScore(gs, 0));
  EXPECT_EQ(EMPTY_CELL, EnterScore(gs, 14));
  EXPECT_EQ(0, EnterScore(gs, FullHouse));  // struck
  EXPECT_EQ(0, gs.sheet.cells[1][FullHouse]);
  EXPECT_EQ(12, gs.sheet.cells[1][Sechser]);
  // Struck cells count as filled, so Sechser and FullHouse make 2.
  EXPECT_EQ(2, gs.FilledCount[1]);
  EXPECT_EQ(0, gs.FilledCount[0]);
}

TEST(Scoring, MultiColumnEntryCountsForEveryPlayedColumn) {
  GameState gs = FreshGame();
  SetColumnCount(gs, 3);
  SetDice(gs, {1, 2, 3, 4, 5});
  gs.RollCount = 3;
  gs.CurrentColumn = 2;
  EXPECT_EQ(40, EnterScore(gs, GrosseStrasse));
  EXPECT_EQ(40, gs.sheet.cells[2][GrosseStrasse]);
  EXPECT_EQ(EMPTY_CELL, gs.sheet.cells[0][GrosseStrasse]);
  // Only column 2 receives the points, yet every played column's FilledCount rises. Column 3,
  // outside ColumnCount, stays at 0.
  const int32_t expected[SheetColumns] = {1, 1, 1, 0};
  for (int col = 0; col < SheetColumns; ++col)
    EXPECT_EQ(expected[col], gs.FilledCount[col]) << "column " << col;
}
