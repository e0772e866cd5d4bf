// The host's questions about a seat played over the network: a player who
// went, or one on turn who has not moved for TurnIdleMs. Each waits for the
// window's own loop, and is looked at again when its box closes, since the
// game goes on while it shows.
#pragma once

#include <cstdint>

#include "BoxQueue.h"

// The others hear of the loss at once; the host is asked.
void AskAboutLostSeat(int seat);
// On the host's tick: asks about a player on turn who has not moved.
void AskAboutIdleSeat(uint32_t now);
// Asks, as long as the question still stands: the computer takes the seat,
// or (for a lost player) the game ends; an idle one's connection ends first.
void DecideOnSeat(const WaitingBox& box);
