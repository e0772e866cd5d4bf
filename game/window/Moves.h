// The one way a move comes into the game, whoever makes it: a person or a
// computer player here, or a player on another machine. The referee's rules
// change the game, the other machines hear of it, and the screen shows it.
// A move is a message of a move type (IsMove): Roll, Hold (die, x, y),
// Unhold (die), Preview (column, row; row 0 takes it away) or Enter (column,
// row); from the host also Entered and Turn.
#pragma once

#include "NetMessage.h"

enum Mover {
  PersonMoves,    // with the mouse or the keyboard here
  ComputerMoves,  // a computer player here
  DragMoves,      // a die put down by the mouse: the drag drew it
  // A die taken up by the mouse, or put back where it came from: the drag
  // draws it, and the other machines hear only where it lands.
  DragMovesUntold,
  ClientMoves,  // on the host: a client's move, checked by the referee
  HostMoves,    // on a client: a move the host confirmed, taken as the host made it
};

// Makes `move`; false when another machine's move does not fit this
// machine's game (nothing changed then).
bool MakeMove(const NetMessage& move, Mover who);

// Moves made here, spelled out.
void MakeRoll(Mover who);
void MakeHold(int die, int x, int y, Mover who);
// Out of the cup to the die's home place, or the first free place.
void MakeHoldAtHome(int die, Mover who);
void MakeUnhold(int die, Mover who);
void MakePreview(int col, int row, Mover who);  // row 0: the preview goes
void MakeEntry(Mover who);                      // the row previewed
