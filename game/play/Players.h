#pragma once
// Who sits at each of the four places: a person or the computer at one of
// its levels, and the name shown over the player's column. Kept in a small
// file of the game's own beside the settings file, whose format stays as it
// is; the first player's name as a person is the settings file's
// PlayerName.
//
// File "Quaderon.spl": "QSPL", version 1, then per player the kind (1 byte)
// and the name (12 bytes, code page 1252, zero-terminated and zero-padded),
// then the sum of all bytes before it (uint32, little-endian).

#include <cstddef>
#include <cstdint>

#include "GameState.h"
#include "Settings.h"

// What plays a seat. A kind added later (a player over the network) is one
// more value before PlayerKindCount.
enum PlayerKind { HumanPlayer, EasyComputer, StrongComputer, PlayerKindCount };

struct Seat {
  PlayerKind kind;
  char name[NameMax + 1];
};

struct Players {
  Seat seat[SheetColumns];
};

enum { PlayersFileSize = 5 + SheetColumns * (1 + NameMax + 1) + 4 };
extern const char* const PlayersFileName;

// "Mensch", "Computer (Einfach)", "Computer (Stark)".
const char* PlayerKindName(PlayerKind kind);
bool IsComputer(PlayerKind kind);

// Everyone a person, named "Spieler n" (the first one's name is PlayerName).
void DefaultPlayers(Players& p);

// The default name of seat i for its kind: computers are counted among the
// computer seats up to i ("Computer 1", ...), persons by their seat.
void DefaultName(const Players& p, int i, char out[NameMax + 1]);

// A name that a kind's default name would replace when the kind changes.
bool IsDefaultName(const char* name);

// The seat whose turn it is: each player's column, or the one player.
int CurrentSeat(const GameState& gs);

// The name of a seat; the first player as a person is PlayerName. Drawing it
// may shorten it in place.
char* SeatName(GameState& gs, Players& p, int seat);
// The name over a column: its player's, or the one player's.
char* ColumnName(GameState& gs, Players& p, int col);

// A computer is to move in the running game; persons may not play for it.
bool ComputerToMove(const GameState& gs, const Players& p);

bool ParsePlayers(const uint8_t* data, size_t size, Players& p);
void FormatPlayers(const Players& p, uint8_t out[PlayersFileSize]);
// A missing or damaged file leaves `p` as it is; returns whether it was read.
bool ReadPlayers(Players& p, const char* path = PlayersFileName);
bool WritePlayers(const Players& p, const char* path = PlayersFileName,
                  FilePreparer prepare = MakeWritable);
