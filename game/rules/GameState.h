#pragma once
// The one game of Quaderon: dice, score sheet, counters and the flow's flags.
// Owned by the main window; every rule function works on it.

#include <cstdint>

enum { DiceCount = 5, SheetColumns = 4, RowCount = 13, NameMax = 11 };
enum { EMPTY_CELL = -1 };

// Rows 1..13 of the score sheet, top to bottom.
enum Row {
  Einer = 1,
  Zweier,
  Dreier,
  Vierer,
  Fuenfer,
  Sechser,
  DreierPasch,
  ViererPasch,
  FullHouse,
  KleineStrasse,
  GrosseStrasse,
  FuenferPasch,
  Chance
};

struct Die {
  int32_t value;   // 1..6; 0 until the first roll after start-up
  int32_t in_cup;  // 1: thrown by the next roll; 0: held on the table
  int32_t x, y;    // table position (centre) of a held die, window pixels
};

// Cell 0 of each column is unused; rows 1..13 hold EMPTY_CELL, 0 (struck) or points.
struct ScoreSheet {
  int32_t cells[SheetColumns][RowCount + 1];
};

// The cup animation that runs; NoPhase while the game waits for the player.
enum Phase { NoPhase = 0, ClosingPhase, ShakingPhase, OpeningPhase };

struct GameState {
  Die dice[DiceCount];  // dice[0] is die 1
  ScoreSheet sheet;
  int32_t FilledCount[SheetColumns];
  int32_t CurrentColumn;
  int32_t ColumnCount;  // setting, 1..4; played only when PlayerCount is 1
  bool MultiColumn;     // several columns are played at once in this game
  int32_t PlayerCount;  // 1..4, one column each
  int32_t RollCount;    // 0..3
  bool InProgress;
  int32_t SelectedRow;           // 0..13, row of the last preview
  char PlayerName[NameMax + 1];  // code page 1252, zero-terminated

  // Turn flow
  Phase phase;
  bool preview_locked;   // an entry was made; no preview until the next opening ends
  bool preview_cleared;  // no cell shows a preview
  bool button_pressed;   // the roll button is held down
};

// Start-up defaults: empty sheet, dice in the cup, one player, one column, "Nelo".
void InitGameState(GameState& gs);

// Sets ColumnCount and MultiColumn together. Several players each play one
// column, so MultiColumn stays off while PlayerCount is above 1.
void SetColumnCount(GameState& gs, int32_t count);

// A row of the sheet, 1..13.
bool IsRow(int row);

// Columns filled in one game: ColumnCount in multi-column mode, else 1.
int32_t PlayedColumns(const GameState& gs);

// The game of CurrentColumn has all its entries.
bool IsGameComplete(const GameState& gs);

void ClearColumn(GameState& gs, int32_t col);
void ClearSheet(GameState& gs);
