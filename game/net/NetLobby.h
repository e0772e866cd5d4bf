#pragma once
// The seats of an open network game before it starts: the host's, those
// waiting for players over the network, and the computer's. Players join
// and leave until the host starts; then the seats that are taken play.

#include "NetMessage.h"
#include "Players.h"

struct NetLobby {
  char game[GameNameMax + 1];
  int seat_count;
  NetSeat seats[SheetColumns];  // seat 0 is the host's; SeatFree waits for a player
};

// `kinds` for seats 1..count-1: SeatFree (a player over the network),
// SeatEasy or SeatStrong. Names are cut to their fields.
void OpenLobby(NetLobby& lobby, const char* game, const char* host_name, const NetSeatKind* kinds,
               int count);

// A player takes the first free seat; -1 when none is free.
int JoinLobby(NetLobby& lobby, const char* name);
void LeaveLobby(NetLobby& lobby, int seat);
int FreeSeats(const NetLobby& lobby);

// The game can start: at least two seats are taken.
bool CanStart(const NetLobby& lobby);

NetMessage LobbyMessage(const NetLobby& lobby);

// The game's seats at the start: the taken ones, in their order. `moved[i]`
// is the new number of lobby seat i (-1: dropped, as it was still free).
void StartSeats(const NetLobby& lobby, NetMessage& start, int moved[SheetColumns]);

// The players of a started game, as the window plays them: everyone over the
// network or at the host a person, the computer's seats the computer.
void StartedPlayers(const NetMessage& start, Players& players);
