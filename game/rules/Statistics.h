// The finished games of each player name, kept in a small file of the game's
// own beside the settings file.
//
// File "Quaderon.sta", all numbers little-endian:
//   offset 0   4 bytes  "QSTA"
//   offset 4   1 byte   version, 1
//   offset 5   1 byte   number of names n, 0..32
//   offset 6   n x 44   per name: the name (12 bytes, code page 1252, zero-
//                       terminated and zero-padded), then for single-column
//                       and for multi-column games: games (uint32), best
//                       total (int32), sum of the totals (uint32), last total
//                       (int32)
//   then       4 bytes  the sum of all bytes before it (uint32)
// A file of another size, magic, version or sum is damaged.
#pragma once

#include <cstddef>
#include <cstdint>

#include "GameState.h"
#include "Settings.h"

enum { StatsMaxNames = 32, StatsHeaderSize = 6, StatsEntrySize = 44, StatsCheckSize = 4 };
enum { StatsFileMaxSize = StatsHeaderSize + StatsMaxNames * StatsEntrySize + StatsCheckSize };

extern const char* const StatsFileName;

enum GameKind { SingleColumnGame, MultiColumnGame, GameKinds };

struct GameRecord {
  uint32_t games;
  int32_t best;
  uint32_t sum;  // the average is sum / games
  int32_t last;
};

struct NameStatistics {
  char name[NameMax + 1];
  GameRecord kinds[GameKinds];
};

struct Statistics {
  int32_t count;
  NameStatistics names[StatsMaxNames];
};

void ClearStatistics(Statistics& stats);

// Counts a finished game of `total` points for the name. When every place is
// taken, the name with the fewest games makes room.
void RecordGame(Statistics& stats, const char* name, GameKind kind, int32_t total);

// Counts the game that just ended: the multi-column total, or each player's
// column as a game of its own, under the name over each column.
void RecordFinishedGame(Statistics& stats, const GameState& gs,
                        const char* const names[SheetColumns]);

// The file's bytes; returns false for a damaged file (stats then cleared).
bool ParseStatistics(const uint8_t* data, size_t size, Statistics& stats);
// Returns the number of bytes written to out.
size_t FormatStatistics(const Statistics& stats, uint8_t out[StatsFileMaxSize]);

enum StatsFileStatus { StatsRead, StatsMissing, StatsDamaged };
// A missing or damaged file leaves the statistics empty.
StatsFileStatus ReadStatistics(Statistics& stats, const char* path = StatsFileName);
// Returns whether the whole file was written.
bool WriteStatistics(const Statistics& stats, const char* path = StatsFileName,
                     FilePreparer prepare = MakeWritable);
