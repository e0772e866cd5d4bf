#pragma once
// Small helpers for setting up a game in tests.

#include <initializer_list>

#include "GameState.h"

inline void SetDice(GameState& gs, std::initializer_list<int> values) {
  int i = 0;
  for (int v : values) gs.dice[i++].value = v;
}

inline GameState FreshGame() {
  GameState gs;
  InitGameState(gs);
  return gs;
}
