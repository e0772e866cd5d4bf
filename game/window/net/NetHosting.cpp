/*
 * Keeps the host side of a network game on up to HostingPeers client sockets, each with its own
 * NetLink byte queues and NetRelay. The window's socket messages arrive at OnHostingSocket, which
 * accepts on the listener or reads, flushes or closes a peer. Bytes that were read are decoded one
 * message at a time, held while the window's ready callback refuses them, and answered through
 * NetHost's AnswerClient. OnHostingTick drops peers that did not greet within ConnectMs or fell
 * silent, sends keep-alives and broadcasts the open game every AnnounceMs. A peer that cannot take
 * a message is lost, which frees its seat and tells the window.
 */
#include "NetHosting.h"

#include <cstdio>
#include <cstring>

#include "NetSocket.h"

namespace {

constexpr int Peers = HostingPeers;
// Interval between two announcements of an open game, in the clock's milliseconds.
constexpr uint32_t AnnounceMs = 2000;

int PeerOf(const Hosting& h, SOCKET s) {
  // A free slot holds INVALID_SOCKET, so an invalid handle never matches one.
  for (int i = 0; i < Peers; ++i)
    if (h.sockets[i] == s && s != INVALID_SOCKET) return i;
  return -1;
}

// Closes and empties a slot without telling NetHost; callers that need the seat freed call
// PeerGone themselves.
void Drop(Hosting& h, int peer) {
  CloseSocket(h.sockets[peer]);
  h.sockets[peer] = INVALID_SOCKET;
}

// Declared ahead because SendTo and Lose reach each other through LobbyChanged and SendToClients.
void Lose(Hosting& h, int peer);

// Sends what waits for a peer as far as the socket takes it, a waiting
// preview once the rest went out.
bool Flush(Hosting& h, int peer) {
  SOCKET s = h.sockets[peer];
  NetLink& link = h.links[peer];
  // A send that would block counts as success, and the rest goes out at FD_WRITE; any false return
  // means the peer is lost.
  return SendWaiting(s, link) && RelayWaiting(h.relays[peer], link, NetClockNow()) &&
         SendWaiting(s, link);
}

// A peer whose queue is full or whose socket failed is lost.
void SendTo(Hosting& h, int peer, const NetMessage& m) {
  // An emptied slot is skipped, so a peer dropped during a broadcast is not sent to again.
  if (h.sockets[peer] == INVALID_SOCKET) return;
  if (!Relay(h.relays[peer], h.links[peer], m, NetClockNow()) || !Flush(h, peer)) Lose(h, peer);
}

void LobbyChanged(Hosting& h) {
  SendToClients(h, LobbyMessage(h.host.lobby), -1);
  h.events.lobby_changed();
}

// A connection that ended without a word: its seat goes.
void Lose(Hosting& h, int peer) {
  bool started = h.host.started;
  int seat = PeerGone(h.host, peer);
  Drop(h, peer);
  // A connection that held no seat goes without any event.
  if (seat < 0) return;
  // Whether the game had started decides the event: before the start the lobby changes, after it
  // the window hears player_lost.
  if (started)
    h.events.player_lost(seat);
  else
    LobbyChanged(h);
}

// A newcomer takes a free slot, or that of the connection that has waited
// longest for its Hello; only when every slot holds a player is it turned
// away.
void Accept(Hosting& h) {
  SOCKET s = AcceptPlayer(h.listener, h.window, h.message);
  if (s == INVALID_SOCKET) return;
  int peer = AcceptConnection(h.host, NetClockNow());
  // With every slot taken, the newcomer gets a Bye of ByeFull on a throwaway link, sent once
  // without waiting for FD_WRITE, and is then closed.
  if (peer < 0) {
    NetLink link;
    ResetLink(link, NetClockNow());
    QueueMessage(link, ByeMessage(ByeFull), NetClockNow());
    SendWaiting(s, link);
    CloseSocket(s);
    return;
  }
  // The chosen slot may still hold the connection that waited longest for its Hello, so that
  // connection is closed before the newcomer takes the slot; the flags, link and relay start
  // fresh.
  Drop(h, peer);
  h.sockets[peer] = s;
  h.holding[peer] = h.closed[peer] = false;
  ResetLink(h.links[peer], NetClockNow());
  OpenRelay(h.relays[peer]);
}

// A refused message goes to the system's debug log, for whoever looks.
void LogRefusal(int peer, const NetMessage& m, NetReason reason) {
  char line[160];
  std::snprintf(line, sizeof line, "Quaderon: message of type %d from connection %d refused: %s\n",
                int(m.type), peer, NetReasonText(reason));
  OutputDebugStringA(line);
}

void Answer(Hosting& h, int peer, NetDecodeResult decoded, const NetMessage& m,
            const GameState& gs) {
  // The reply goes out before a closing drop, so a Bye still reaches the client; the lobby, move
  // and lost events follow.
  NetAnswer a = AnswerClient(h.host, gs, peer, decoded, m);
  // A Bye that closes the connection is logged as a refusal, like Refused.
  bool refused = a.reply.type == MsgRefused || (a.reply.type == MsgBye && a.close);
  if (refused) LogRefusal(peer, m, NetReason(a.reply.reason));
  // A reply type of 0 means there is nothing to send.
  if (a.reply.type) SendTo(h, peer, a.reply);
  if (a.close) Drop(h, peer);
  if (a.lobby_changed) LobbyChanged(h);
  if (a.move) h.events.move(h.host.peers[peer].seat, m);
  if (a.lost_seat >= 0) h.events.player_lost(a.lost_seat);
}

// Answers the messages read, in their order, while they are ready; a
// connection that closed goes once all before its close are answered.
void Serve(Hosting& h, int peer, const GameState& gs) {
  while (h.sockets[peer] != INVALID_SOCKET) {
    if (!h.holding[peer]) {
      // A message is kept in held along with its decode result, so after ready refuses it the next
      // call resumes with it instead of decoding past it.
      NetDecodeResult r = NextMessage(h.links[peer], h.held[peer]);
      // With the connection closed, what remains in the socket is read in pieces as the queue runs
      // dry; ReceiveRest is false once a read brings nothing.
      if (r == NeedMore && h.closed[peer] &&
          ReceiveRest(h.sockets[peer], h.links[peer], NetClockNow()))
        continue;
      if (r == NeedMore) break;
      h.held_result[peer] = r;
      h.holding[peer] = true;
    }
    // Only a decoded message waits for ready; a decode error is answered at once.
    if (h.held_result[peer] == Decoded && !h.events.ready(h.held[peer])) return;
    h.holding[peer] = false;
    Answer(h, peer, h.held_result[peer], h.held[peer], gs);
  }
  // Once every message of a closed peer is answered, and no answer has already dropped it, its
  // seat is lost.
  if (h.sockets[peer] != INVALID_SOCKET && h.closed[peer]) Lose(h, peer);
}

void Read(Hosting& h, int peer, const GameState& gs) {
  // A read that finds the connection ended only marks it closed; what came before is still
  // answered.
  if (!h.closed[peer] && !ReceiveWaiting(h.sockets[peer], h.links[peer], NetClockNow()))
    h.closed[peer] = true;
  Serve(h, peer, gs);
}

// What the client sent before it closed is all answered first.
void ReadToClose(Hosting& h, int peer, const GameState& gs) {
  h.closed[peer] = true;
  Serve(h, peer, gs);
}

void AnnounceGame(Hosting& h, uint32_t now) {
  // Nothing is announced after the start or when no seat is free.
  if (h.host.started || FreeSeats(h.host.lobby) == 0) return;
  // announced_at starts AnnounceMs in the past, so the first tick announces at once.
  if (!HasPassed(now, h.announced_at, AnnounceMs)) return;
  h.announced_at = now;
  const NetLobby& lobby = h.host.lobby;
  NetMessage m = MakeMessage(MsgAnnounce);
  // The announcement carries the listening port, the number of free seats, the game, and the name
  // in seat 0.
  m.port = LocalPort(h.listener);
  m.seat_count = uint8_t(FreeSeats(lobby));
  std::memcpy(m.game, lobby.game, sizeof m.game);
  std::memcpy(m.name, lobby.seats[0].name, sizeof m.name);
  ::Announce(h.announcer, m, htonl(INADDR_BROADCAST), NetAnnouncePort);
}

}  // namespace

