#pragma once
// The host's side of the conversation: what it answers each client's
// message with, before the start and during the game. The window moves the
// bytes and runs the game; the rules of the conversation are here.

#include "Flow.h"
#include "NetLobby.h"

// The moves a player over the network may make in one turn, previews
// aside: enough for any person, few enough that a turn's moves fit every
// other client's queue.
enum { TurnMovesMax = 100 };
// A player over the network on turn who makes no move for this long may be
// given to the computer by the host.
enum { TurnIdleMs = 120000 };

struct NetPeer {
  bool connected;  // a connection holds the slot
  bool greeted;    // its Hello was taken
  int seat;        // its seat, in the lobby and then in the game; -1: none
  uint32_t since;  // when the connection came
};

struct NetHost {
  NetLobby lobby;
  bool started;
  NetPeer peers[SheetColumns - 1];  // the clients' connections
  int turn;                         // the entries made before the turn the moves count in
  int turn_moves;                   // the moves taken from clients in that turn
  int moves_taken;                  // all of them, for the idle clock
  // The idle clock: what it last saw of the game, and since when; how long
  // a player may be idle (TurnIdleMs, shorter in a test build).
  int watched_turn, watched_moves;
  uint32_t watched_since;
  uint32_t idle_ms;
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
// A new connection at `now` takes a free slot, or else the slot held longest
// by a connection still without its Hello: that connection is to be closed.
// -1 when every slot holds a player: the newcomer is refused.
int AcceptConnection(NetHost& host, uint32_t now);

NetAnswer AnswerClient(NetHost& host, const GameState& gs, int peer, NetDecodeResult decoded,
                       const NetMessage& m);

// A connection ended without a Bye (closed, failed or silent): its seat is
// free again before the start, or lost in the game (-1: it had none).
int PeerGone(NetHost& host, int peer);

// The seat of a player over the network who is on turn and has made no move
// (previews and KeepAlives aside) for idle_ms, on the window's clock;
// asked on every tick. Then the clock starts again, so the question comes
// again after as long. -1: none.
int IdleSeat(NetHost& host, const GameState& gs, uint32_t now);
// The player at `seat`, found idle when the host had taken `moves` moves, is
// still seated over the network and on turn, and has made no move since.
bool StillIdle(const NetHost& host, const GameState& gs, int seat, int moves);

// Starts the game: the taken seats play, each client is told its seat in
// `starts[peer]`. Returns the number of seats.
int StartHostGame(NetHost& host, NetMessage starts[SheetColumns - 1]);

// What every client gets for a move the host's game ran: an entry goes with
// the points it scored.
NetMessage ConfirmedMove(const NetMessage& move, const FlowStep& step);
