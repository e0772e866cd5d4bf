/*
 * Links the game's flow to the screen. ApplyFlowStep draws what a FlowStep changed, counts a
 * finished game and starts the cup phase the step names on the animation timer. Each tick runs
 * CupTick with WindowHooks; its draw hooks paint a frame, and its end hooks return the phase's end
 * to the flow. The flow's next FlowStep comes back through ApplyFlowStep, which chains the phases.
 * The tray snapshot is taken before closing or shaking and deleted after opening or when a round
 * is broken off.
 */
#include "Turns.h"

#include "Animation.h"
#include "Effects.h"
#include "Gdi.h"
#include "MovingPictures.h"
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
  PlayEffect(g_program.window.window, SoundRoll);
  BeginShaking(g_play.anim);
}

void StartPhase(Phase phase) {
  switch (phase) {
    case ClosingPhase:
      // The snapshot shows the tray before the cup closes over the dice.
      TakeTraySnapshot();
      BeginClosing(g_play.anim);
      break;
    case ShakingPhase: StartShaking(); break;
    case OpeningPhase: BeginOpening(g_play.anim); break;
    // NoPhase starts no timer.
    case NoPhase: return;
  }
  SetAnimationTimer();
}

void DrawCupTick(int frame) {
  GameDC dc;
  DrawCupFramePicture(dc, frame);
}

void DrawShakingTick(int frame) {
  GameDC dc;
  DrawShakingPicture(dc, frame);
}

void DrawFinalTick() {
  GameDC dc;
  DrawFinalPicture(dc);
}

void OpeningDone() {
  DeleteTraySnapshot();
  ApplyFlowStep(OpeningEnded(g_play.game));
}

void ClosingDone() { ApplyFlowStep(ClosingEnded(g_play.game)); }

// A client's cup stays closed until the host's throw comes.
void ShakingDone() {
  // A client waiting for the host's throw does not tell the flow yet; the shaking sound stops
  // either way.
  if (!NetThrowAwaited()) {
    ApplyFlowStep(ShakingEnded(g_play.game));
    NetThrowMade();
  }
  StopSound(g_program.sound);
}

const PhaseHooks WindowHooks = {DrawCupTick, DrawShakingTick, DrawFinalTick,
                                OpeningDone, ClosingDone,     ShakingDone};

}  // namespace

void ApplyFlowStep(const FlowStep& step) {
  const GameState& gs = g_play.game;
  {
    // The DC is released when this block ends, before the statistics are saved and a warning may
    // show.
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
    // The awarded FuenferPasch value is drawn, and the row whose preview was dropped goes back to
    // blank.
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

bool CupPhaseRunning() { return AnyCupPhase(g_play.anim); }

void OnAnimationTimer(UINT_PTR id) {
  // A tick arriving while one still runs is dropped.
  if (id != AnimationTimerId || g_play.anim.in_tick) return;
  // False means no cup phase is left: the timer stops and the network game is told the cup has
  // settled.
  if (!CupTick(g_play.anim, WindowHooks)) {
    KillAnimationTimer();
    NetCupSettled();
  }
}

void StartNewRound() {
  NewRound(g_play.game);
  // A running phase is broken off with its timer, sound and snapshot.
  if (CupPhaseRunning()) {
    StopCupPhases(g_play.anim);
    KillAnimationTimer();
    StopSound(g_program.sound);
    DeleteTraySnapshot();
  }
  // Frame 0 makes RepaintAll draw the cup closed with no dice in it.
  g_play.anim.cup_frame = 0;
  RepaintWindow();
}
