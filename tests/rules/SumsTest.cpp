/*
 * Checks the score-sheet sums: the upper sum, its bonus and total, the lower sum, the column
 * total, the game total and a preview of the sums with one cell tried out. Each test starts from
 * FreshGame and writes scores straight into the sheet through Fill, then compares each sum
 * function with hand-added numbers.
 */
#include <gtest/gtest.h>

#include "Sums.h"
#include "TestState.h"

namespace {

// Writes the listed row and value pairs into column col directly, with no rule check, so any
// score, 0 included, can be set up.
void Fill(GameState& gs, int col, std::initializer_list<std::pair<int, int32_t>> cells) {
  for (const auto& c : cells) gs.sheet.cells[col][c.first] = c.second;
}

}  // namespace

TEST(Sums, BonusFromAnUpperSumOf63) {
  GameState gs = FreshGame();
  // 3+6+9+12+15+18 = 63 earns the bonus of 35, so the upper total is 98; the next column is one
  // point short at 62 and gets no bonus.
  Fill(gs, 0, {{Einer, 3}, {Zweier, 6}, {Dreier, 9}, {Vierer, 12}, {Fuenfer, 15}, {Sechser, 18}});
  EXPECT_EQ(63, UpperSum(gs, 0));
  EXPECT_EQ(35, UpperBonus(gs, 0));
  EXPECT_EQ(98, UpperTotal(gs, 0));
  Fill(gs, 1, {{Einer, 2}, {Zweier, 6}, {Dreier, 9}, {Vierer, 12}, {Fuenfer, 15}, {Sechser, 18}});
  EXPECT_EQ(62, UpperSum(gs, 1));
  EXPECT_EQ(0, UpperBonus(gs, 1));
  EXPECT_EQ(62, UpperTotal(gs, 1));
}

TEST(Sums, EmptyAndStruckCellsAddNothing) {
  GameState gs = FreshGame();
  for (int col = 0; col < SheetColumns; ++col) {
    EXPECT_EQ(0, ColumnTotal(gs, col));
    EXPECT_EQ(0, LowerSum(gs, col));
  }
  // Upper sum is 24 because Einer adds 0; lower sum is 0 + 155 + 22 = 177, so the column total is
  // 201, while untouched column 2 stays 0.
  Fill(gs, 3, {{Sechser, 24}, {FullHouse, 0}, {FuenferPasch, 155}, {Chance, 22}, {Einer, 0}});
  EXPECT_EQ(24, UpperSum(gs, 3));
  EXPECT_EQ(177, LowerSum(gs, 3));
  EXPECT_EQ(201, ColumnTotal(gs, 3));
  EXPECT_EQ(0, ColumnTotal(gs, 2));
}

TEST(Sums, GameTotalOverThePlayedColumns) {
  GameState gs = FreshGame();
  Fill(gs, 0, {{Chance, 20}});
  Fill(gs, 1, {{Chance, 21}});
  Fill(gs, 2, {{Chance, 22}});
  Fill(gs, 3, {{Chance, 23}});
  // Only column 0 counts in a fresh game; after SetColumnCount(gs, 3) the total is 20 + 21 + 22 =
  // 63, and column 3 still adds nothing.
  EXPECT_EQ(20, GameTotal(gs));
  SetColumnCount(gs, 3);
  EXPECT_EQ(63, GameTotal(gs));
}

TEST(Sums, PreviewSums) {
  GameState gs = FreshGame();
  Fill(gs, 1,
       {{Einer, 3},
        {Zweier, 6},
        {Dreier, 9},
        {Vierer, 12},
        {Fuenfer, 25},
        {DreierPasch, 17},
        {Chance, 20}});
  struct Case {
    int row;
    int32_t v;
    ColumnSums sums;
  };
  // The column holds 55 in the upper rows and 17 + 20 = 37 in the lower ones; Sechser 12 lifts the
  // upper sum to 67 and earns the bonus (102, total 139), while Sechser 6 gives 61 and none.
  const Case cases[] = {
      {Sechser, 12, {67, 35, 102, 37, 102, 139}}, {Sechser, 6, {61, 0, 61, 37, 61, 98}},
      {FullHouse, 25, {55, 0, 55, 62, 55, 117}},  {Chance, 0, {55, 0, 55, 37, 55, 92}},
      {0, 30, {55, 0, 55, 37, 55, 92}},
  };
  for (const Case& c : cases) {
    ColumnSums s = PreviewSums(gs, 1, c.row, c.v);
    EXPECT_EQ(c.sums.upper_sum, s.upper_sum) << "row " << c.row;
    EXPECT_EQ(c.sums.bonus, s.bonus) << "row " << c.row;
    EXPECT_EQ(c.sums.upper_total, s.upper_total) << "row " << c.row;
    EXPECT_EQ(c.sums.lower_sum, s.lower_sum) << "row " << c.row;
    EXPECT_EQ(c.sums.lower_upper_total, s.lower_upper_total) << "row " << c.row;
    EXPECT_EQ(c.sums.total, s.total) << "row " << c.row;
  }
  // Previewing 0 in the empty Sechser cell must give exactly the column's real sums.
  ColumnSums plain = PreviewSums(gs, 1, Sechser, 0);
  EXPECT_EQ(UpperTotal(gs, 1), plain.upper_total);
  EXPECT_EQ(ColumnTotal(gs, 1), plain.total);
}
