/*
 * Runs one client connection in a static state, started by JoinGame and driven by window messages
 * and the tick. A host given as a name is looked up asynchronously, and the look-up's end arrives
 * on the same window message as the socket's events; the Hello goes out on FD_CONNECT. Read
 * messages get their meaning from NetClient's AnswerHost and go to the window, except that one the
 * window is not ready for is held, with all behind it, until ResumeJoining. Only End fires the
 * ended event, so LeaveGame ends without one.
 */
#include "NetJoining.h"

#include <cstring>

#include "NetSocket.h"

namespace {

struct Joining {
  bool active;
  HWND window;
  UINT message;
  HANDLE lookup;
  // The asynchronous look-up writes its host entry here; it must stay alive until the look-up
  // ends.
  char host_entry[MAXGETHOSTSTRUCT];
  uint16_t port;
  SOCKET socket;
  // Set on FD_CONNECT; until then nothing is sent and the link is not reset.
  bool connected;
  uint32_t started_at;  // of the look-up and connection, until the Welcome
  NetLink link;
  // A message read that was not ready, and a close behind it.
  bool holding, closed;
  NetMessage held;
  NetClient client;
  NetMessage hello;
  JoiningEvents events;
};
Joining g_joining;

void Close() {
  if (g_joining.lookup) WSACancelAsyncRequest(g_joining.lookup);
  g_joining.lookup = nullptr;
  CloseSocket(g_joining.socket);
  g_joining.socket = INVALID_SOCKET;
  g_joining.active = false;
}

void End(NetReason reason) {
  // Close comes first, so Joined is already false when the window hears the end.
  Close();
  g_joining.events.ended(reason);
}

void Send(const NetMessage& m) {
  if (!QueueMessage(g_joining.link, m, NetClockNow()) ||
      !SendWaiting(g_joining.socket, g_joining.link))
    End(ConnectionLost);
}

void Connect(uint32_t address) {
  g_joining.socket = ConnectToHost(g_joining.window, g_joining.message, address, g_joining.port);
  if (g_joining.socket == INVALID_SOCKET) End(HostUnreachable);
}

void Take(NetDecodeResult r, const NetMessage& m) {
  ClientAnswer a = AnswerHost(g_joining.client, r, m);
  if (a.event != ClientEnded) return g_joining.events.heard(a, m);
  if (a.send_bye) Send(ByeMessage(a.reason));
  // Sending the Bye can itself fail and end the connection with ConnectionLost; the active check
  // keeps ended from firing twice.
  if (g_joining.active) End(a.reason);
}

// Takes the messages read, in their order, while they are ready; a closed
// connection ends once all before its close are taken.
void Serve() {
  while (g_joining.active) {
    if (!g_joining.holding) {
      NetDecodeResult r = NextMessage(g_joining.link, g_joining.held);
      if (r == NeedMore) break;
      // A result other than Decoded is taken at once, without asking ready, and reading stops
      // there.
      if (r != Decoded) return Take(r, g_joining.held);
      g_joining.holding = true;
    }
    // The message stays held and the close check below is skipped, so a closed connection is
    // reported only after what came before it.
    if (!g_joining.events.ready(g_joining.held)) return;
    g_joining.holding = false;
    Take(Decoded, g_joining.held);
  }
  if (g_joining.active && g_joining.closed) End(ConnectionLost);
}

void Read() {
  if (!g_joining.closed && !ReceiveWaiting(g_joining.socket, g_joining.link, NetClockNow()))
    g_joining.closed = true;
  Serve();
}

// What the host said before it closed is read first: its Bye says why.
void ReadToClose() {
  for (int i = 0; i < CloseReads && !g_joining.closed; ++i)
    if (!ReceiveWaiting(g_joining.socket, g_joining.link, NetClockNow())) g_joining.closed = true;
  g_joining.closed = true;
  Serve();
}

void OnLookedUp(LPARAM lparam) {
  g_joining.lookup = nullptr;
  uint32_t address = LookedUpAddress(g_joining.host_entry);
  // A failed look-up and an entry without an address both give HostUnreachable.
  if (WSAGETASYNCERROR(lparam) != 0 || address == INADDR_NONE) return End(HostUnreachable);
  Connect(address);
}

void OnSocket(LPARAM lparam) {
  switch (WSAGETSELECTEVENT(lparam)) {
    case FD_CONNECT:
      if (WSAGETSELECTERROR(lparam) != 0) return End(HostUnreachable);
      g_joining.connected = true;
      // The link is reset with the connection's time before the Hello is queued.
      ResetLink(g_joining.link, NetClockNow());
      Send(g_joining.hello);
      break;
    case FD_READ: Read(); break;
    case FD_WRITE:
      if (!SendWaiting(g_joining.socket, g_joining.link)) End(ConnectionLost);
      break;
    case FD_CLOSE: ReadToClose(); break;
  }
}

}  // namespace

