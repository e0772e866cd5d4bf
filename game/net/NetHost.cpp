/*
 * Decides the host's answer to each client message and keeps the state of each connection.
 * AnswerClient takes a message through several stages: greeting, leaving, keep-alive and moves.
 * Greet seats a peer in the lobby, and Farewell frees its seat through PeerGone. Moves are checked
 * by CheckMove and then counted per turn by Spend. StartHostGame renumbers the peers' seats to the
 * game's seats; after that, a departure reports a lost seat instead of a lobby change. IdleSeat
 * and StillIdle share the watched fields and moves_taken to find a network player on turn who has
 * not moved.
 */
#include "NetHost.h"

#include "NetLink.h"
#include "NetReferee.h"
#include "Players.h"

namespace {

NetAnswer NoAnswer() {
  NetAnswer a = NetAnswer();
  // -1 means no seat was lost; value-initialization alone would leave 0, which is a real seat.
  a.lost_seat = -1;
  return a;
}

// The connection ends with `reason`; a seat it held is given up.
NetAnswer Farewell(NetHost& host, int peer, NetReason reason) {
  NetAnswer a = NoAnswer();
  // A client that leaves gets no Bye back; every other reason is told to it before the close.
  if (reason != ByeLeaving) a.reply = ByeMessage(reason);
  a.close = true;
  // This is read before PeerGone, because PeerGone resets the slot's seat to -1.
  bool seated = host.peers[peer].seat >= 0;
  int seat = PeerGone(host, peer);
  // Before the start, a freed seat changes the lobby every client sees; during the game, the seat
  // is reported as lost.
  if (host.started)
    a.lost_seat = seat;
  else
    a.lobby_changed = seated;
  return a;
}

NetAnswer Greet(NetHost& host, int peer, const NetMessage& hello) {
  // The version is checked first, so a client of another version is told ByeVersion even after the
  // start.
  if (hello.version != NetVersion) return Farewell(host, peer, ByeVersion);
  if (host.started) return Farewell(host, peer, ByeStarted);
  int seat = JoinLobby(host.lobby, hello.name);
  if (seat < 0) return Farewell(host, peer, ByeFull);
  host.peers[peer].greeted = true;
  host.peers[peer].seat = seat;
  NetAnswer a = NoAnswer();
  a.reply = MakeMessage(MsgWelcome);
  a.reply.version = NetVersion;
  a.reply.seat = uint8_t(seat);
  a.lobby_changed = true;
  return a;
}

// Sums the entries of all columns. Spend and IdleSeat treat any change of this count as a new
// turn.
int EntriesMade(const GameState& gs) {
  int n = 0;
  for (int col = 0; col < SheetColumns; ++col) n += gs.FilledCount[col];
  return n;
}

// Counts a move the rules allow; false when the turn's moves are spent. A
// preview costs nothing: only the latest one is passed on.
bool Spend(NetHost& host, const GameState& gs, const NetMessage& m) {
  if (m.type == MsgPreview) return true;
  int turn = EntriesMade(gs);
  // The first counted move after a new entry resets the turn's count. With TurnMovesMax at 100,
  // the 101st counted move of one turn is refused.
  if (turn != host.turn) host.turn = turn, host.turn_moves = 0;
  if (host.turn_moves == TurnMovesMax) return false;
  ++host.turn_moves;
  // moves_taken never resets, so IdleSeat sees every counted move as activity.
  ++host.moves_taken;
  return true;
}

bool SeatedOverNetwork(const NetHost& host, int seat) {
  for (const NetPeer& p : host.peers)
    if (p.greeted && p.seat == seat) return true;
  return false;
}

}  // namespace

void OpenHost(NetHost& host, const NetLobby& lobby) {
  host.lobby = lobby;
  host.started = false;
  for (NetPeer& p : host.peers) p = {false, false, -1, 0};
  host.turn = host.watched_turn = -1;
  host.turn_moves = host.moves_taken = host.watched_moves = 0;
  host.watched_since = 0;
  host.idle_ms = TurnIdleMs;
}

void AcceptPeer(NetHost& host, int peer) { host.peers[peer] = {true, false, -1, 0}; }

