#pragma once
// The messages of the network game and their bytes on the wire, as
// PROTOCOL.md beside this file describes them. Portable: no sockets here.

#include <cstddef>
#include <cstdint>

#include "GameState.h"

enum { NetVersion = 1 };
// The game's TCP port and the port of the announcements of open games.
enum { NetGamePort = 27615, NetAnnouncePort = 27616 };
// The bytes of a frame's body (type and fields), the length field not counted.
enum { NetMaxBody = 240, NetLengthBytes = 2, NetMaxFrame = NetLengthBytes + NetMaxBody };
enum { GameNameMax = 23, ByeTextMax = 63 };

enum NetType {
  MsgHello = 1,
  MsgWelcome,
  MsgLobby,
  MsgLeave,
  MsgStart,
  MsgRoll,
  MsgDice,
  MsgHold,
  MsgUnhold,
  MsgPreview,
  MsgEnter,
  MsgEntered,
  MsgTurn,
  MsgGameOver,
  MsgPlayerLost,
  MsgDecision,
  MsgBye,
  MsgKeepAlive,
  MsgRefused,
  MsgAnnounce,
  NetTypeEnd
};

// Who sits at a seat, as the host tells it.
enum NetSeatKind { SeatFree, SeatHost, SeatRemote, SeatEasy, SeatStrong, NetSeatKindCount };

// Why a connection ends (Bye) or a move is refused (Refused).
enum NetReason {
  NoReason = 0,
  ByeLeaving,
  ByeVersion,
  ByeMalformed,
  ByeUnexpected,
  ByeFull,
  ByeStarted,
  ByeSilent,
  ByeGameEnds,
  ByeOutOfStep,
  RefusedNotYourTurn,
  RefusedNotNow,
  RefusedImpossible,
  HostUnreachable,  // never sent: the machine's own reasons to show
  ConnectionLost,
  NetReasonEnd
};

// The host's decision on a lost player's seat.
enum NetDecisionKind { ComputerTakesSeat = 1, GameEnds };

struct NetSeat {
  uint8_t kind;  // NetSeatKind
  char name[NameMax + 1];
};

// One message; each type uses the fields that PROTOCOL.md names for it.
struct NetMessage {
  uint8_t type;     // NetType
  uint8_t version;  // Hello, Welcome, Announce
  uint8_t seat;     // Welcome, Start (the receiver's), Turn, PlayerLost, Decision
  uint8_t die;      // Hold, Unhold: 1..5
  int16_t x, y;     // Hold: the held die's centre
  uint8_t column;   // Preview, Enter, Entered, Turn
  uint8_t row;      // Preview (0: none), Enter, Entered
  int32_t value;    // Entered
  uint8_t roll;     // Dice: 1..3
  uint8_t dice[DiceCount];
  uint8_t thrown;                // Dice: bit n-1 set: die n came out of the cup
  uint8_t reason;                // Bye, Refused (NetReason); Decision (NetDecisionKind)
  uint8_t refused;               // Refused: the type of the refused message
  uint8_t seat_count;            // Lobby, Start: 1..4; Announce: seats free
  uint16_t port;                 // Announce: the game's TCP port
  NetSeat seats[SheetColumns];   // Lobby, Start
  int32_t totals[SheetColumns];  // GameOver
  char name[NameMax + 1];        // Hello: the joining player; Announce: the host
  char game[GameNameMax + 1];    // Lobby, Announce
  char text[ByeTextMax + 1];     // Bye
};

enum NetDecodeResult {
  Decoded,
  NeedMore,   // the frame is not all there yet
  BadLength,  // a length of 0 or above NetMaxBody
  UnknownType,
  BadField,   // a field out of range, a string too long or with control bytes
  WrongSize,  // the body ends inside a field or goes on after the last
};

// An empty message of `type`.
NetMessage MakeMessage(NetType type);

// Writes the frame of `m` (length and body) into `out`; returns its size.
size_t EncodeMessage(const NetMessage& m, uint8_t out[NetMaxFrame]);

// Reads one frame from the front of `data`. On Decoded, `used` is the
// frame's size. A Hello of another version decodes with only its version
// read, since the rest is that version's.
NetDecodeResult DecodeMessage(const uint8_t* data, size_t size, NetMessage& m, size_t& used);

// A Bye for `reason`, with its text.
NetMessage ByeMessage(NetReason reason);

// The German text of a reason, for the message shown to the player.
const char* NetReasonText(NetReason reason);

// A message the host may send, and one a client may send.
bool SentByHost(NetType type);
bool SentByClient(NetType type);
// A player's move: Roll, Hold, Unhold, Preview or Enter.
bool IsMove(NetType type);
