#pragma once
// A computer player's turn as a person plays it, one step at a time: dice
// out of the cup or back, the roll button down and up, a row previewed,
// then entered. The window takes one step per tick of its own timer, so the
// turn can be followed and the window stays free.

#include "Advice.h"
#include "GameState.h"
#include "Players.h"

enum ComputerAction {
  ComputerWaits,  // not its moment: the flow is not waiting for a choice
  HoldDie,        // die `die` out of the cup
  ReturnDie,      // die `die` back into the cup
  PressRoll,
  ReleaseRoll,    // then the roll request
  PreviewRow,     // (column, row)
  EnterRow,
};

struct ComputerStep {
  ComputerAction action;
  int die;  // 1..5
  int column, row;
};

// A turn: the sheet as it stands and the column to play.
struct TurnKey {
  ScoreSheet sheet;
  int column;
};

// What the computer decided, and for which moment of which turn.
struct ComputerMind {
  bool decided;
  TurnKey decided_turn;
  int decided_roll, decided_throw;
  Choice choice;
  bool planned;
  TurnKey planned_turn;
  TurnPlan plan;  // "Stark": the turn's plan, made once per turn
};

// The choice of `kind` at this moment; `table` is needed by "Stark" only,
// and without it "Stark" plays as "Einfach".
Choice DecideMoment(const GameState& gs, PlayerKind kind, const ValueTable* table,
                    ComputerMind& mind);

// The next step toward a choice.
ComputerStep StepToward(const GameState& gs, const Choice& choice);

// Decides when the moment is new, then steps toward the choice.
ComputerStep NextComputerStep(const GameState& gs, PlayerKind kind, const ValueTable* table,
                              ComputerMind& mind);
