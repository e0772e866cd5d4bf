#pragma once
// Whole one-column games played through the game's own flow and dice, with a
// policy choosing at every moment, as the computer player does in the window.

#include <functional>

#include "GameState.h"
#include "Solver.h"

using Policy = std::function<Choice(const GameState&)>;

// Plays one game from a fresh sheet; returns its total. Each decision's
// processor time is added to `decision_seconds` when given.
int PlayOneColumnGame(const Policy& policy, double* decision_seconds = nullptr,
                      int* decisions = nullptr);
