/*
 * Plays one-column games through the game's own flow functions, step by step as the computer
 * player does. RunPhases finishes each pending phase through its end handler. TakeStep performs
 * one ComputerStep. PlayOneColumnGame asks the policy for a Choice at each moment and takes steps
 * toward it until the moment ends. All three share one GameState, and only the policy call is
 * timed and counted.
 */
#include "Simulation.h"

#include <chrono>

#include "ComputerTurn.h"
#include "Dice.h"
#include "Flow.h"
#include "MousePlayAreas.h"
#include "Sums.h"

namespace {

// Phases end at once instead of after the window's animation. The loop stops only when a handler
// leaves gs.phase at NoPhase.
void RunPhases(GameState& gs) {
  while (gs.phase != NoPhase) {
    switch (gs.phase) {
      case ClosingPhase: ClosingEnded(gs); break;
      case ShakingPhase: ShakingEnded(gs); break;
      case OpeningPhase: OpeningEnded(gs); break;
      case NoPhase: break;
    }
  }
}

// Takes one step; returns whether the moment is over (a roll or an entry).
bool TakeStep(GameState& gs, const ComputerStep& step) {
  switch (step.action) {
    case HoldDie: {
      // A held die needs a place outside the cup, the same one a right-click would give.
      Place p = RightClickPlace(gs, step.die);
      TakeOutOfCup(gs, step.die, p.x, p.y);
      return false;
    }
    case ReturnDie: PutIntoCup(gs, step.die); return false;
    case PressRoll: PressRollButton(gs); return false;
    // Breaking to RunPhases lets the roll's phases finish before the next decision.
    case ReleaseRoll:
      ReleaseRollButton(gs);
      RequestRoll(gs);
      break;
    case PreviewRow: SelectPreview(gs, step.column, step.row); return false;
    case EnterRow: EnterSelectedRow(gs); break;
    // A waiting step ends the moment without running phases.
    case ComputerWaits: return true;
  }
  RunPhases(gs);
  return true;
}

}  // namespace

int PlayOneColumnGame(const Policy& policy, double* decision_seconds, int* decisions) {
  GameState gs;
  InitGameState(gs);
  // The first roll comes before the first decision, since a policy decides on rolled dice.
  RequestRoll(gs);
  RunPhases(gs);
  while (gs.InProgress) {
    // The clock is read around the policy call only, so the time of steps and phases is not
    // counted.
    auto begin = std::chrono::steady_clock::now();
    Choice choice = policy(gs);
    if (decision_seconds)
      *decision_seconds +=
          std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    if (decisions) ++*decisions;
    // StepToward is asked again after each step, from the updated state, until a step ends the
    // moment.
    while (!TakeStep(gs, StepToward(gs, choice))) {
    }
  }
  // Column 0 is the only column played.
  return ColumnTotal(gs, 0);
}
