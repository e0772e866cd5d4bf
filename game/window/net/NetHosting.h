#pragma once
// The host's connections: it takes players on its port, reads each one's
// messages and answers them by the rules of NetHost, sends what every client
// must see, announces its open game and drops a client that falls silent.
// Socket events and the tick come through the window; nothing here waits.

#include <windows.h>

#include "NetHost.h"
#include "NetLink.h"
#include "NetRelay.h"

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
  // Every message sent to all clients, for a test build's record; may be
  // null.
  void (*sent)(const NetMessage& m);
};

constexpr int HostingPeers = SheetColumns - 1;

// The host's connections, owned by the window's network game.
struct Hosting {
  HWND window;
  UINT message;
  SOCKET listener, announcer;
  SOCKET sockets[HostingPeers];
  NetLink links[HostingPeers];
  NetRelay relays[HostingPeers];
  // A message read that was not ready; the peer closed, and the rest of
  // what it sent is read as the messages are taken.
  bool holding[HostingPeers], closed[HostingPeers];
  NetMessage held[HostingPeers];
  NetDecodeResult held_result[HostingPeers];
  NetHost host;
  HostingEvents events;
  uint32_t announced_at;
};

// Opens the game on `port` (0: any free one); false when the port is taken.
bool OpenHosting(Hosting& h, HWND window, UINT message, const NetLobby& lobby, uint16_t port,
                 const HostingEvents& events);
void CloseHosting(Hosting& h);
uint16_t HostingPort(const Hosting& h);
const NetLobby& HostingLobby(const Hosting& h);

// The window's socket message, and its tick (every NetTickMs) with the
// clock's time.
void OnHostingSocket(Hosting& h, WPARAM wparam, LPARAM lparam, const GameState& gs);
void OnHostingTick(Hosting& h, uint32_t now);
// Takes the messages that waited, as far as they are ready now.
void ResumeHosting(Hosting& h, const GameState& gs);

// Starts the game: each client gets its Start. Returns the number of seats.
int StartHosting(Hosting& h, NetMessage& start);
// Ends the connection of the player at `seat` with a Bye of `reason`; the
// seat is lost without an event, as the host itself chose it.
void DropSeat(Hosting& h, int seat, NetReason reason);
// Sends `m` to every client but the one at `except_seat` (-1: to all).
void SendToClients(Hosting& h, const NetMessage& m, int except_seat);
