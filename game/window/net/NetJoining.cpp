/*
 * Drives the client side of a connection. JoinGame either connects to a numeric address at once or
 * starts an asynchronous name look-up that connects when it ends. OnJoiningMessage tells the
 * look-up's completion from socket events by handle, and the Hello goes out when FD_CONNECT
 * succeeds. Bytes that were read are decoded and handed to NetClient's AnswerHost one at a time
 * while the window's ready callback accepts them. Every path that ends the connection goes through
 * End, which closes everything and reports the reason.
 */
#include "NetJoining.h"

#include <cstring>

#include "NetSocket.h"

namespace {

void Close(Joining& j) {
  // A look-up still running is cancelled so that its completion does not arrive later. With active
  // false, every entry point ignores what follows.
  if (j.lookup) WSACancelAsyncRequest(j.lookup);
  j.lookup = nullptr;
  CloseSocket(j.socket);
  j.socket = INVALID_SOCKET;
  j.active = false;
}

void End(Joining& j, NetReason reason) {
  Close(j);
  j.events.ended(reason);
}

void Send(Joining& j, const NetMessage& m) {
  // A full queue or a failed send ends the connection; a send that would block leaves the rest for
  // FD_WRITE.
  if (!QueueMessage(j.link, m, NetClockNow()) || !SendWaiting(j.socket, j.link))
    End(j, ConnectionLost);
}

void Connect(Joining& j, uint32_t address) {
  j.socket = ConnectToHost(j.window, j.message, address, j.port);
  if (j.socket == INVALID_SOCKET) End(j, HostUnreachable);
}

void Take(Joining& j, NetDecodeResult r, const NetMessage& m) {
  ClientAnswer a = AnswerHost(j.client, r, m);
  // Answers other than ClientEnded go to the window. An ending one may send a Bye first, and then
  // ends the connection unless sending that Bye has already ended it.
  if (a.event != ClientEnded) return j.events.heard(a, m);
  if (a.send_bye) Send(j, ByeMessage(a.reason));
  if (j.active) End(j, a.reason);
}

// Takes the messages read, in their order, while they are ready; a closed
// connection ends once all before its close are taken.
void Serve(Joining& j) {
  while (j.active) {
    if (!j.holding) {
      NetDecodeResult r = NextMessage(j.link, j.held);
      if (r == NeedMore && j.closed && ReceiveRest(j.socket, j.link, NetClockNow())) continue;
      if (r == NeedMore) break;
      // A frame that failed to decode is answered at once, without waiting for ready.
      if (r != Decoded) return Take(j, r, j.held);
      j.holding = true;
    }
    if (!j.events.ready(j.held)) return;
    j.holding = false;
    Take(j, Decoded, j.held);
  }
  // A closed connection whose messages were all taken ends as lost, unless a Bye among them ended
  // it first.
  if (j.active && j.closed) End(j, ConnectionLost);
}

void Read(Joining& j) {
  if (!j.closed && !ReceiveWaiting(j.socket, j.link, NetClockNow())) j.closed = true;
  Serve(j);
}

// What the host said before it closed is all taken first: its Bye says why.
void ReadToClose(Joining& j) {
  j.closed = true;
  Serve(j);
}

void OnLookedUp(Joining& j, LPARAM lparam) {
  j.lookup = nullptr;
  uint32_t address = LookedUpAddress(j.host_entry);
  // The look-up's handle is spent. An error, or no IPv4 address, means the host cannot be reached.
  if (WSAGETASYNCERROR(lparam) != 0 || address == INADDR_NONE) return End(j, HostUnreachable);
  Connect(j, address);
}

void OnSocket(Joining& j, LPARAM lparam) {
  switch (WSAGETSELECTEVENT(lparam)) {
    case FD_CONNECT:
      if (WSAGETSELECTERROR(lparam) != 0) return End(j, HostUnreachable);
      j.connected = true;
      // The link starts at the moment of connection, and the Hello is the first message queued on
      // it.
      ResetLink(j.link, NetClockNow());
      Send(j, j.hello);
      break;
    case FD_READ: Read(j); break;
    case FD_WRITE:
      if (!SendWaiting(j.socket, j.link)) End(j, ConnectionLost);
      break;
    case FD_CLOSE: ReadToClose(j); break;
  }
}

}  // namespace

bool JoinGame(Joining& j, HWND window, UINT message, const char* host, uint16_t port,
              const char* name, const JoiningEvents& events) {
  // A join that is still running is closed without an event before every field is reset.
  if (j.active) Close(j);
  j = Joining();
  j.window = window;
  j.message = message;
  j.port = port;
  j.socket = INVALID_SOCKET;
  j.events = events;
  j.started_at = NetClockNow();
  j.hello = MakeMessage(MsgHello);
  std::strncpy(j.hello.name, name, NameMax);
  OpenClient(j.client);
  j.active = true;
  uint32_t address;
  if (ParseAddress(host, address)) {
    j.socket = ConnectToHost(window, message, address, port);
  } else {
    j.lookup = LookUpHost(window, message, host, j.host_entry);
    // A look-up that cannot start leaves the join inactive, so false is returned.
    if (!j.lookup) j.active = false;
  }
  if (j.socket == INVALID_SOCKET && !j.lookup) j.active = false;
  return j.active;
}

void LeaveGame(Joining& j) {
  if (!j.active) return;
  // A Leave is sent only over an established connection, once and without waiting for FD_WRITE;
  // the socket then closes.
  if (j.connected) {
    QueueMessage(j.link, MakeMessage(MsgLeave), NetClockNow());
    SendWaiting(j.socket, j.link);
  }
  Close(j);
}

bool Joined(const Joining& j) { return j.active; }

const NetClient& JoinedClient(const Joining& j) { return j.client; }

void OnJoiningMessage(Joining& j, WPARAM wparam, LPARAM lparam) {
  if (!j.active) return;
  // The look-up's end comes with its handle, a socket's event with the socket.
  if (j.lookup && HANDLE(wparam) == j.lookup) return OnLookedUp(j, lparam);
  if (SOCKET(wparam) == j.socket) OnSocket(j, lparam);
}

void OnJoiningTick(Joining& j, uint32_t now) {
  if (!j.active) return;
  // Until the Welcome only the ConnectMs limit, counted from the start of the join, applies;
  // keep-alives begin after it.
  if (!j.client.welcomed) {
    if (HasPassed(now, j.started_at, ConnectMs)) End(j, HostUnreachable);
    return;
  }
  if (LinkSilent(j.link, now))
    End(j, ByeSilent);
  else if (KeepAliveDue(j.link, now))
    Send(j, MakeMessage(MsgKeepAlive));
}

void ResumeJoining(Joining& j) {
  if (j.active && j.connected) Read(j);
}

void SendToHost(Joining& j, const NetMessage& m) {
  if (j.active && j.connected) Send(j, m);
}