bool OpenHosting(Hosting& h, HWND window, UINT message, const NetLobby& lobby, uint16_t port,
                 const HostingEvents& events) {
  h.window = window;
  h.message = message;
  h.events = events;
  OpenHost(h.host, lobby);
  // Every slot is emptied before listening, so PeerOf finds no peer yet.
  for (SOCKET& s : h.sockets) s = INVALID_SOCKET;
  h.listener = ListenForPlayers(window, message, port);
  h.announcer = OpenAnnouncer();
  h.announced_at = NetClockNow() - AnnounceMs;
  // Only the listener decides the result; the announcer is not checked here.
  return h.listener != INVALID_SOCKET;
}

void CloseHosting(Hosting& h) {
  for (int i = 0; i < Peers; ++i) {
    // Each connected peer gets a Bye of ByeGameEnds before its slot closes; SendTo skips empty
    // slots.
    SendTo(h, i, ByeMessage(ByeGameEnds));
    Drop(h, i);
  }
  CloseSocket(h.listener);
  CloseSocket(h.announcer);
  h.listener = h.announcer = INVALID_SOCKET;
}

uint16_t HostingPort(const Hosting& h) { return LocalPort(h.listener); }

const NetLobby& HostingLobby(const Hosting& h) { return h.host.lobby; }