bool JoinGame(HWND window, UINT message, const char* host, uint16_t port, const char* name,
              const JoiningEvents& events) {
  if (g_joining.active) Close();
  // A fresh state drops any held message, client answer and link left from an earlier game.
  g_joining = Joining();
  g_joining.window = window;
  g_joining.message = message;
  g_joining.port = port;
  g_joining.socket = INVALID_SOCKET;
  g_joining.events = events;
  g_joining.started_at = NetClockNow();
  g_joining.hello = MakeMessage(MsgHello);
  std::strncpy(g_joining.hello.name, name, NameMax);
  OpenClient(g_joining.client);
  g_joining.active = true;
  uint32_t address;
  // An address in numeric form connects at once; any other text starts a look-up, whose end comes
  // through OnJoiningMessage.
  if (ParseAddress(host, address)) {
    g_joining.socket = ConnectToHost(window, message, address, port);
  } else {
    g_joining.lookup = LookUpHost(window, message, host, g_joining.host_entry);
    if (!g_joining.lookup) g_joining.active = false;
  }
  // Without a socket or a running look-up, joining never started and false is returned.
  if (g_joining.socket == INVALID_SOCKET && !g_joining.lookup) g_joining.active = false;
  return g_joining.active;
}

void LeaveGame() {
  if (!g_joining.active) return;
  if (g_joining.connected) {
    // The Leave is sent once, without waiting or checking, before the socket closes.
    QueueMessage(g_joining.link, MakeMessage(MsgLeave), NetClockNow());
    SendWaiting(g_joining.socket, g_joining.link);
  }
  Close();
}

bool Joined() { return g_joining.active; }

const NetClient& JoinedClient() { return g_joining.client; }

void OnJoiningMessage(WPARAM wparam, LPARAM lparam) {
  if (!g_joining.active) return;
  // The look-up's end comes with its handle, a socket's event with the socket.
  if (g_joining.lookup && HANDLE(wparam) == g_joining.lookup) return OnLookedUp(lparam);
  if (SOCKET(wparam) == g_joining.socket) OnSocket(lparam);
}

void OnJoiningTick(uint32_t now) {
  if (!g_joining.active) return;
  // Until the Welcome, ConnectMs counted from JoinGame covers look-up, connection and the host's
  // answer together.
  if (!g_joining.client.welcomed) {
    if (HasPassed(now, g_joining.started_at, ConnectMs)) End(HostUnreachable);
    return;
  }
  if (LinkSilent(g_joining.link, now))
    End(ByeSilent);
  else if (KeepAliveDue(g_joining.link, now))
    Send(MakeMessage(MsgKeepAlive));
}

void ResumeJoining() {
  if (g_joining.active && g_joining.connected) Read();
}

void SendToHost(const NetMessage& m) {
  // A message given before the connection is made is dropped, not queued.
  if (g_joining.active && g_joining.connected) Send(m);
}
