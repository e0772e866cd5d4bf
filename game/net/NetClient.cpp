#include "NetClient.h"

namespace {

ClientAnswer Event(ClientEvent event) { return {event, NoReason, false}; }

// The connection ends: the host's own reason, or ours sent to it first.
ClientAnswer Ended(NetReason reason, bool send_bye) { return {ClientEnded, reason, send_bye}; }

bool IsPlay(uint8_t type) {
  return type == MsgRoll || type == MsgHold || type == MsgUnhold || type == MsgPreview ||
         type == MsgEntered || type == MsgTurn || type == MsgDice || type == MsgGameOver;
}

// Only another player over the network can be lost, and only once: each
// notice of a loss or a decision is a message to the person at this
// machine, so a host may not send more of them than there are such seats.
bool OthersSeat(const NetClient& client, int seat) {
  return seat != client.seat && seat < client.start.seat_count &&
         client.start.seats[seat].kind == SeatRemote;
}

ClientAnswer Lost(NetClient& client, int seat) {
  if (!OthersSeat(client, seat) || client.lost[seat]) return Ended(ByeUnexpected, true);
  client.lost[seat] = true;
  return Event(ClientPlayerLost);
}

ClientAnswer Decided(NetClient& client, int seat) {
  if (!OthersSeat(client, seat) || !client.lost[seat] || client.decided[seat])
    return Ended(ByeUnexpected, true);
  client.decided[seat] = true;
  return Event(ClientDecision);
}

ClientAnswer Play(NetClient& client, const NetMessage& m) {
  switch (m.type) {
    case MsgDice: return Event(ClientDice);
    case MsgPlayerLost: return Lost(client, m.seat);
    case MsgDecision: return Decided(client, m.seat);
    case MsgGameOver: return Event(ClientGameOver);
    default: return IsPlay(m.type) ? Event(ClientMove) : Ended(ByeUnexpected, true);
  }
}

}  // namespace

void OpenClient(NetClient& client) {
  client.welcomed = client.started = false;
  client.seat = -1;
  client.lobby = MakeMessage(MsgLobby);
  client.start = MakeMessage(MsgStart);
  for (int i = 0; i < SheetColumns; ++i) client.lost[i] = client.decided[i] = false;
}

ClientAnswer AnswerHost(NetClient& client, NetDecodeResult decoded, const NetMessage& m) {
  if (decoded != Decoded) return Ended(ByeMalformed, true);
  NetType type = NetType(m.type);
  if (!SentByHost(type)) return Ended(ByeUnexpected, true);
  if (type == MsgBye) return Ended(NetReason(m.reason), false);
  if (type == MsgKeepAlive) return Event(ClientNothing);
  if (!client.welcomed) {
    if (type != MsgWelcome) return Ended(ByeUnexpected, true);
    client.welcomed = true;
    client.seat = m.seat;
    return Event(ClientWelcomed);
  }
  if (!client.started) {
    if (type == MsgLobby) {
      client.lobby = m;
      return Event(ClientLobby);
    }
    if (type != MsgStart) return Ended(ByeUnexpected, true);
    client.started = true;
    client.seat = m.seat;
    client.start = m;
    return Event(ClientStarted);
  }
  // Our own moves were checked by the same rules before they went: a
  // refusal means the games ran apart.
  if (type == MsgRefused) return Ended(ByeOutOfStep, true);
  return Play(client, m);
}