void OnHostingSocket(Hosting& h, WPARAM wparam, LPARAM lparam, const GameState& gs) {
  // wparam is the socket the event is for. The listener only accepts, and an event on a socket
  // that no slot holds is ignored.
  SOCKET s = SOCKET(wparam);
  if (s == h.listener) return Accept(h);
  int peer = PeerOf(h, s);
  if (peer < 0) return;
  switch (WSAGETSELECTEVENT(lparam)) {
    case FD_READ: Read(h, peer, gs); break;
    // The socket takes data again, so what queued while it was full is sent now.
    case FD_WRITE:
      if (!Flush(h, peer)) Lose(h, peer);
      break;
    case FD_CLOSE: ReadToClose(h, peer, gs); break;
  }
}

void OnHostingTick(Hosting& h, uint32_t now) {
  for (int i = 0; i < Peers; ++i) {
    if (h.sockets[i] == INVALID_SOCKET) continue;
    const NetPeer& p = h.host.peers[i];
    // A peer is dropped if it has not greeted within ConnectMs of connecting, or if its link has
    // fallen silent; otherwise it gets a keep-alive when one is due.
    bool hello_late = !p.greeted && HasPassed(now, p.since, ConnectMs);
    if (hello_late || LinkSilent(h.links[i], now))
      Lose(h, i);
    else if (KeepAliveDue(h.links[i], now))
      SendTo(h, i, MakeMessage(MsgKeepAlive));
  }
  AnnounceGame(h, now);
}

void ResumeHosting(Hosting& h, const GameState& gs) {
  // Reading again also serves the held messages that ready refused before.
  for (int i = 0; i < Peers; ++i)
    if (h.sockets[i] != INVALID_SOCKET) Read(h, i, gs);
}

int StartHosting(Hosting& h, NetMessage& start) {
  NetMessage starts[Peers];
  // StartHostGame fills one Start per slot; only slots holding a seat are sent theirs, and
  // starts[0] becomes the host's own Start with seat 0.
  int seats = StartHostGame(h.host, starts);
  for (int i = 0; i < Peers; ++i)
    if (h.host.peers[i].seat >= 0) SendTo(h, i, starts[i]);
  start = starts[0];
  start.seat = 0;
  return seats;
}

void DropSeat(Hosting& h, int seat, NetReason reason) {
  for (int i = 0; i < Peers; ++i) {
    if (h.sockets[i] == INVALID_SOCKET || h.host.peers[i].seat != seat) continue;
    // The Bye goes out before PeerGone and the close; calling PeerGone directly rather than Lose
    // keeps the events silent.
    SendTo(h, i, ByeMessage(reason));
    PeerGone(h.host, i);
    Drop(h, i);
  }
}

void SendToClients(Hosting& h, const NetMessage& m, int except_seat) {
  // The sent hook sees the message once, even when no client takes it; only peers marked greeted
  // are sent to.
  if (h.events.sent) h.events.sent(m);
  for (int i = 0; i < Peers; ++i)
    if (h.host.peers[i].greeted && h.host.peers[i].seat != except_seat) SendTo(h, i, m);
}
