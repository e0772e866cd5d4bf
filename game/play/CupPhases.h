// The three cup phases of a roll (closing, shaking, opening) counted tick by
// tick on the animation timer. Portable: what a tick draws and whom it tells
// that a phase ended come in as hooks, so the counting runs without a window.
#pragma once

#include "Layout.h"

struct CupPhases {
  int cup_frame;  // 0 cup down over the dice .. 8 fully lifted
  bool closing, shaking, opening;
  int shake_frame;  // frame of the shaking strip
  int shake_dir;    // +1 or -1
  int reversals;    // direction changes in this roll
  int shake_ticks;  // ticks left in this roll
  bool in_tick;
};

// An ended hook may begin the next phase; a phase begun by an earlier one in
// the same tick makes its first step in that tick already.
struct PhaseHooks {
  void (*draw_cup)(int cup_frame);
  void (*draw_shaking)(int shake_frame);
  void (*draw_final)();  // mat and closed cup back in place after the shaking
  void (*opening_ended)();
  void (*closing_ended)();
  void (*shaking_ended)();
};

void BeginClosing(CupPhases& p);
// The length of the roll, 10..30 ticks, comes from the game's generator.
void BeginShaking(CupPhases& p);
void BeginOpening(CupPhases& p);

bool AnyCupPhase(const CupPhases& p);

// Breaks off the phase that runs and leaves the cup closed.
void StopCupPhases(CupPhases& p);

// One tick: opening, then closing, then shaking. Returns whether a phase is
// left, that is whether the timer must keep running. A tick inside another (a
// modal loop run from a hook) does nothing and leaves the timer to the outer.
bool CupTick(CupPhases& p, const PhaseHooks& hooks);
