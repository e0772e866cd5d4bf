#include "ComputerPlayer.h"

#include "Flow.h"
#include "Mouse.h"
#include "Moves.h"
#include "NetMoves.h"
#include "Turns.h"
#include "View.h"
#include "WindowIds.h"

UINT g_computer_interval = 500;

namespace {

constexpr int TableResource = 500;

// The table lies in the program's resources and is read in place.
void LoadStrategyTable() {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(TableResource), RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (data)
    ParseValueTable(static_cast<const uint8_t*>(data), SizeofResource(module, found), g_view.table);
}

void TakeStep(const ComputerStep& step) {
  GameState& gs = g_view.game;
  switch (step.action) {
    case HoldDie: MoveDieOut(step.die); break;
    case ReturnDie: MoveDieIn(step.die); break;
    case PressRoll: PressRollButtonDown(); break;
    case ReleaseRoll:
      if (ReleaseRollButtonUp()) RollAsked();
      break;
    case PreviewRow: PreviewCell(step.column, step.row); break;
    case EnterRow: {
      FlowStep entry = EnterSelectedRow(gs);
      NetEntryMade(entry);
      ApplyFlowStep(entry);
      break;
    }
    case ComputerWaits: break;
  }
}

}  // namespace

void StartComputerPlayers() {
  LoadStrategyTable();
  SetTimer(g_view.window.window, ComputerTimerId, g_computer_interval, nullptr);
}

void StopComputerPlayers() { KillTimer(g_view.window.window, ComputerTimerId); }

void OnComputerTimer() {
  const GameState& gs = g_view.game;
  // A step that waits in a message box lets the next tick through: it waits.
  if (g_view.computer_step || g_view.mouse.dragging || !ComputerToMove(gs, g_view.players)) return;
  PlayerKind kind = g_view.players.seat[CurrentSeat(gs)].kind;
  const ValueTable* table = g_view.table.count ? &g_view.table : nullptr;
  g_view.computer_step = true;
  TakeStep(NextComputerStep(gs, kind, table, g_view.mind));
  g_view.computer_step = false;
}
