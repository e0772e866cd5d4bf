/*
 * Runs computer seats on a timer of their own. Each tick asks NextComputerStep for one step of the
 * current turn and performs it through the same move functions and roll button used for a person's
 * turn. The strategy table is read in place from RCDATA resource 500 at start.
 */
#include "ComputerPlayer.h"

#include "Flow.h"
#include "Moves.h"
#include "MovingPictures.h"
#include "View.h"
#include "WindowIds.h"

namespace {

constexpr int TableResource = 500;

// The table lies in the program's resources and is read in place.
void LoadStrategyTable() {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(TableResource), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  // A missing resource leaves g_program.table as it was; bytes that fail to parse leave it empty.
  if (data)
    ParseValueTable(static_cast<const uint8_t*>(data), SizeofResource(module, found),
                    g_program.table);
}

void TakeStep(const ComputerStep& step) {
  switch (step.action) {
    case HoldDie: MakeHoldAtHome(step.die, ComputerMoves); break;
    case ReturnDie: MakeUnhold(step.die, ComputerMoves); break;
    case PressRoll: PressRollButtonDown(); break;
    case ReleaseRoll:
      // The roll happens only if the button release reports one.
      if (ReleaseRollButtonUp()) MakeRoll(ComputerMoves);
      break;
    case PreviewRow: MakePreview(step.column, step.row, ComputerMoves); break;
    case EnterRow: MakeEntry(ComputerMoves); break;
    case ComputerWaits: break;
  }
}

}  // namespace

void StartComputerPlayers() {
  LoadStrategyTable();
  SetTimer(g_program.window.window, ComputerTimerId, g_program.options.computer_ms, nullptr);
}

void StopComputerPlayers() { KillTimer(g_program.window.window, ComputerTimerId); }

void OnComputerTimer() {
  const GameState& gs = g_play.game;
  // A step that waits in a message box lets the next tick through: it waits.
  if (g_play.computer_step || g_play.mouse.dragging || !ComputerToMove(gs, g_play.players)) return;
  PlayerKind kind = g_play.players.seat[CurrentSeat(gs)].kind;
  // An empty table is passed as null, so the step is chosen without one.
  const ValueTable* table = g_program.table.count ? &g_program.table : nullptr;
  // Set around the step, so a tick that arrives while it runs returns at once.
  g_play.computer_step = true;
  TakeStep(NextComputerStep(gs, kind, table, g_play.mind));
  g_play.computer_step = false;
}
