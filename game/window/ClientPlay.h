// A client's side of a network game: the host joined, its lobby shown, the
// game started when the host starts it, the host's moves and throws played
// here, this machine's moves sent to the host, and the end of the connection
// told in German.
#pragma once

#include <cstdint>

#include "Players.h"

// Starts joining the game at `host`; `kind` plays this machine's seat.
bool JoinClientSide(const char* host, uint16_t port, const char* name, PlayerKind kind);
