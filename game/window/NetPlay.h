// The network game in the window: opened or joined from the network dialog,
// started by the host; the other machines' moves played here with their
// pictures and sounds, the host's throws taken, a lost player or host told
// in German, and the game's end. Socket events, the tick and the cup's
// moments come in as window messages.
#pragma once

#include <windows.h>

#include "NetLobby.h"
#include "Players.h"

// Winsock for the network dialog and the game; false when it is missing.
bool NetworkReady();

// Opens a game on `port`, announced on the network; `kind` plays the host's
// seat. False when the port cannot be had.
bool OpenNetGame(const NetLobby& lobby, PlayerKind kind, uint16_t port);
// Starts joining the game at `host`; `kind` plays this machine's seat.
bool JoinNetGame(const char* host, uint16_t port, const char* name, PlayerKind kind);
// The host starts the game with the players who joined.
void StartNetGame();
// Gives up an open or joined game that has not started.
void LeaveNetGame();

// The lobby as this machine knows it, and the last reason a joined game
// ended with (NoReason: none).
NetMessage NetLobbyShown();
// The host's game has two seats taken and can start.
bool CanStartShown();
NetReason NetEndReason();

// The window's messages of the network game; returns false for others.
bool OnNetMessage(UINT message, WPARAM wparam, LPARAM lparam);
// The window goes: every connection ends.
void StopNetPlay();
