/*
 * Keeps one host's listening socket, broadcast announcer and a fixed row of client connections in
 * one static state, driven by window socket events and the timer tick. Each connection's bytes go
 * through its NetLink, NextMessage cuts them into messages, NetHost's AnswerClient decides the
 * reply, and the outcome reaches the window through the HostingEvents table. A message the window
 * is not ready for is held, with everything behind it, until ResumeHosting, so each connection is
 * answered in arrival order. OpenHosting must run before the events and tick.
 */
#include "NetHosting.h"

#include <cstdio>
#include <cstring>

#include "NetSocket.h"
#include "TestHooks.h"

namespace {

// One connection for each sheet column but one; StartHosting gives the host itself seat 0.
constexpr int Peers = SheetColumns - 1;
constexpr uint32_t AnnounceMs = 2000;

struct Hosting {
  HWND window;
  UINT message;
  SOCKET listener, announcer;
  // INVALID_SOCKET marks a free slot; the slot index is the peer number NetHost uses.
  SOCKET sockets[Peers];
  NetLink links[Peers];
  // When the connection was taken, for the Hello deadline checked in OnHostingTick.
  uint32_t accepted_at[Peers];
  // A message read that was not ready, and a close behind it.
  bool holding[Peers], closed[Peers];
  NetMessage held[Peers];
  // What NextMessage returned for the held message, so a decode failure is answered without asking
  // ready.
  NetDecodeResult held_result[Peers];
  NetHost host;
  HostingEvents events;
  uint32_t announced_at;
};
Hosting g_hosting;

// The INVALID_SOCKET check keeps an invalid handle from matching a free slot.
int PeerOf(SOCKET s) {
  for (int i = 0; i < Peers; ++i)
    if (g_hosting.sockets[i] == s && s != INVALID_SOCKET) return i;
  return -1;
}

// Only closes and frees the slot; NetHost and the window are told by Lose.
void Drop(int peer) {
  CloseSocket(g_hosting.sockets[peer]);
  g_hosting.sockets[peer] = INVALID_SOCKET;
}

void Lose(int peer);

// Queues `m` for a peer and sends what the socket takes; a peer whose
// queue is full or whose socket failed is lost.
void SendTo(int peer, const NetMessage& m) {
  if (g_hosting.sockets[peer] == INVALID_SOCKET) return;
  NetLink& link = g_hosting.links[peer];
  if (!QueueMessage(link, m, NetClockNow()) || !SendWaiting(g_hosting.sockets[peer], link))
    Lose(peer);
}

void LobbyChanged() {
  SendToClients(LobbyMessage(g_hosting.host.lobby), -1);
  g_hosting.events.lobby_changed();
}

// A connection that ended without a word: its seat goes.
void Lose(int peer) {
  // Taken before PeerGone so the choice below follows whether the game had started when the peer
  // went.
  bool started = g_hosting.host.started;
  int seat = PeerGone(g_hosting.host, peer);
  Drop(peer);
  // A connection that held no seat changes nothing anyone sees.
  if (seat < 0) return;
  if (started)
    g_hosting.events.player_lost(seat);
  else
    LobbyChanged();
}

void Accept() {
  // The new socket takes the first free slot, with a reset link, and NetHost is told of the peer.
  SOCKET s = AcceptPlayer(g_hosting.listener, g_hosting.window, g_hosting.message);
  if (s == INVALID_SOCKET) return;
  for (int i = 0; i < Peers; ++i) {
    if (g_hosting.sockets[i] != INVALID_SOCKET) continue;
    g_hosting.sockets[i] = s;
    g_hosting.accepted_at[i] = NetClockNow();
    g_hosting.holding[i] = g_hosting.closed[i] = false;
    ResetLink(g_hosting.links[i], NetClockNow());
    AcceptPeer(g_hosting.host, i);
    return;
  }
  // Every connection is taken: no seat could be free for this one.
  NetLink link;
  // A throwaway link carries the ByeFull so the client learns why before the socket closes; a
  // failed send is not retried.
  ResetLink(link, NetClockNow());
  QueueMessage(link, ByeMessage(ByeFull), NetClockNow());
  SendWaiting(s, link);
  CloseSocket(s);
}

// A refused message goes to the system's debug log, for whoever looks.
void LogRefusal(int peer, const NetMessage& m, NetReason reason) {
  char line[160];
  std::snprintf(line, sizeof line, "Quaderon: message of type %d from connection %d refused: %s\n",
                int(m.type), peer, NetReasonText(reason));
  OutputDebugStringA(line);
}

void Answer(int peer, NetDecodeResult decoded, const NetMessage& m, const GameState& gs) {
  NetAnswer a = AnswerClient(g_hosting.host, gs, peer, decoded, m);
  // A Bye that also closes the connection is logged as a refusal too.
  bool refused = a.reply.type == MsgRefused || (a.reply.type == MsgBye && a.close);
  if (refused) LogRefusal(peer, m, NetReason(a.reply.reason));
  // A zero type means no reply; the reply goes out before any Drop so the client still receives
  // it.
  if (a.reply.type) SendTo(peer, a.reply);
  if (a.close) Drop(peer);
  if (a.lobby_changed) LobbyChanged();
  if (a.move) g_hosting.events.move(g_hosting.host.peers[peer].seat, m);
  if (a.lost_seat >= 0) g_hosting.events.player_lost(a.lost_seat);
}

// Answers the messages read, in their order, while they are ready; a
// connection that closed goes once all before its close are answered.
void Serve(int peer, const GameState& gs) {
  // The loop ends once Answer or a failed send has dropped the socket.
  while (g_hosting.sockets[peer] != INVALID_SOCKET) {
    if (!g_hosting.holding[peer]) {
      NetDecodeResult r = NextMessage(g_hosting.links[peer], g_hosting.held[peer]);
      if (r == NeedMore) break;
      g_hosting.held_result[peer] = r;
      g_hosting.holding[peer] = true;
    }
    // Only a decoded message waits; it stays held and the close check below is skipped, so a
    // closed peer is lost only after its held messages are answered.
    if (g_hosting.held_result[peer] == Decoded && !g_hosting.events.ready(g_hosting.held[peer]))
      return;
    g_hosting.holding[peer] = false;
    Answer(peer, g_hosting.held_result[peer], g_hosting.held[peer], gs);
  }
  if (g_hosting.sockets[peer] != INVALID_SOCKET && g_hosting.closed[peer]) Lose(peer);
}

void Read(int peer, const GameState& gs) {
  // After a failed receive the socket is not read again, but what the link already holds is still
  // served.
  if (!g_hosting.closed[peer] &&
      !ReceiveWaiting(g_hosting.sockets[peer], g_hosting.links[peer], NetClockNow()))
    g_hosting.closed[peer] = true;
  Serve(peer, gs);
}

// What the client sent before it closed is read first.
void ReadToClose(int peer, const GameState& gs) {
  // Up to CloseReads receives drain what the socket still holds, stopping at the first that fails;
  // the close is marked either way.
  for (int i = 0; i < CloseReads && !g_hosting.closed[peer]; ++i)
    if (!ReceiveWaiting(g_hosting.sockets[peer], g_hosting.links[peer], NetClockNow()))
      g_hosting.closed[peer] = true;
  g_hosting.closed[peer] = true;
  Serve(peer, gs);
}

void AnnounceGame(uint32_t now) {
  // Nothing is broadcast once the game runs or while no seat is free.
  if (g_hosting.host.started || FreeSeats(g_hosting.host.lobby) == 0) return;
  if (!HasPassed(now, g_hosting.announced_at, AnnounceMs)) return;
  g_hosting.announced_at = now;
  const NetLobby& lobby = g_hosting.host.lobby;
  NetMessage m = MakeMessage(MsgAnnounce);
  m.port = LocalPort(g_hosting.listener);
  m.seat_count = uint8_t(FreeSeats(lobby));
  std::memcpy(m.game, lobby.game, sizeof m.game);
  // The name of seat 0, the host's own player, goes along with the game.
  std::memcpy(m.name, lobby.seats[0].name, sizeof m.name);
  ::Announce(g_hosting.announcer, m, htonl(INADDR_BROADCAST), NetAnnouncePort);
}

}  // namespace

