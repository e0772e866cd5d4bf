// The network game as the play sees it: whether this machine may play the
// turn, a move told to the other machines, and the cup that waits for the
// host's throw. What the host and a client each do is in a side's table,
// set when this machine opens or joins a game.
#pragma once

#include <windows.h>

#include <cstdint>

#include "Flow.h"
#include "NetMessage.h"

struct NetSide {
  // A move was made: here (remote false), or by the player at `seat` on
  // another machine and played here.
  void (*tell)(const NetMessage& move, const FlowStep& step, bool remote, int seat);
  // The cup has shaken: true when it waits for the host's throw.
  bool (*throw_awaited)();
  // The throw was made here.
  void (*throw_made)();
  // The window's socket message and tick; the messages that waited.
  void (*socket)(WPARAM wparam, LPARAM lparam);
  void (*tick)(uint32_t now);
  void (*resume)();
  // Gives up the connections (no event follows).
  void (*leave)();
  // The seats as this machine knows them.
  NetMessage (*lobby)();
};

// A network game runs and its turn is played on another machine, or it is
// over.
bool RemoteToMove();

// A move taken by the game, for the other machines.
void TellMove(const NetMessage& move, const FlowStep& step, bool remote, int seat);

// At the end of the shaking: on a client the cup waits for the host's throw
// (true); on the host the throw made goes to the clients (false).
bool NetThrowAwaited();
void NetThrowMade();

// The cup's animation ended; the game ended.
void NetCupSettled();
void NetGameEnded();
