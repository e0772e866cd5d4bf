/*
 * Steps the cup animation once per tick: opening lifts the cup frame by frame, closing lowers it,
 * and shaking swings a strip of frames for a random number of ticks. Each step draws through the
 * hooks and calls the matching ended hook when its phase runs out. CupTick runs the steps in a
 * fixed order, so a phase that a hook begins steps within the same tick when it comes later in
 * that order.
 */
#include "CupPhases.h"

#include "Random.h"

namespace {

constexpr int LastCupFrame = CupFrames - 1;
constexpr int LastShakeFrame = ShakeFrames - 1;
constexpr int ShortestShake = 10, ShakeLengths = 21;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void OpeningStep(CupPhases& p, const PhaseHooks& hooks) {
  hooks.draw_cup(p.cup_frame);
  if (++p.cup_frame < CupFrames) return;
  // The cup stays on its last, fully lifted frame, which closing later counts down from.
  p.cup_frame = LastCupFrame;
  p.opening = false;
  hooks.opening_ended();
}

void ClosingStep(CupPhases& p, const PhaseHooks& hooks) {
  // A cup already at frame 0 draws that frame and ends closing in the same tick.
  if (p.cup_frame > 0) --p.cup_frame;
  hooks.draw_cup(p.cup_frame);
  if (p.cup_frame > 0) return;
  p.closing = false;
  hooks.closing_ended();
}

// The cup swings between the low frames 0..2 and the high frames 5..8.
void ShakingStep(CupPhases& p, const PhaseHooks& hooks) {
  hooks.draw_shaking(p.shake_frame);
  // Each tick moves the strip 1 or 2 frames in the current direction, clamped to the strip's ends.
  p.shake_frame = Clamp(p.shake_frame + (1 + NextRandom() % 2) * p.shake_dir, 0, LastShakeFrame);
  // After an even number of reversals (moving up) the direction turns once the frame reaches a
  // random 5..7; after an odd number (moving down), once it falls to a random 0..2.
  bool reverse =
      p.reversals % 2 ? NextRandom() % 3 >= p.shake_frame : p.shake_frame >= NextRandom() % 3 + 5;
  if (reverse) {
    p.shake_dir = -p.shake_dir;
    ++p.reversals;
  }
  if (--p.shake_ticks > 0) return;
  p.shaking = false;
  hooks.draw_final();
  hooks.shaking_ended();
}

}  // namespace

void BeginClosing(CupPhases& p) { p.closing = true; }

void BeginShaking(CupPhases& p) {
  p.shake_frame = 0;
  p.shake_dir = 1;
  p.reversals = 0;
  p.shake_ticks = NextRandom() % ShakeLengths + ShortestShake;
  p.shaking = true;
}

void BeginOpening(CupPhases& p) { p.opening = true; }

bool AnyCupPhase(const CupPhases& p) { return p.closing || p.shaking || p.opening; }

void StopCupPhases(CupPhases& p) {
  p.closing = p.shaking = p.opening = false;
  // Frame 0 is the cup down over the dice, so the cup is left closed.
  p.cup_frame = 0;
}

bool CupTick(CupPhases& p, const PhaseHooks& hooks) {
  // A nested tick returns true, so the outer tick's own result decides whether the timer stops.
  if (p.in_tick) return true;
  p.in_tick = true;
  if (p.opening) OpeningStep(p, hooks);
  if (p.closing) ClosingStep(p, hooks);
  if (p.shaking) ShakingStep(p, hooks);
  p.in_tick = false;
  return AnyCupPhase(p);
}
