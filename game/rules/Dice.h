#pragma once
// Rolling and placing the five dice. Dice are addressed by their number 1..5;
// other numbers are ignored.

#include "GameState.h"

// Every die in the cup gets a new value, dice 1 to 5 in order.
void RollDice(GameState& gs);

void TakeOutOfCup(GameState& gs, int die, int32_t x, int32_t y);
void PutIntoCup(GameState& gs, int die);
void ReturnAllDice(GameState& gs);
