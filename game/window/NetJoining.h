#pragma once
// A client's connection to a host: the host looked up when it is a name,
// the connection made, the Hello sent, every message of the host read and
// given its meaning by NetClient, keep-alives sent, and a host that falls
// silent or goes noticed. Socket events and the tick come through the
// window; nothing here waits.

#include <windows.h>

#include "NetClient.h"

struct JoiningEvents {
  // Whether a message can be taken now; one that cannot waits, with the
  // ones behind it, until ResumeJoining.
  bool (*ready)(const NetMessage& m);
  // A message of the host and what it means now (never ClientEnded).
  void (*heard)(const ClientAnswer& answer, const NetMessage& m);
  // The connection is over, with the reason to show.
  void (*ended)(NetReason reason);
};

// Starts joining the game at `host` (a name or an address); false when it
// cannot even start. `message` brings the socket's events and the look-up's
// end alike.
bool JoinGame(HWND window, UINT message, const char* host, uint16_t port, const char* name,
              const JoiningEvents& events);
// Leaves the game with a Leave (no event follows).
void LeaveGame();
bool Joined();
const NetClient& JoinedClient();

void OnJoiningMessage(WPARAM wparam, LPARAM lparam);
void OnJoiningTick(uint32_t now);
// Takes the messages that waited, as far as they are ready now.
void ResumeJoining();

void SendToHost(const NetMessage& m);
