#include "NetClient.h"

namespace {

ClientAnswer Event(ClientEvent event) { return {event, NoReason, false}; }

// The connection ends: the host's own reason, or ours sent to it first.
ClientAnswer Ended(NetReason reason, bool send_bye) { return {ClientEnded, reason, send_bye}; }

bool IsPlay(uint8_t type) {
  return type == MsgRoll || type == MsgHold || type == MsgUnhold || type == MsgPreview ||
         type == MsgEntered || type == MsgTurn || type == MsgDice || type == MsgPlayerLost ||
         type == MsgDecision || type == MsgGameOver;
}

ClientAnswer Play(const NetMessage& m) {
  switch (m.type) {
    case MsgDice: return Event(ClientDice);
    case MsgPlayerLost: return Event(ClientPlayerLost);
    case MsgDecision: return Event(ClientDecision);
    case MsgGameOver: return Event(ClientGameOver);
    default: return Event(ClientMove);
  }
}

}  // namespace

void OpenClient(NetClient& client) {
  client.welcomed = client.started = false;
  client.seat = -1;
  client.lobby = MakeMessage(MsgLobby);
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
    return Event(ClientStarted);
  }
  // Our own moves were checked by the same rules before they went: a
  // refusal means the games ran apart.
  if (type == MsgRefused) return Ended(ByeOutOfStep, true);
  return IsPlay(m.type) ? Play(m) : Ended(ByeUnexpected, true);
}
