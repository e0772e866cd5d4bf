#pragma once
// The network game's sockets: Winsock 1.1 calls only, so that the game runs
// on every Windows it ran on before. Every socket is non-blocking and posts
// its events to a window as `message` (wParam the socket; lParam the event
// and the error, read with WSAGETSELECTEVENT and WSAGETSELECTERROR): the
// window never waits on the network.

#include <windows.h>

#include <cstdint>

#include "NetLink.h"

bool StartNetwork();
void StopNetwork();
// The clock of the time-outs, in milliseconds.
uint32_t NetClockNow();

// A socket that takes players on `port` (0: any free port); FD_ACCEPT tells
// of each. INVALID_SOCKET when the port cannot be had.
SOCKET ListenForPlayers(HWND window, UINT message, uint16_t port);
uint16_t LocalPort(SOCKET s);
// The first port from `port` up, among the next FreePortsTried, that a game
// could listen on now; 0 when none is.
constexpr int FreePortsTried = 100;
uint16_t FreePortFrom(uint16_t port);
// The player waiting at `listener`, with FD_READ, FD_WRITE and FD_CLOSE.
SOCKET AcceptPlayer(SOCKET listener, HWND window, UINT message);

// A dotted address such as "192.168.0.2"; false for a name, to be looked up.
bool ParseAddress(const char* text, uint32_t& address);
// Starts looking `name` up; `message` comes when done (WSAGETASYNCERROR of
// lParam 0: found). `buffer` of MAXGETHOSTSTRUCT bytes lives until then.
HANDLE LookUpHost(HWND window, UINT message, const char* name, char* buffer);
uint32_t LookedUpAddress(const char* buffer);

// Starts connecting; FD_CONNECT tells how it ended, then FD_READ, FD_WRITE
// and FD_CLOSE follow. `address` in network order.
SOCKET ConnectToHost(HWND window, UINT message, uint32_t address, uint16_t port);

// Sends what waits in `link` as far as the socket takes it; the rest goes on
// FD_WRITE. False when the connection failed.
bool SendWaiting(SOCKET s, NetLink& link);
// Takes what arrived on FD_READ into `link`; false when the peer closed or
// the connection failed.
bool ReceiveWaiting(SOCKET s, NetLink& link, uint32_t now);
// After the peer closed, no FD_READ comes: what it sent before is read on
// into the room `link` has. False once nothing more came, the stream's end.
bool ReceiveRest(SOCKET s, NetLink& link, uint32_t now);
void CloseSocket(SOCKET s);

// Announcements of open games over UDP.
SOCKET OpenAnnouncer();
// Sends `m` to `address` (network order; INADDR_BROADCAST for the network).
bool Announce(SOCKET s, const NetMessage& m, uint32_t address, uint16_t port);
SOCKET ListenForAnnouncements(HWND window, UINT message, uint16_t port);
// One datagram as an Announce of this version, and its sender (network
// order); false for anything else.
bool ReceiveAnnouncement(SOCKET s, NetMessage& m, uint32_t& from);
