// The game's flow on screen: shows what a step of the flow changed, runs the
// cup phase it asks for on the animation timer, and hands each phase's end
// back to the flow.
#pragma once

#include <windows.h>

#include "Flow.h"

// Shows what a step of the game's flow changed and starts its animation.
void ApplyFlowStep(const FlowStep& step);

bool CupPhaseRunning();

// One timer tick; other timer ids are ignored.
void OnAnimationTimer(UINT_PTR id);

// Resets the round and shows the empty sheet with the cup closed; a cup
// phase that runs is broken off.
void StartNewRound();
