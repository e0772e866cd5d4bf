/*
 * Wraps Winsock 1.1 for the game. It provides TCP sockets that report their events to a window
 * through WSAAsyncSelect, a UDP socket for broadcasting and hearing game announcements, and the
 * moves of bytes between a socket and a NetLink's queues. Nothing blocks: a send or receive that
 * would block counts as success, and the work continues at the next FD_WRITE or FD_READ. A
 * function that makes a socket returns INVALID_SOCKET when it cannot make one.
 */
#include "NetSocket.h"

namespace {

// The events that every connected stream socket reports.
constexpr long StreamEvents = FD_READ | FD_WRITE | FD_CLOSE;

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
  sockaddr_in a;
  ZeroMemory(&a, sizeof a);
  a.sin_family = AF_INET;
  // address is already in network order; only the port is converted here.
  a.sin_addr.s_addr = address;
  a.sin_port = htons(port);
  return a;
}

// A socket that posts `events` to the window, or INVALID_SOCKET.
SOCKET Watched(SOCKET s, HWND window, UINT message, long events) {
  // A failed socket passes straight through, so callers can wrap socket() or accept() directly; a
  // socket that cannot be watched is closed.
  if (s == INVALID_SOCKET) return s;
  if (WSAAsyncSelect(s, window, message, events) == SOCKET_ERROR) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

bool Bound(SOCKET s, uint16_t port) {
  // Binds to every local interface; port 0 lets the system choose one.
  sockaddr_in a = MakeAddress(htonl(INADDR_ANY), port);
  return bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) != SOCKET_ERROR;
}

}  // namespace

bool StartNetwork() {
  WSADATA data;
  // Asks for Winsock 1.1; each successful start is paired with a WSACleanup in StopNetwork.
  return WSAStartup(MAKEWORD(1, 1), &data) == 0;
}

void StopNetwork() { WSACleanup(); }

// Milliseconds since the system started, which wrap around, so times are compared through
// HasPassed.
uint32_t NetClockNow() { return GetTickCount(); }

SOCKET ListenForPlayers(HWND window, UINT message, uint16_t port) {
  SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
  if (s == INVALID_SOCKET) return s;
  if (!Bound(s, port) || listen(s, SOMAXCONN) == SOCKET_ERROR) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  // The listener reports only FD_ACCEPT.
  return Watched(s, window, message, FD_ACCEPT);
}

uint16_t LocalPort(SOCKET s) {
  sockaddr_in a;
  int size = sizeof a;
  if (getsockname(s, reinterpret_cast<sockaddr*>(&a), &size) == SOCKET_ERROR) return 0;
  return ntohs(a.sin_port);
}

uint16_t FreePortFrom(uint16_t port) {
  // Tries FreePortsTried ports from port on, up to 65535, and returns the first that binds, or 0.
  // p is 32 bits, so the end test cannot wrap: starting from 65530 with more tries than that, only
  // 65530 to 65535 are tried.
  for (uint32_t p = port; p < uint32_t(port) + FreePortsTried && p <= 65535; ++p) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, 0);
    if (s == INVALID_SOCKET) return 0;
    bool free = Bound(s, uint16_t(p));
    closesocket(s);
    if (free) return uint16_t(p);
  }
  return 0;
}

SOCKET AcceptPlayer(SOCKET listener, HWND window, UINT message) {
  // The accepted socket inherits the listener's events; it is given its own.
  return Watched(accept(listener, nullptr, nullptr), window, message, StreamEvents);
}

bool ParseAddress(const char* text, uint32_t& address) {
  address = inet_addr(text);
  return address != INADDR_NONE;
}

HANDLE LookUpHost(HWND window, UINT message, const char* name, char* buffer) {
  // The result is written into buffer, which must stay alive until the completion message arrives.
  return WSAAsyncGetHostByName(window, message, name, buffer, MAXGETHOSTSTRUCT);
}

uint32_t LookedUpAddress(const char* buffer) {
  const hostent* h = reinterpret_cast<const hostent*>(buffer);
  // Only an IPv4 entry with at least one address is used; its first address is copied out in
  // network order.
  if (h->h_addrtype != AF_INET || !h->h_addr_list[0]) return INADDR_NONE;
  uint32_t address;
  CopyMemory(&address, h->h_addr_list[0], sizeof address);
  return address;
}

