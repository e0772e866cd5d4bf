#pragma once
// Points of the current dice in each row, and entering them into the sheet.

#include "GameState.h"

// Points the five dice give in `row` (1..13) for CurrentColumn; 0 for any
// other row and before the first roll.
int32_t ScoreFor(const GameState& gs, int row);

// The dice show five of a kind that was entered before: 100 or 105.
bool IsRepeatFuenferPasch(const GameState& gs);

// Adds a repeat five of a kind into the FuenferPasch cell of CurrentColumn.
// Returns whether it did.
bool AwardRepeatFuenferPasch(GameState& gs);

// What entering `row` now would write: ScoreFor, or 0 after a repeat five of
// a kind.
int32_t EntryValue(const GameState& gs, int row);

// Writes the points (0 after a repeat five of a kind) into the empty cell
// (CurrentColumn, row) and counts the entry. Returns the value entered, or
// EMPTY_CELL when the row is invalid or the cell already filled.
int32_t EnterScore(GameState& gs, int row);
