#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "DiceSets.h"
#include "Solver.h"
#include "ValueTable.h"

namespace {

constexpr int AllRows = RowMaskCount - 1;
constexpr double Tolerance = 1e-4;

int Bit(int row) { return 1 << (row - 1); }

int Throw(std::initializer_list<int> faces) {
  FaceCounts f = {};
  for (int face : faces) ++f.n[face];
  return KeepIndex(f);
}

// The values of every state with at most two open rows, computed from the
// full sheet up, as the table is.
std::vector<float> ComputeEndGame() {
  std::vector<float> values(static_cast<size_t>(StateLayout().count), 0.0f);
  ValueTable t = ViewOf(values);
  static TurnPlan plan;
  for (int open_rows = 1; open_rows <= 2; ++open_rows)
    for (int filled = AllRows; filled >= 0; --filled) {
      if (__builtin_popcount(AllRows & ~filled) != open_rows) continue;
      for (int held = 0; held < 2; ++held)
        for (int upper = 0; upper <= UpperCap; ++upper) {
          ColumnState s = {filled, upper, held != 0};
          if (StateIndex(s) < 0) continue;
          PlanColumnTurn(t, s, 0, plan);
          values[StateIndex(s)] = static_cast<float>(plan.start);
        }
    }
  return values;
}

const std::vector<float>& EndGameValues() {
  static const std::vector<float> values = ComputeEndGame();
  return values;
}

ValueTable EndGameTable() { return ViewOf(EndGameValues()); }

std::vector<uint8_t> ShippedBytes() {
  std::ifstream in(std::string(QUAD_RESOURCES) + "/Quaderon.opt", std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The chance that one die, rolled until it shows `face` or three rolls are
// over, ends on that face.
constexpr double OneFaceIn3 = 1 - 125.0 / 216;

struct HandValue {
  const char* what;
  ColumnState state;
  double value;
};

const HandValue HandValues[] = {
    // Each die is kept from 5 on the second roll (the third roll's mean is
    // 3.5) and from 5 on the first (the second roll's mean is 4.25).
    {"only Chance open", {AllRows & ~Bit(Chance), 63, false}, 5 * (11.0 / 6 + 4.0 / 6 * 4.25)},
    // Ones are kept; the bonus is already there.
    {"only Einer open", {AllRows & ~Bit(Einer), 63, false}, 5 * OneFaceIn3},
    // Sixes are kept; a single six brings the bonus.
    {"only Sechser open at 60",
     {AllRows & ~Bit(Sechser), 60, false},
     6 * 5 * OneFaceIn3 + 35 * (1 - std::pow(1 - OneFaceIn3, 5))},
};

}  // namespace

TEST(DiceSets, ThrowsKeepsAndTheirChances) {
  const DiceSets& d = AllDiceSets();
  // Keeps of k dice times throws of the other 5 - k: 252 + 756 + 1176 + 1176 + 756 + 252.
  EXPECT_EQ(d.roll_begin[KeepCount], 4368);
  for (int k = 0; k < KeepCount; ++k) {
    double sum = 0;
    for (int i = d.roll_begin[k]; i < d.roll_begin[k + 1]; ++i) sum += d.rolls[i].chance;
    EXPECT_NEAR(sum, 1.0, 1e-12) << "keep " << k;
  }
  // 1-2-3-4-5 has 32 keeps, 6-6-6-6-6 six; 4-4-4-2-2 has 4 x 3.
  EXPECT_EQ(d.sub_begin[Throw({1, 2, 3, 4, 5}) + 1] - d.sub_begin[Throw({1, 2, 3, 4, 5})], 32);
  EXPECT_EQ(d.sub_begin[Throw({6, 6, 6, 6, 6}) + 1] - d.sub_begin[Throw({6, 6, 6, 6, 6})], 6);
  EXPECT_EQ(d.sub_begin[Throw({4, 4, 4, 2, 2}) + 1] - d.sub_begin[Throw({4, 4, 4, 2, 2})], 12);
  // A throw of 1-1-1-1-1 kept whole rolls to itself.
  int ones = Throw({1, 1, 1, 1, 1});
  EXPECT_EQ(d.rolls[d.roll_begin[ones]].to, ones);
  EXPECT_EQ(d.rolls[d.roll_begin[ones]].chance, 1.0);
}

TEST(Solver, EndGameValuesComputedByHand) {
  std::vector<uint8_t> shipped = ShippedBytes();
  ValueTable table;
  ASSERT_TRUE(ParseValueTable(shipped.data(), shipped.size(), table));
  for (const HandValue& h : HandValues) {
    EXPECT_NEAR(StateValue(EndGameTable(), h.state), h.value, Tolerance) << h.what;
    EXPECT_NEAR(StateValue(table, h.state), h.value, Tolerance) << h.what << " (shipped table)";
  }
}

TEST(Solver, RepeatFiveOfAKindOnTheFirstRollIsHeldAndRolledTwice) {
  // 5er Pasch holds 50; Einer and Chance are open.
  ColumnState s = {AllRows & ~Bit(Einer) & ~Bit(Chance), 63, true};
  TurnPlan plan;
  PlanColumnTurn(EndGameTable(), s, 0, plan);
  int sixes = Throw({6, 6, 6, 6, 6});
  Choice c[MaxChoices];
  for (int roll : {1, 2}) {
    RankChoices(plan, sixes, roll, c);
    EXPECT_FALSE(c[0].enter) << "roll " << roll;
    EXPECT_EQ(c[0].keep, sixes) << "roll " << roll;
  }
  // Each held roll earns 100 more; after the third the entry is worth 0.
  int n = RankChoices(plan, sixes, 3, c);
  ASSERT_EQ(n, 2);
  EXPECT_TRUE(c[0].enter);
  EXPECT_EQ(c[0].points, 0);
  EXPECT_NEAR(plan.keep[1][sixes], 100 + c[0].value, Tolerance);
  EXPECT_NEAR(plan.keep[0][sixes], 200 + c[0].value, Tolerance);
}

TEST(Solver, ThreeSixesAtUpperSum60GoToSechser) {
  ColumnState s = {AllRows & ~Bit(Sechser) & ~Bit(Chance), 60, false};
  TurnPlan plan;
  PlanColumnTurn(EndGameTable(), s, 0, plan);
  Choice c[MaxChoices];
  ASSERT_EQ(RankChoices(plan, Throw({6, 6, 6, 1, 2}), 3, c), 2);
  EXPECT_EQ(c[0].row, Sechser);
  EXPECT_NEAR(c[0].value, 18 + 35 + HandValues[0].value, Tolerance);
  EXPECT_EQ(c[1].row, Chance);
  EXPECT_NEAR(c[1].value, 21 + HandValues[2].value, Tolerance);
}

TEST(Solver, SureLargeStraightOnTheFirstRollTakesTheBonus) {
  std::vector<uint8_t> shipped = ShippedBytes();
  ValueTable table;
  ASSERT_TRUE(ParseValueTable(shipped.data(), shipped.size(), table));
  TurnPlan plan;
  PlanColumnTurn(table, ColumnState{0, 0, false}, 0, plan);
  Choice c[MaxChoices];
  RankChoices(plan, Throw({1, 2, 3, 4, 5}), 1, c);
  EXPECT_TRUE(c[0].enter);
  EXPECT_EQ(c[0].row, GrosseStrasse);
  EXPECT_EQ(c[0].points, 45);
  // The turn's value is the table's own value of the state.
  EXPECT_NEAR(plan.start, StateValue(table, ColumnState{0, 0, false}), Tolerance);
}

TEST(ValueTable, DamagedOrShortBytesAreRefused) {
  std::vector<uint8_t> bytes = FormatValueTable(EndGameValues());
  ValueTable back;
  ASSERT_TRUE(ParseValueTable(bytes.data(), bytes.size(), back));
  ColumnState only_chance = {AllRows & ~Bit(Chance), 63, false};
  EXPECT_EQ(StateValue(back, only_chance), StateValue(EndGameTable(), only_chance));
  std::vector<uint8_t> damaged = bytes;
  damaged[100] ^= 1;
  EXPECT_FALSE(ParseValueTable(damaged.data(), damaged.size(), back));
  EXPECT_EQ(back.count, 0);
  EXPECT_FALSE(ParseValueTable(bytes.data(), bytes.size() - 4, back));
}
