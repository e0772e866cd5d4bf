#pragma once
// The open games heard on the network, as the join dialog lists them: one
// entry per sending address, with its latest announcement. When the list is
// full, a new address takes the place of the one heard longest ago, so that
// forged announcements cannot keep a real game out for long; games not heard
// for a while are forgotten.

#include <cstdint>

#include "NetMessage.h"

enum {
  FoundGamesMax = 16,
  ForgetGameMs = 7000,  // three announcements missed
};

struct FoundGame {
  uint32_t address;  // as the socket gives it
  uint32_t heard_at;
  NetMessage announce;  // the game's port, name, host and free seats
};

struct FoundGames {
  FoundGame games[FoundGamesMax];
  int count;
};

void ClearFoundGames(FoundGames& found);
void HearGame(FoundGames& found, uint32_t address, const NetMessage& announce, uint32_t now);
// Forgets the games not heard for ForgetGameMs; the others keep their order.
void ForgetSilentGames(FoundGames& found, uint32_t now);
