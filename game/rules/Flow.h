#pragma once
// The course of turns and games as a state machine over GameState.
//
// The window side runs the cup animations. Every event below returns a
// FlowStep: when `start` is not NoPhase the window starts that animation
// (gs.phase already names it) and, when the animation is over, reports it
// with ClosingEnded, ShakingEnded or OpeningEnded, which return the next
// step. The flow counts the rolls and ShakingEnded rolls the dice; the
// window only animates, draws and plays sounds.

#include "GameState.h"

enum FlowState { Idle, Animating, Choosing, GameOver };

FlowState CurrentFlowState(const GameState& gs);

// What the window must show after an event.
struct FlowStep {
  Phase start;             // animation to start now
  bool new_game;           // NextGame ran: the name goes over the new column
  bool sheet_cleared;      // more than the new column was cleared: repaint the sheet
  bool game_over;          // the game ended: redraw the sums of CurrentColumn and,
                           // in multi-column mode, show GameTotal
  bool awarded;            // a repeat five of a kind went into FuenferPasch of
                           // CurrentColumn, now the selected preview cell
  int32_t unselected_row;  // the row selected before the award, whose
                           // preview goes (0: none)
  int32_t entry_column;    // the cell just entered (entry_row 0: none)
  int32_t entry_row;
  int32_t entry_value;
  int32_t returned_dice;  // bit n-1 set: held die n went back into the cup
};

// Roll button (mouse or Enter) goes down. Refused during a cup phase, after
// the third roll and while it is down already. Returns whether it went down.
bool PressRollButton(GameState& gs);

// Roll button comes up. Returns whether it was down; the window then calls
// RequestRoll if the release counts (the mouse is still over the button).
bool ReleaseRollButton(GameState& gs);

// Starts the next roll: closing phase in a running or new game, or the next
// game at once with its shaking phase after a finished one.
FlowStep RequestRoll(GameState& gs);

FlowStep ClosingEnded(GameState& gs);
FlowStep ShakingEnded(GameState& gs);
FlowStep OpeningEnded(GameState& gs);

// Hover previews: allowed while a game runs and no entry waits for the next roll.
bool PreviewAllowed(const GameState& gs);

// What the cell (col, row) shows in a preview: its stored value when filled,
// else the points of the dice (0 after a repeat five of a kind).
int32_t PreviewValue(const GameState& gs, int col, int row);

// A preview of (col, row) is shown: selects the row and, in multi-column
// mode, the column (a column outside the played ones is ignored).
void SelectPreview(GameState& gs, int col, int row);

// The preview was taken away; SelectedRow stays.
void ClearPreview(GameState& gs);

// Dice may be moved in and out of the cup (the player is choosing).
bool DiceMovable(const GameState& gs);

// A click on the sheet would enter: the player is choosing and the selected
// row of CurrentColumn is empty.
bool CanEnterSelectedRow(const GameState& gs);

// A click on the sheet: enters the selected row of CurrentColumn when it is
// empty and the player is choosing, then closes the cup for the next turn.
FlowStep EnterSelectedRow(GameState& gs);

// The turn passes to the next player's column.
void NextPlayer(GameState& gs);

// Clears the columns of the next game and starts it (no roll yet).
// Returns whether more than the new column was cleared.
bool NextGame(GameState& gs);

// Menu "Neue Runde": empty sheet, no game running, the cup closed. A cup
// phase that runs is broken off: nothing follows it.
void NewRound(GameState& gs);

// The multi-column game is over: its total belongs in the total box.
bool ShowsGameTotal(const GameState& gs);

// Columns dialog closed with `count` (1..4). Returns whether the round was
// reset: the count differs from before and is played at once. With several
// players the count is kept for later and the game goes on.
bool ChangeColumnCount(GameState& gs, int32_t count);

// Settings dialog closed with `count` players (1..4). Returns whether the
// round was reset: other players take other columns.
bool ChangePlayerCount(GameState& gs, int32_t count);
