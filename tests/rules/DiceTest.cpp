/*
 * Tests the random generator and dice handling. NextRandom must follow the sequence state × 214013
 * + 2531011, giving bits 16 to 30; RollDice draws one number per die in the cup, in die order, and
 * dice are addressed by numbers 1 to 5, other numbers changing nothing.
 */
#include <gtest/gtest.h>

#include "Dice.h"
#include "Random.h"
#include "TestState.h"

TEST(Random, FollowsTheLinearCongruentialSequence) {
  SeedRandom(1);
  EXPECT_EQ(41, NextRandom());
  EXPECT_EQ(18467, NextRandom());
  EXPECT_EQ(6334, NextRandom());
  EXPECT_EQ(26500, NextRandom());
  SeedRandom(0xFFFFFFFFu);
  // Unsigned arithmetic wraps modulo 2^32, as the generator's state must.
  uint32_t state = 0xFFFFFFFFu * 214013u + 2531011u;
  EXPECT_EQ(static_cast<int32_t>((state >> 16) & 0x7FFF), NextRandom());
}

TEST(Dice, RollChangesOnlyDiceInTheCupInOrder) {
  GameState gs = FreshGame();
  SetDice(gs, {6, 6, 6, 6, 6});
  TakeOutOfCup(gs, 2, 420, 520);
  TakeOutOfCup(gs, 4, 500, 500);
  SeedRandom(7);
  uint32_t state = 7;
  auto next_face = [&state] {
    state = state * 214013u + 2531011u;
    return static_cast<int>(((state >> 16) & 0x7FFF) % 6 + 1);
  };
  // Dice 2 and 4 are held and draw nothing, so dice 1, 3 and 5 take the first three numbers.
  int expected1 = next_face(), expected3 = next_face(), expected5 = next_face();
  RollDice(gs);
  EXPECT_EQ(expected1, gs.dice[0].value);
  EXPECT_EQ(6, gs.dice[1].value);
  EXPECT_EQ(expected3, gs.dice[2].value);
  EXPECT_EQ(6, gs.dice[3].value);
  EXPECT_EQ(expected5, gs.dice[4].value);
  EXPECT_EQ(420, gs.dice[1].x);
  EXPECT_EQ(520, gs.dice[1].y);
}

TEST(Dice, PlacementByDieNumber) {
  GameState gs = FreshGame();
  for (const Die& d : gs.dice) EXPECT_EQ(1, d.in_cup);
  TakeOutOfCup(gs, 1, 480, 500);
  TakeOutOfCup(gs, 5, 680, 500);
  // Numbers 0 and 6 are outside 1 to 5 and leave every die as it was.
  TakeOutOfCup(gs, 0, 1, 1);
  TakeOutOfCup(gs, 6, 1, 1);
  const int expected_in_cup[DiceCount] = {0, 1, 1, 1, 0};
  for (int i = 0; i < DiceCount; ++i)
    EXPECT_EQ(expected_in_cup[i], gs.dice[i].in_cup) << "die " << i + 1;
  EXPECT_EQ(680, gs.dice[4].x);
  PutIntoCup(gs, 1);
  EXPECT_EQ(1, gs.dice[0].in_cup);
  ReturnAllDice(gs);
  EXPECT_EQ(1, gs.dice[4].in_cup);
}
