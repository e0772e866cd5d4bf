#pragma once
// A client's side of the conversation: what each message of the host means
// at this moment, and which ones end the connection. The window plays what
// the host confirms; the rules of the conversation are here.

#include "NetMessage.h"

struct NetClient {
  bool welcomed;
  bool started;
  int seat;          // this machine's seat, told by Welcome and again by Start
  NetMessage lobby;  // the seats as last sent
  NetMessage start;  // the game's seats
  // Each seat over the network may be lost once, and decided on once.
  bool lost[SheetColumns], decided[SheetColumns];
};

enum ClientEvent {
  ClientNothing,     // a KeepAlive
  ClientWelcomed,    // a seat is ours
  ClientLobby,       // the seats changed
  ClientStarted,     // the game begins: the message is the Start
  ClientMove,        // a move, an entry or a turn to play on this machine's game
  ClientDice,        // the host's throw
  ClientPlayerLost,  // the message names the seat
  ClientDecision,
  ClientGameOver,
  ClientEnded,  // the host said goodbye or the connection must end: `reason`
};

struct ClientAnswer {
  ClientEvent event;
  NetReason reason;  // ClientEnded: why, to be shown
  bool send_bye;     // ClientEnded: the host gets a Bye with `reason` first
};

void OpenClient(NetClient& client);
ClientAnswer AnswerHost(NetClient& client, NetDecodeResult decoded, const NetMessage& m);
