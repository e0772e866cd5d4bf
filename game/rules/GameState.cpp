/*
 * Sets up the start-up GameState and holds the helpers the rules share: the column mode, whether a
 * game is complete, and clearing the sheet.
 */
#include "GameState.h"

#include <cstring>

#include "Dice.h"

void InitGameState(GameState& gs) {
  std::memset(&gs, 0, sizeof gs);
  ReturnAllDice(gs);
  ClearSheet(gs);
  std::strcpy(gs.PlayerName, "Nelo");
  gs.PlayerCount = 1;
  // PlayerCount is already 1 here, so MultiColumn follows from the column count alone.
  SetColumnCount(gs, 1);
  gs.phase = NoPhase;
  gs.preview_cleared = true;
}

void SetColumnCount(GameState& gs, int32_t count) {
  gs.ColumnCount = count;
  gs.MultiColumn = count > 1 && gs.PlayerCount == 1;
}

bool IsRow(int row) { return row >= Einer && row <= Chance; }

int32_t PlayedColumns(const GameState& gs) { return gs.MultiColumn ? gs.ColumnCount : 1; }

bool IsGameComplete(const GameState& gs) {
  // In multi-column mode each entry raises every played column's count, so with 3 columns the game
  // ends at 39 entries.
  return gs.FilledCount[gs.CurrentColumn] >= RowCount * PlayedColumns(gs);
}

void ClearColumn(GameState& gs, int32_t col) {
  for (int32_t& cell : gs.sheet.cells[col]) cell = EMPTY_CELL;
}

void ClearSheet(GameState& gs) {
  for (int32_t col = 0; col < SheetColumns; ++col) ClearColumn(gs, col);
}
