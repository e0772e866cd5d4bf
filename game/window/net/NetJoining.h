#pragma once
// A client's connection to a host: the host looked up when it is a name,
// the connection made, the Hello sent, every message of the host read and
// given its meaning by NetClient, keep-alives sent, and a host that falls
// silent or goes noticed. Socket events and the tick come through the
// window; nothing here waits.

#include <windows.h>

#include "NetClient.h"
#include "NetLink.h"

struct JoiningEvents {
  // Whether a message can be taken now; one that cannot waits, with the
  // ones behind it, until ResumeJoining.
  bool (*ready)(const NetMessage& m);
  // A message of the host and what it means now (never ClientEnded).
  void (*heard)(const ClientAnswer& answer, const NetMessage& m);
  // The connection is over, with the reason to show.
  void (*ended)(NetReason reason);
};

// A client's connection, owned by the window's network game.
struct Joining {
  bool active;
  HWND window;
  UINT message;
  HANDLE lookup;
  char host_entry[MAXGETHOSTSTRUCT];
  uint16_t port;
  SOCKET socket;
  bool connected;
  uint32_t started_at;  // of the look-up and connection, until the Welcome
  NetLink link;
  // A message read that was not ready; the peer closed, and the rest of
  // what it sent is read as the messages are taken.
  bool holding, closed;
  NetMessage held;
  NetClient client;
  NetMessage hello;
  JoiningEvents events;
};

// Starts joining the game at `host` (a name or an address); false when it
// cannot even start. `message` brings the socket's events and the look-up's
// end alike.
bool JoinGame(Joining& j, HWND window, UINT message, const char* host, uint16_t port,
              const char* name, const JoiningEvents& events);
// Leaves the game with a Leave (no event follows).
void LeaveGame(Joining& j);
bool Joined(const Joining& j);
const NetClient& JoinedClient(const Joining& j);

void OnJoiningMessage(Joining& j, WPARAM wparam, LPARAM lparam);
void OnJoiningTick(Joining& j, uint32_t now);
// Takes the messages that waited, as far as they are ready now.
void ResumeJoining(Joining& j);

void SendToHost(Joining& j, const NetMessage& m);
