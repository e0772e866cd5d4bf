/*
 * Keeps the seat table of a game before it starts and turns it into messages. OpenLobby puts the
 * host in seat 0 and fills the others with computer or free seats. JoinLobby and LeaveLobby move
 * network players in and out of free seats. LobbyMessage copies the table for the clients.
 * StartSeats packs the taken seats into a Start, and StartedPlayers turns that Start into the
 * window's players.
 */
#include "NetLobby.h"

#include <cstring>

namespace {

// strncpy may leave no terminator, so the last byte of the field is always set; longer names are
// cut.
void CopyName(char* to, const char* from, size_t field) {
  std::strncpy(to, from, field - 1);
  to[field - 1] = '\0';
}

}  // namespace

void OpenLobby(NetLobby& lobby, const char* game, const char* host_name, const NetSeatKind* kinds,
               int count) {
  // Zeroing clears the game name, every seat name, and the seats beyond seat_count.
  std::memset(&lobby, 0, sizeof lobby);
  CopyName(lobby.game, game, sizeof lobby.game);
  // count is clamped to 1..SheetColumns; a count of 0 gives a lobby with the host alone.
  lobby.seat_count = count < 1 ? 1 : count > SheetColumns ? SheetColumns : count;
  lobby.seats[0].kind = SeatHost;
  CopyName(lobby.seats[0].name, host_name, sizeof lobby.seats[0].name);
  Players names;
  DefaultPlayers(names);
  for (int i = 1; i < lobby.seat_count; ++i) {
    NetSeatKind kind = kinds[i - 1];
    // Any kind other than the two computer kinds, SeatHost and SeatRemote included, makes a free
    // seat.
    lobby.seats[i].kind = kind == SeatEasy || kind == SeatStrong ? kind : SeatFree;
    if (lobby.seats[i].kind == SeatFree) continue;
    // The strength is set in names so that DefaultName can give the computer seat its default
    // name.
    names.seat[i].kind = kind == SeatEasy ? EasyComputer : StrongComputer;
    DefaultName(names, i, lobby.seats[i].name);
  }
}

int JoinLobby(NetLobby& lobby, const char* name) {
  // The search starts at 1 because seat 0 always belongs to the host.
  for (int i = 1; i < lobby.seat_count; ++i) {
    if (lobby.seats[i].kind != SeatFree) continue;
    lobby.seats[i].kind = SeatRemote;
    CopyName(lobby.seats[i].name, name, sizeof lobby.seats[i].name);
    return i;
  }
  return -1;
}

void LeaveLobby(NetLobby& lobby, int seat) {
  // Only a network player's seat is freed. Host and computer seats, and numbers out of range, are
  // ignored.
  if (seat < 1 || seat >= lobby.seat_count || lobby.seats[seat].kind != SeatRemote) return;
  lobby.seats[seat].kind = SeatFree;
  lobby.seats[seat].name[0] = '\0';
}

int FreeSeats(const NetLobby& lobby) {
  int n = 0;
  for (int i = 0; i < lobby.seat_count; ++i) n += lobby.seats[i].kind == SeatFree;
  return n;
}

// Every seat that is not free counts, the host's included, so the host and one computer are
// enough.
bool CanStart(const NetLobby& lobby) { return lobby.seat_count - FreeSeats(lobby) >= 2; }

NetMessage LobbyMessage(const NetLobby& lobby) {
  NetMessage m = MakeMessage(MsgLobby);
  std::memcpy(m.game, lobby.game, sizeof m.game);
  m.seat_count = uint8_t(lobby.seat_count);
  std::memcpy(m.seats, lobby.seats, sizeof m.seats);
  return m;
}

void StartSeats(const NetLobby& lobby, NetMessage& start, int moved[SheetColumns]) {
  start = MakeMessage(MsgStart);
  for (int i = 0; i < SheetColumns; ++i) {
    moved[i] = -1;
    // Free seats are dropped and the gaps close. Lobby seats host, free, remote become game seats
    // 0 and 1, with moved = {0, -1, 1, ...}.
    if (i >= lobby.seat_count || lobby.seats[i].kind == SeatFree) continue;
    moved[i] = start.seat_count;
    start.seats[start.seat_count++] = lobby.seats[i];
  }
}

void StartedPlayers(const NetMessage& start, Players& players) {
  DefaultPlayers(players);
  for (int i = 0; i < start.seat_count && i < SheetColumns; ++i) {
    uint8_t kind = start.seats[i].kind;
    // SeatHost and SeatRemote both become HumanPlayer.
    players.seat[i].kind = kind == SeatEasy     ? EasyComputer
                           : kind == SeatStrong ? StrongComputer
                                                : HumanPlayer;
    std::memcpy(players.seat[i].name, start.seats[i].name, sizeof players.seat[i].name);
  }
}
