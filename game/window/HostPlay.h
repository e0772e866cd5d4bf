// The host's side of a network game: its connections opened on the game's
// port, each client's allowed move played here and sent on, this machine's
// moves and throws sent to every client; a player lost or idle is asked
// about (HostSeats).
#pragma once

#include "NetLobby.h"
#include "Players.h"

// Opens the game on `port`; `kind` plays the host's seat. False when the
// port cannot be had.
bool OpenHostSide(const NetLobby& lobby, PlayerKind kind, uint16_t port);
// Two seats are taken: the game can start.
bool HostCanStart();
void StartHostGame();