// Silent connections may not keep players out: the newest of them gets the
// most time to say Hello.
int AcceptConnection(NetHost& host, uint32_t now) {
  int slot = -1;
  // peers holds SheetColumns - 1 slots, one for each seat besides the host's. The first
  // unconnected slot wins. Otherwise the choice is the ungreeted peer with the greatest age,
  // compared as wrap-safe differences from now.
  for (int i = 0; i < SheetColumns - 1; ++i) {
    const NetPeer& p = host.peers[i];
    if (!p.connected) {
      slot = i;
      break;
    }
    if (!p.greeted && (slot < 0 || now - p.since > now - host.peers[slot].since)) slot = i;
  }
  // Every slot holds a greeted peer.
  if (slot < 0) return -1;
  AcceptPeer(host, slot);
  host.peers[slot].since = now;
  return slot;
}

NetAnswer AnswerClient(NetHost& host, const GameState& gs, int peer, NetDecodeResult decoded,
                       const NetMessage& m) {
  // Undecodable bytes end the connection. Because of the order below, an ungreeted peer can only
  // send Hello.
  if (decoded != Decoded) return Farewell(host, peer, ByeMalformed);
  NetType type = NetType(m.type);
  if (!SentByClient(type)) return Farewell(host, peer, ByeUnexpected);
  if (!host.peers[peer].greeted)
    return type == MsgHello ? Greet(host, peer, m) : Farewell(host, peer, ByeUnexpected);
  if (type == MsgLeave || type == MsgBye) return Farewell(host, peer, ByeLeaving);
  NetAnswer a = NoAnswer();
  if (type == MsgKeepAlive) return a;
  // Moves are taken only after the start; a move sent in the lobby ends the connection.
  if (!IsMove(type) || !host.started) return Farewell(host, peer, ByeUnexpected);
  NetReason verdict = CheckMove(gs, host.peers[peer].seat, m);
  if (verdict == NoReason) {
    // A flood of allowed moves would fill the others' queues.
    if (!Spend(host, gs, m)) return Farewell(host, peer, ByeUnexpected);
    a.move = true;
    return a;
  }
  // A refused move keeps the connection open; the client is told the move's type and CheckMove's
  // reason.
  a.reply = MakeMessage(MsgRefused);
  a.reply.refused = m.type;
  a.reply.reason = uint8_t(verdict);
  return a;
}

int PeerGone(NetHost& host, int peer) {
  int seat = host.peers[peer].seat;
  // After the start the lobby is left as it was, and only the caller learns that the seat was
  // lost.
  if (!host.started && seat >= 0) LeaveLobby(host.lobby, seat);
  host.peers[peer] = {false, false, -1, 0};
  return seat;
}

int IdleSeat(NetHost& host, const GameState& gs, uint32_t now) {
  int turn = EntriesMade(gs);
  // Any new entry or counted move restarts the idle clock and answers -1 for this tick, so idle
  // time counts from the last change seen.
  if (turn != host.watched_turn || host.moves_taken != host.watched_moves) {
    host.watched_turn = turn;
    host.watched_moves = host.moves_taken;
    host.watched_since = now;
    return -1;
  }
  int seat = CurrentSeat(gs);
  // No seat is idle before the start, after the game ends, or when it is played at the host or by
  // the computer.
  if (!host.started || IsGameComplete(gs) || !SeatedOverNetwork(host, seat) ||
      !HasPassed(now, host.watched_since, host.idle_ms))
    return -1;
  // Restarting the clock here means the same seat comes back only after another idle_ms.
  host.watched_since = now;
  return seat;
}

bool StillIdle(const NetHost& host, const GameState& gs, int seat, int moves) {
  return host.started && !IsGameComplete(gs) && SeatedOverNetwork(host, seat) &&
         CurrentSeat(gs) == seat && host.moves_taken == moves;
}

int StartHostGame(NetHost& host, NetMessage starts[SheetColumns - 1]) {
  NetMessage start;
  int moved[SheetColumns];
  StartSeats(host.lobby, start, moved);
  host.started = true;
  for (int i = 0; i < SheetColumns - 1; ++i) {
    NetPeer& p = host.peers[i];
    // moved turns lobby seat numbers into game seat numbers. A slot without a seat still gets a
    // Start message, carrying seat 0.
    if (p.seat >= 0) p.seat = moved[p.seat];
    starts[i] = start;
    starts[i].seat = uint8_t(p.seat < 0 ? 0 : p.seat);
  }
  return start.seat_count;
}

NetMessage ConfirmedMove(const NetMessage& move, const FlowStep& step) {
  NetMessage m = move;
  // Only an Enter changes: it becomes an Entered with the value the host's game scored. Other
  // moves pass on unchanged.
  if (move.type == MsgEnter) {
    m.type = MsgEntered;
    m.value = step.entry_value;
  }
  return m;
}
