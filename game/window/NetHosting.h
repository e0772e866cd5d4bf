#pragma once
// The host's connections: it takes players on its port, reads each one's
// messages and answers them by the rules of NetHost, sends what every client
// must see, announces its open game and drops a client that falls silent.
// Socket events and the tick come through the window; nothing here waits.

#include <windows.h>

#include "NetHost.h"

// What the window hears of the host's connections.
struct HostingEvents {
  // Whether a message can be taken now; one that cannot waits, with the
  // ones behind it, until ResumeHosting.
  bool (*ready)(const NetMessage& m);
  // The seats changed; every client has the new Lobby.
  void (*lobby_changed)();
  // A client's allowed move: the window plays it, then sends ConfirmedMove
  // to the other clients.
  void (*move)(int seat, const NetMessage& m);
  // A player of the running game left, was refused or fell silent: the
  // window tells the others and decides how to go on.
  void (*player_lost)(int seat);
};

// Opens the game on `port` (0: any free one); false when the port is taken.
bool OpenHosting(HWND window, UINT message, const NetLobby& lobby, uint16_t port,
                 const HostingEvents& events);
void CloseHosting();
uint16_t HostingPort();
const NetLobby& HostingLobby();

// The window's socket message, and its tick (every NetTickMs) with the
// clock's time.
void OnHostingSocket(WPARAM wparam, LPARAM lparam, const GameState& gs);
void OnHostingTick(uint32_t now);
// Takes the messages that waited, as far as they are ready now.
void ResumeHosting(const GameState& gs);

// Starts the game: each client gets its Start. Returns the number of seats.
int StartHosting(NetMessage& start);
// Sends `m` to every client but the one at `except_seat` (-1: to all).
void SendToClients(const NetMessage& m, int except_seat);
