// Settings for the tests of the network game, read from the environment at
// start; a user never sets them, and without them nothing changes.
// QUADERON_TEST_TEMPO="computer,animation": the intervals in milliseconds of
// the computer players' steps and of the cup's ticks.
// QUADERON_NET_RECORD=file: every message this machine sends to all others
// is written there as a line of hex bytes, and the sheet at the end of a
// network game as a line "sheet" and the cells.
// QUADERON_TEST_PORT=n: the game's TCP port, so that tests running side by
// side on one machine keep apart.
#pragma once

#include "GameState.h"
#include "NetMessage.h"

void ReadTestHooks();
void RecordSent(const NetMessage& m);
void RecordSheet(const GameState& gs);
uint16_t GamePort();
