#pragma once
// The host's side of the conversation: what it answers each client's
// message with, before the start and during the game. The window moves the
// bytes and runs the game; the rules of the conversation are here.

#include "Flow.h"
#include "NetLobby.h"

struct NetPeer {
  bool greeted;  // its Hello was taken
  int seat;      // its seat, in the lobby and then in the game; -1: none
};

struct NetHost {
  NetLobby lobby;
  bool started;
  NetPeer peers[SheetColumns - 1];  // the clients' connections
};

// What the host does with one message (or refused bytes) from a client.
struct NetAnswer {
  NetMessage reply;    // to the sender, when its type is not 0
  bool close;          // after the reply the connection ends
  bool lobby_changed;  // every client gets LobbyMessage
  bool move;           // an allowed move: the host's game runs it with ApplyMove and
                       // sends ConfirmedMove to every client
  int lost_seat;       // a player of the running game left or was refused: -1 none
};

void OpenHost(NetHost& host, const NetLobby& lobby);
// A new connection takes peer slot `peer`, waiting for its Hello.
void AcceptPeer(NetHost& host, int peer);

NetAnswer AnswerClient(NetHost& host, const GameState& gs, int peer, NetDecodeResult decoded,
                       const NetMessage& m);

// A connection ended without a Bye (closed, failed or silent): its seat is
// free again before the start, or lost in the game (-1: it had none).
int PeerGone(NetHost& host, int peer);

// Starts the game: the taken seats play, each client is told its seat in
// `starts[peer]`. Returns the number of seats.
int StartHostGame(NetHost& host, NetMessage starts[SheetColumns - 1]);

// What every client gets for a move the host's game ran: an entry goes with
// the points it scored.
NetMessage ConfirmedMove(const NetMessage& move, const FlowStep& step);
