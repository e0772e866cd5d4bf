#include "NetHost.h"

#include "NetReferee.h"

namespace {

NetAnswer NoAnswer() {
  NetAnswer a = NetAnswer();
  a.lost_seat = -1;
  return a;
}

// The connection ends with `reason`; a seat it held is given up.
NetAnswer Farewell(NetHost& host, int peer, NetReason reason) {
  NetAnswer a = NoAnswer();
  if (reason != ByeLeaving) a.reply = ByeMessage(reason);
  a.close = true;
  bool seated = host.peers[peer].seat >= 0;
  int seat = PeerGone(host, peer);
  if (host.started)
    a.lost_seat = seat;
  else
    a.lobby_changed = seated;
  return a;
}

NetAnswer Greet(NetHost& host, int peer, const NetMessage& hello) {
  if (hello.version != NetVersion) return Farewell(host, peer, ByeVersion);
  if (host.started) return Farewell(host, peer, ByeStarted);
  int seat = JoinLobby(host.lobby, hello.name);
  if (seat < 0) return Farewell(host, peer, ByeFull);
  host.peers[peer] = {true, seat};
  NetAnswer a = NoAnswer();
  a.reply = MakeMessage(MsgWelcome);
  a.reply.version = NetVersion;
  a.reply.seat = uint8_t(seat);
  a.lobby_changed = true;
  return a;
}

}  // namespace

void OpenHost(NetHost& host, const NetLobby& lobby) {
  host.lobby = lobby;
  host.started = false;
  for (NetPeer& p : host.peers) p = {false, -1};
}

void AcceptPeer(NetHost& host, int peer) { host.peers[peer] = {false, -1}; }

NetAnswer AnswerClient(NetHost& host, const GameState& gs, int peer, NetDecodeResult decoded,
                       const NetMessage& m) {
  if (decoded != Decoded) return Farewell(host, peer, ByeMalformed);
  NetType type = NetType(m.type);
  if (!SentByClient(type)) return Farewell(host, peer, ByeUnexpected);
  if (!host.peers[peer].greeted)
    return type == MsgHello ? Greet(host, peer, m) : Farewell(host, peer, ByeUnexpected);
  if (type == MsgLeave || type == MsgBye) return Farewell(host, peer, ByeLeaving);
  NetAnswer a = NoAnswer();
  if (type == MsgKeepAlive) return a;
  if (!IsMove(type) || !host.started) return Farewell(host, peer, ByeUnexpected);
  NetReason verdict = CheckMove(gs, host.peers[peer].seat, m);
  if (verdict == NoReason) {
    a.move = true;
    return a;
  }
  a.reply = MakeMessage(MsgRefused);
  a.reply.refused = m.type;
  a.reply.reason = uint8_t(verdict);
  return a;
}

int PeerGone(NetHost& host, int peer) {
  int seat = host.peers[peer].seat;
  if (!host.started && seat >= 0) LeaveLobby(host.lobby, seat);
  host.peers[peer] = {false, -1};
  return seat;
}

int StartHostGame(NetHost& host, NetMessage starts[SheetColumns - 1]) {
  NetMessage start;
  int moved[SheetColumns];
  StartSeats(host.lobby, start, moved);
  host.started = true;
  for (int i = 0; i < SheetColumns - 1; ++i) {
    NetPeer& p = host.peers[i];
    if (p.seat >= 0) p.seat = moved[p.seat];
    starts[i] = start;
    starts[i].seat = uint8_t(p.seat < 0 ? 0 : p.seat);
  }
  return start.seat_count;
}

NetMessage ConfirmedMove(const NetMessage& move, const FlowStep& step) {
  NetMessage m = move;
  if (move.type == MsgEnter) {
    m.type = MsgEntered;
    m.value = step.entry_value;
  }
  return m;
}
