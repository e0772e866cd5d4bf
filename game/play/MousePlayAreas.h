// Where the mouse is in the game's terms: the hit areas of the window, the
// sheet row and column under the mouse, the die under it, and free places on
// the table. Portable: client pixels of the 800 x 600 window and GameState.
#pragma once

#include "GameState.h"
#include "Layout.h"

bool Contains(const Area& area, int x, int y);

// The sheet row under the mouse: 1..13, NoRow between and below the rows,
// or BeyondRows over the lower sums, where a move changes nothing.
enum { NoRow = 0, BeyondRows = -1 };
int SheetRowAt(int y);
// The column under the mouse in multi-column mode, else CurrentColumn.
int SheetColumnAt(const GameState& gs, int x);

// The die (1..5) under the mouse, 0 for none; the last one hit counts.
int CupDieAt(const GameState& gs, int x, int y);
int HeldDieAt(const GameState& gs, int x, int y);

// Die n at (x, y) would lie on another held die.
bool OverlapsHeldDie(const GameState& gs, int n, int x, int y);
// Die n dropped at (x, y) goes back into the cup.
bool DropsIntoCup(const GameState& gs, int n, int x, int y);
// Where a right click puts die n: its home place, or the first free place
// when another held die lies there.
Place RightClickPlace(const GameState& gs, int n);
