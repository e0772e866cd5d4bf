#pragma once
// The strategies at a moment of the running game: "Stark" ranks every choice
// by the expected final total (exact in one column, an estimate over several
// columns), "Einfach" follows a fixed rule that beginners can beat.

#include "GameState.h"
#include "Solver.h"
#include "ValueTable.h"

// The column as the strategy sees it between turns.
ColumnState ColumnStateOf(const GameState& gs, int col);

// The current dice as a throw.
int ThrowOf(const GameState& gs);

// Several columns are played at once: the ranking is an estimate.
bool AdviceIsEstimate(const GameState& gs);

// The turn's plan for the player to move; values are expected final totals
// (in several columns, the sum of the columns' totals).
void PlanTurn(const GameState& gs, const ValueTable& t, TurnPlan& plan);

// Every choice at this moment (RollCount 1..3), best first. Returns the count.
int RankMoment(const GameState& gs, const TurnPlan& plan, Choice* out);

// "Einfach": once the rolls are over, or once a combination of rows 9..12
// scores, the row with the most points (the first of equals); before that,
// keep every die of the face shown most often (the higher of equals) and roll.
Choice EasyChoice(const GameState& gs);

// Which dice to hold (bit n-1 for die n) to keep `keep`: held dice stay held
// where they can, the rest come out of the cup in order.
int DiceToHold(const GameState& gs, int keep);