bool OpenHosting(HWND window, UINT message, const NetLobby& lobby, uint16_t port,
                 const HostingEvents& events) {
  g_hosting.window = window;
  g_hosting.message = message;
  g_hosting.events = events;
  OpenHost(g_hosting.host, lobby);
  // Every slot starts free, so PeerOf and the loops skip them until Accept fills one.
  for (SOCKET& s : g_hosting.sockets) s = INVALID_SOCKET;
  g_hosting.listener = ListenForPlayers(window, message, port);
  g_hosting.announcer = OpenAnnouncer();
  // Set one interval back, with unsigned wrap-around, so an announcement is due from the first
  // tick.
  g_hosting.announced_at = NetClockNow() - AnnounceMs;
  return g_hosting.listener != INVALID_SOCKET;
}

void CloseHosting() {
  for (int i = 0; i < Peers; ++i) {
    // SendTo skips free slots, so only open connections get the ByeGameEnds before they close.
    SendTo(i, ByeMessage(ByeGameEnds));
    Drop(i);
  }
  CloseSocket(g_hosting.listener);
  CloseSocket(g_hosting.announcer);
  g_hosting.listener = g_hosting.announcer = INVALID_SOCKET;
}

uint16_t HostingPort() { return LocalPort(g_hosting.listener); }

