#include "Turns.h"

#include "Animation.h"
#include "Effects.h"
#include "Gdi.h"
#include "Moves.h"
#include "NetMoves.h"
#include "Records.h"
#include "Screen.h"
#include "SheetText.h"
#include "Sound.h"
#include "View.h"
#include "WindowIds.h"

namespace {

void StartShaking() {
  // The next game after a finished one starts here without a closing; its
  // snapshot is the one taken before the last closing, unless none is left.
  if (!HasTraySnapshot()) TakeTraySnapshot();
  PlayEffect(g_view.window.window, SoundRoll);
  BeginShaking(g_view.anim);
}

void StartPhase(Phase phase) {
  switch (phase) {
    case ClosingPhase:
      TakeTraySnapshot();
      BeginClosing(g_view.anim);
      break;
    case ShakingPhase: StartShaking(); break;
    case OpeningPhase: BeginOpening(g_view.anim); break;
    case NoPhase: return;
  }
  SetAnimationTimer();
}

// The window DC of the tick that runs.
HDC tick_dc;

void DrawCupTick(int frame) { DrawCupFramePicture(tick_dc, frame); }
void DrawShakingTick(int frame) { DrawShakingPicture(tick_dc, frame); }
void DrawFinalTick() { DrawFinalPicture(tick_dc); }

void OpeningDone() {
  DeleteTraySnapshot();
  ApplyFlowStep(OpeningEnded(g_view.game));
}

void ClosingDone() { ApplyFlowStep(ClosingEnded(g_view.game)); }

// A client's cup stays closed until the host's throw comes.
void ShakingDone() {
  if (!NetThrowAwaited()) {
    ApplyFlowStep(ShakingEnded(g_view.game));
    NetThrowMade();
  }
  StopSound();
}

const PhaseHooks WindowHooks = {DrawCupTick, DrawShakingTick, DrawFinalTick,
                                OpeningDone, ClosingDone,     ShakingDone};

}  // namespace

void ApplyFlowStep(const FlowStep& step) {
  const GameState& gs = g_view.game;
  {
    GameDC dc;
    if (step.sheet_cleared) RepaintAll(dc);
    if (step.new_game) DrawPlayerNames(dc);
    if (step.entry_row) {
      DrawCellValue(dc, step.entry_column, step.entry_row, step.entry_value);
      // All six sums: the upper ones may still show the state before a
      // preview was cleared.
      DrawColumnSums(dc, step.entry_column);
    }
    if (step.returned_dice) ReturnHeldDicePictures(dc, step.returned_dice);
    if (step.awarded) {
      int col = gs.CurrentColumn;
      RestoreIfEmpty(dc, col, step.unselected_row);
      DrawCellValue(dc, col, FuenferPasch, gs.sheet.cells[col][FuenferPasch]);
      DrawColumnSums(dc, col);
    }
    if (step.game_over) {
      DrawColumnSums(dc, gs.CurrentColumn);
      if (gs.MultiColumn) DrawTotalBox(dc);
    }
  }
  if (step.game_over) {
    CountFinishedGame();
    NetGameEnded();
  }
  StartPhase(step.start);
}

bool CupPhaseRunning() { return AnyCupPhase(g_view.anim); }

void OnAnimationTimer(UINT_PTR id) {
  if (id != AnimationTimerId || g_view.anim.in_tick) return;
  bool running;
  {
    GameDC dc;
    tick_dc = dc;
    running = CupTick(g_view.anim, WindowHooks);
  }
  if (!running) {
    KillAnimationTimer();
    NetCupSettled();
  }
}

void StartNewRound() {
  NewRound(g_view.game);
  if (CupPhaseRunning()) {
    StopCupPhases(g_view.anim);
    KillAnimationTimer();
    StopSound();
    DeleteTraySnapshot();
  }
  g_view.anim.cup_frame = 0;
  RepaintWindow();
}