SOCKET ConnectToHost(HWND window, UINT message, uint32_t address, uint16_t port) {
  // The socket is watched before connect so that FD_CONNECT cannot be missed; a non-blocking
  // connect normally reports WSAEWOULDBLOCK.
  SOCKET s = Watched(socket(AF_INET, SOCK_STREAM, 0), window, message, FD_CONNECT | StreamEvents);
  if (s == INVALID_SOCKET) return s;
  sockaddr_in a = MakeAddress(address, port);
  if (connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == SOCKET_ERROR &&
      WSAGetLastError() != WSAEWOULDBLOCK) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  return s;
}

bool SendWaiting(SOCKET s, NetLink& link) {
  // Sends until the queue is empty or the socket is full; DropSent removes what went out, so a
  // partial send resumes with the rest.
  while (link.out_used > 0) {
    int n = send(s, reinterpret_cast<const char*>(link.out), int(link.out_used), 0);
    if (n == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
    DropSent(link, size_t(n));
  }
  return true;
}

bool ReceiveWaiting(SOCKET s, NetLink& link, uint32_t now) {
  // A whole frame waits to be read first: the next FD_READ brings the rest.
  if (ReceiveRoom(link) == 0) return true;
  int n = recv(s, reinterpret_cast<char*>(ReceiveSpace(link)), int(ReceiveRoom(link)), 0);
  if (n == SOCKET_ERROR) return WSAGetLastError() == WSAEWOULDBLOCK;
  // Zero bytes means the peer closed in order, reported as false like any error other than
  // would-block.
  if (n == 0) return false;
  Received(link, size_t(n), now);
  return true;
}

bool ReceiveRest(SOCKET s, NetLink& link, uint32_t now) {
  // True only when the read added bytes, so a closed socket keeps being read only while data
  // remains.
  size_t room = ReceiveRoom(link);
  // A read that brings nothing ends the reading, so it cannot loop forever.
  return ReceiveWaiting(s, link, now) && ReceiveRoom(link) < room;
}

void CloseSocket(SOCKET s) {
  if (s != INVALID_SOCKET) closesocket(s);
}

SOCKET OpenAnnouncer() {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  // Broadcast must be switched on before sendto to INADDR_BROADCAST is allowed.
  BOOL on = TRUE;
  if (s != INVALID_SOCKET)
    setsockopt(s, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on), sizeof on);
  return s;
}

bool Announce(SOCKET s, const NetMessage& m, uint32_t address, uint16_t port) {
  uint8_t frame[NetMaxFrame];
  // Each announcement is one encoded frame in one datagram; the result is true only when all of it
  // was sent.
  int n = int(EncodeMessage(m, frame));
  sockaddr_in a = MakeAddress(address, port);
  return sendto(s, reinterpret_cast<const char*>(frame), n, 0, reinterpret_cast<sockaddr*>(&a),
                sizeof a) == n;
}

SOCKET ListenForAnnouncements(HWND window, UINT message, uint16_t port) {
  SOCKET s = socket(AF_INET, SOCK_DGRAM, 0);
  if (s == INVALID_SOCKET) return s;
  // Several games on one machine each hear the announcements.
  BOOL on = TRUE;
  setsockopt(s, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&on), sizeof on);
  if (!Bound(s, port)) {
    closesocket(s);
    return INVALID_SOCKET;
  }
  return Watched(s, window, message, FD_READ);
}

bool ReceiveAnnouncement(SOCKET s, NetMessage& m, uint32_t& from) {
  uint8_t datagram[NetMaxFrame];
  sockaddr_in a;
  int size = sizeof a;
  int n = recvfrom(s, reinterpret_cast<char*>(datagram), sizeof datagram, 0,
                   reinterpret_cast<sockaddr*>(&a), &size);
  if (n == SOCKET_ERROR) return false;
  size_t used = 0;
  // A datagram must hold exactly one whole message; extra bytes or a bad frame reject it.
  if (DecodeMessage(datagram, size_t(n), m, used) != Decoded || used != size_t(n)) return false;
  from = a.sin_addr.s_addr;
  // Only announcements of the same protocol version are passed on; from is left in network order.
  return m.type == MsgAnnounce && m.version == NetVersion;
}
