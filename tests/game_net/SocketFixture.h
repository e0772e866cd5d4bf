#pragma once
// A hidden window that receives the sockets' events, as the game's window
// does, and waits on them with a time-out: the tests of the network game's
// sockets run over the loopback address under Wine.

#include <windows.h>

#include <vector>

#include "NetSocket.h"

constexpr UINT SocketEventMessage = WM_APP + 1;
extern const uint32_t Loopback;

struct SocketEvent {
  SOCKET socket;
  int event, error;
};

// Every event also goes here, when set: the host's side under test.
extern void (*g_forward_socket_event)(WPARAM wparam, LPARAM lparam);

HWND OpenEventWindow();
void CloseEventWindow(HWND window);

// Serves messages until `done` says so, which it may already; false after
// five seconds.
bool ServeUntil(bool (*done)());
// Serves messages until `socket` reports `event`; false after five seconds.
bool WaitForEvent(SOCKET socket, int event, SocketEvent* seen = nullptr);
// Serves messages until a whole message came in on `socket`; NeedMore when
// none came within the time or the socket closed.
NetDecodeResult ReadMessage(SOCKET socket, NetLink& link, NetMessage& m);
bool SendMessageTo(SOCKET socket, NetLink& link, const NetMessage& m);
// Sends all of `bytes`, serving messages while the socket is full; false
// when they could not all go within five seconds of no progress.
bool SendAllServing(SOCKET socket, const std::vector<char>& bytes);
// A client connected to `port` on the loopback address, or INVALID_SOCKET.
SOCKET ConnectClient(HWND window, uint16_t port);
