/*
 * Translates client pixels into game terms, using the Layout constants and the dice in GameState.
 * The die hit tests scan dice 1..5 and keep the last match, so where two hit boxes overlap the
 * higher-numbered die wins. RightClickPlace uses the home place when it is free; otherwise it
 * calls FreePlaceFor, which calls OverlapsHeldDie at each step of a sweep over the table.
 */
#include "MousePlayAreas.h"

#include <cstdlib>

namespace {

// Hit boxes of dice, around their centres or from their cup places.
constexpr int HeldHitX = 19, HeldHitY = 24;
constexpr int OverlapX = 35, OverlapY = 46;
// Offsets added to a die's DieCupPlace: die 1 at {60, 220} is hit over x 540..578 and y 296..344.
constexpr Area CupDieHit = {480, 76, 518, 124};

const Die& DieNo(const GameState& gs, int n) { return gs.dice[n - 1]; }

// The search runs left along y 500 from the middle of the table, then right,
// then along the top of the held dice's area.
Place FreePlaceFor(const GameState& gs, int n) {
  // Trace: x goes 580, 560 down to 400, where the step turns to +20, then 420 up to 760. At 780
  // the point is replaced by (400, 250), and the sweep goes right along y 250.
  Place p = {580, 500};
  int step = -20;
  while (OverlapsHeldDie(gs, n, p.x, p.y)) {
    p.x += step;
    if (p.x <= HeldDiceArea.left) step = 20;
    if (p.x >= HeldDiceArea.right) p = {HeldDiceArea.left, HeldDiceArea.top};
  }
  return p;
}

}  // namespace

bool Contains(const Area& area, int x, int y) {
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

int SheetRowAt(int y) {
  // Integer division from origin 83: y 82 gives offset 0, because -1/22 truncates to 0. y 105
  // gives 1, and y 212 gives 5.
  if (y >= UpperRowsFirstY && y <= UpperRowsLastY) return Einer + (y - UpperRowsOrigin) / RowHeight;
  if (y >= LowerRowsFirstY && y <= LowerRowsLastY)
    return DreierPasch + (y - LowerRowsFirstY) / RowHeight;
  if (y > LowerRowsLastY && y <= LowerSumsLastY) return BeyondRows;
  return NoRow;
}

int SheetColumnAt(const GameState& gs, int x) {
  if (!gs.MultiColumn) return gs.CurrentColumn;
  // Left of the first column counts as column 0, and right of the last column as the last one. For
  // example, x 300 gives (300-91)/70 = 2, which is clamped to 1 when ColumnCount is 2.
  int col = x < FirstColumnX ? 0 : (x - FirstColumnX) / ColumnWidth;
  return col < gs.ColumnCount - 1 ? col : gs.ColumnCount - 1;
}

int CupDieAt(const GameState& gs, int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DiceCount; ++n) {
    Place p = DieCupPlace[n - 1];
    if (DieNo(gs, n).in_cup && Contains({p.x + CupDieHit.left, p.y + CupDieHit.top,
                                         p.x + CupDieHit.right, p.y + CupDieHit.bottom},
                                        x, y))
      hit = n;
  }
  return hit;
}

int HeldDieAt(const GameState& gs, int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DiceCount; ++n) {
    const Die& d = DieNo(gs, n);
    if (!d.in_cup && std::abs(x - d.x) <= HeldHitX && std::abs(y - d.y) <= HeldHitY) hit = n;
  }
  return hit;
}

bool OverlapsHeldDie(const GameState& gs, int n, int x, int y) {
  for (int other = 1; other <= DiceCount; ++other) {
    const Die& d = DieNo(gs, other);
    // Die n is skipped, so it never blocks its own place.
    if (other != n && !d.in_cup && std::abs(x - d.x) <= OverlapX && std::abs(y - d.y) <= OverlapY)
      return true;
  }
  return false;
}

bool DropsIntoCup(const GameState& gs, int n, int x, int y) {
  return Contains(DropBackArea, x, y) || OverlapsHeldDie(gs, n, x, y);
}

Place RightClickPlace(const GameState& gs, int n) {
  Place home = DieHomePlace[n - 1];
  return OverlapsHeldDie(gs, n, home.x, home.y) ? FreePlaceFor(gs, n) : home;
}