const NetLobby& HostingLobby() { return g_hosting.host.lobby; }

void OnHostingSocket(WPARAM wparam, LPARAM lparam, const GameState& gs) {
  SOCKET s = SOCKET(wparam);
  if (s == g_hosting.listener) return Accept();
  int peer = PeerOf(s);
  // An event for a socket already dropped finds no slot and is ignored.
  if (peer < 0) return;
  switch (WSAGETSELECTEVENT(lparam)) {
    case FD_READ: Read(peer, gs); break;
    case FD_WRITE:
      if (!SendWaiting(s, g_hosting.links[peer])) Lose(peer);
      break;
    case FD_CLOSE: ReadToClose(peer, gs); break;
  }
}

void OnHostingTick(uint32_t now) {
  for (int i = 0; i < Peers; ++i) {
    if (g_hosting.sockets[i] == INVALID_SOCKET) continue;
    // A peer that has not sent its Hello within ConnectMs of being accepted is dropped like a
    // silent one.
    bool hello_late =
        !g_hosting.host.peers[i].greeted && HasPassed(now, g_hosting.accepted_at[i], ConnectMs);
    if (hello_late || LinkSilent(g_hosting.links[i], now))
      Lose(i);
    else if (KeepAliveDue(g_hosting.links[i], now))
      SendTo(i, MakeMessage(MsgKeepAlive));
  }
  AnnounceGame(now);
}

void ResumeHosting(const GameState& gs) {
  for (int i = 0; i < Peers; ++i)
    if (g_hosting.sockets[i] != INVALID_SOCKET) Read(i, gs);
}

int StartHosting(NetMessage& start) {
  NetMessage starts[Peers];
  // One Start for each peer slot; only slots holding a seat are sent theirs.
  int seats = StartHostGame(g_hosting.host, starts);
  for (int i = 0; i < Peers; ++i)
    if (g_hosting.host.peers[i].seat >= 0) SendTo(i, starts[i]);
  // The host's own Start is slot 0's copy with the seat set to 0.
  start = starts[0];
  start.seat = 0;
  return seats;
}

void SendToClients(const NetMessage& m, int except_seat) {
  RecordSent(m);
  // Only greeted peers get game messages; except_seat leaves out the one client at that seat.
  for (int i = 0; i < Peers; ++i)
    if (g_hosting.host.peers[i].greeted && g_hosting.host.peers[i].seat != except_seat)
      SendTo(i, m);
}
