/*
 * Turns a computer player's choice into one mouse-like step per call. NextComputerStep decides
 * again only when the turn, roll or throw differs from the last decision, and DecideMoment keeps
 * the strong player's turn plan until the turn changes. StepToward compares the choice with the
 * dice and the preview as they stand and returns the single next action, so each call moves the
 * turn on by one step. ComputerMind holds both caches between calls.
 */
#include "ComputerTurn.h"

#include <cstring>

#include "Flow.h"

namespace {

// In multi-column mode a preview moves CurrentColumn within the same turn.
TurnKey TurnOf(const GameState& gs) {
  TurnKey key;
  // Clearing the padding too matters, since SameTurn compares the raw bytes with memcmp.
  std::memset(&key, 0, sizeof key);
  key.sheet = gs.sheet;
  // With column 0 fixed in multi-column mode, a preview that moves CurrentColumn does not look
  // like a new turn.
  key.column = gs.MultiColumn ? 0 : gs.CurrentColumn;
  return key;
}

bool SameTurn(const TurnKey& a, const TurnKey& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

Choice DecideMoment(const GameState& gs, PlayerKind kind, const ValueTable* table,
                    ComputerMind& mind) {
  // Easy computers, and strong ones without a value table, take EasyChoice and leave the plan
  // alone.
  if (kind != StrongComputer || !table) return EasyChoice(gs);
  TurnKey turn = TurnOf(gs);
  if (!mind.planned || !SameTurn(turn, mind.planned_turn)) {
    PlanTurn(gs, *table, mind.plan);
    mind.planned = true;
    mind.planned_turn = turn;
  }
  Choice ranked[MaxChoices];
  RankMoment(gs, mind.plan, ranked);
  // The first of the ranked choices is the one played.
  return ranked[0];
}

ComputerStep StepToward(const GameState& gs, const Choice& choice) {
  ComputerStep step = {ComputerWaits, 0, 0, 0};
  if (CurrentFlowState(gs) != Choosing) return step;
  if (choice.enter) {
    // An entry takes two steps: preview the row, then enter it once the preview shows that row in
    // that column and has not been cleared.
    bool shown = gs.SelectedRow == choice.row && gs.CurrentColumn == choice.column &&
                 !gs.preview_cleared;
    step.action = shown ? EnterRow : PreviewRow;
    step.column = choice.column;
    step.row = choice.row;
    return step;
  }
  // Dice that go back first, so that the table has room for the others.
  int hold = DiceToHold(gs, choice.keep);
  // The outer loop's order puts every return before any hold, and a die moves only when its held
  // state differs from its bit in the mask; for example, with mask binary 00011 and die 3 held,
  // die 3 goes back first, then dice 1 and 2 come out.
  for (ComputerAction move : {ReturnDie, HoldDie})
    for (int i = 0; i < DiceCount; ++i) {
      bool held = !gs.dice[i].in_cup, wanted = (hold >> i) & 1;
      if (held != wanted && held == (move == ReturnDie)) {
        step.action = move;
        step.die = i + 1;
        return step;
      }
    }
  // With the dice as wanted, one step presses the roll button and the next releases it.
  step.action = gs.button_pressed ? ReleaseRoll : PressRoll;
  return step;
}

ComputerStep NextComputerStep(const GameState& gs, PlayerKind kind, const ValueTable* table,
                              ComputerMind& mind) {
  if (CurrentFlowState(gs) != Choosing) return {ComputerWaits, 0, 0, 0};
  TurnKey turn = TurnOf(gs);
  int roll = gs.RollCount, throw_index = ThrowOf(gs);
  if (!mind.decided || !SameTurn(turn, mind.decided_turn) || roll != mind.decided_roll ||
      throw_index != mind.decided_throw) {
    mind.choice = DecideMoment(gs, kind, table, mind);
    mind.decided = true;
    mind.decided_turn = turn;
    mind.decided_roll = roll;
    mind.decided_throw = throw_index;
  }
  return StepToward(gs, mind.choice);
}
