/*
 * Changes the dice in GameState. Rolling gives each die in the cup a value 1..6, and placing a die
 * only sets in_cup and a held die's centre.
 */
#include "Dice.h"

#include "Random.h"

static bool IsDieNumber(int die) { return die >= 1 && die <= DiceCount; }

void RollDice(GameState& gs) {
  for (Die& d : gs.dice)
    if (d.in_cup) d.value = NextRandom() % 6 + 1;
}

void TakeOutOfCup(GameState& gs, int die, int32_t x, int32_t y) {
  if (!IsDieNumber(die)) return;
  Die& d = gs.dice[die - 1];
  d.in_cup = 0;
  d.x = x;
  d.y = y;
}

void PutIntoCup(GameState& gs, int die) {
  if (IsDieNumber(die)) gs.dice[die - 1].in_cup = 1;
}

void ReturnAllDice(GameState& gs) {
  for (Die& d : gs.dice) d.in_cup = 1;
}
