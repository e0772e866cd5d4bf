// The mouse in the game's terms: sheet row and column, dice under the mouse,
// drops and the places a right click finds.
#include "MousePlayAreas.h"

#include <gtest/gtest.h>

namespace {

class MousePlayAreasTest : public ::testing::Test {
 protected:
  void SetUp() override { InitGameState(gs); }
  void Hold(int n, int x, int y) {
    gs.dice[n - 1].in_cup = 0;
    gs.dice[n - 1].x = x;
    gs.dice[n - 1].y = y;
  }
  GameState gs;
};

TEST_F(MousePlayAreasTest, RowUnderTheMouse) {
  const struct {
    int y, row;
  } cases[] = {
      {82, 1},  {104, 1},  {105, 2},  {193, 6},  {212, 6},   {213, NoRow},      {280, NoRow},
      {281, 7}, {302, 7},  {303, 8},  {412, 12}, {413, 13},  {434, 13},         {435, BeyondRows},
      {496, BeyondRows},   {497, NoRow},         {504, NoRow},
  };
  for (const auto& c : cases) EXPECT_EQ(SheetRowAt(c.y), c.row) << "y " << c.y;
}

TEST_F(MousePlayAreasTest, ColumnUnderTheMouseOnlyInMultiColumnMode) {
  gs.CurrentColumn = 1;
  EXPECT_EQ(SheetColumnAt(gs, 300), 1);

  SetColumnCount(gs, 3);
  ASSERT_TRUE(gs.MultiColumn);
  const struct {
    int x, col;
  } cases[] = {{28, 0}, {90, 0}, {91, 0}, {160, 0}, {161, 1}, {230, 1}, {231, 2}, {301, 2}, {370, 2}};
  for (const auto& c : cases) EXPECT_EQ(SheetColumnAt(gs, c.x), c.col) << "x " << c.x;
}

TEST_F(MousePlayAreasTest, DiceUnderTheMouse) {
  // Die 1's cup place (60, 220): hit from x 540 to 578 and y 296 to 344.
  EXPECT_EQ(CupDieAt(gs, 540, 296), 1);
  EXPECT_EQ(CupDieAt(gs, 578, 344), 1);
  EXPECT_EQ(CupDieAt(gs, 539, 320), 0);
  EXPECT_EQ(CupDieAt(gs, 560, 345), 0);
  // Die 4 (50, 280) beside die 3 (90, 270); a held die is not in the cup.
  EXPECT_EQ(CupDieAt(gs, 560, 360), 4);
  EXPECT_EQ(CupDieAt(gs, 575, 360), 3);
  Hold(4, 420, 520);
  EXPECT_EQ(CupDieAt(gs, 560, 360), 0);

  EXPECT_EQ(HeldDieAt(gs, 439, 544), 4);
  EXPECT_EQ(HeldDieAt(gs, 401, 496), 4);
  EXPECT_EQ(HeldDieAt(gs, 440, 520), 0);
  EXPECT_EQ(HeldDieAt(gs, 420, 545), 0);
  EXPECT_EQ(HeldDieAt(gs, 560, 360), 0);
  Hold(5, 430, 520);
  EXPECT_EQ(HeldDieAt(gs, 425, 520), 5);
}

TEST_F(MousePlayAreasTest, DropsBackIntoTheCupOverTheMatOrOnAnotherDie) {
  Hold(1, 420, 520);
  EXPECT_TRUE(DropsIntoCup(gs, 2, 460, 280));
  EXPECT_TRUE(DropsIntoCup(gs, 2, 730, 476));
  EXPECT_FALSE(DropsIntoCup(gs, 2, 731, 476));
  EXPECT_FALSE(DropsIntoCup(gs, 2, 600, 520));
  EXPECT_TRUE(DropsIntoCup(gs, 2, 455, 566));   // 35 and 46 away from die 1
  EXPECT_FALSE(DropsIntoCup(gs, 2, 456, 520));  // 36 away
  EXPECT_FALSE(DropsIntoCup(gs, 2, 420, 567));  // 47 away
  // A die never lies on itself: die 1 dropped near where it was stays out.
  EXPECT_FALSE(DropsIntoCup(gs, 1, 430, 520));
}

TEST_F(MousePlayAreasTest, RightClickPutsADieHomeOrOnTheFirstFreePlace) {
  EXPECT_EQ(RightClickPlace(gs, 2).x, 530);
  EXPECT_EQ(RightClickPlace(gs, 2).y, 500);

  // Die 1's home is taken: the search starts at 580 and goes left.
  Hold(2, 480, 500);
  Place p = RightClickPlace(gs, 1);
  EXPECT_EQ(p.x, 580);
  EXPECT_EQ(p.y, 500);
  Hold(3, 580, 500);
  p = RightClickPlace(gs, 1);
  EXPECT_EQ(p.x, 540);
  EXPECT_EQ(p.y, 500);

  // Everything from 400 to 660 is taken: past the left end it turns right.
  Hold(1, 420, 500);
  Hold(2, 490, 500);
  Hold(3, 560, 500);
  Hold(4, 630, 500);
  p = RightClickPlace(gs, 5);
  EXPECT_EQ(p.x, 680);
  EXPECT_EQ(p.y, 500);
  EXPECT_FALSE(OverlapsHeldDie(gs, 5, p.x, p.y));
}

}  // namespace
