/*
 * Maps window coordinates to what lies under them on the sheet and the dice table, and picks where
 * a held die is put. SheetRowAt and SheetColumnAt turn a point into a sheet cell. CupDieAt and
 * HeldDieAt find the die under the cursor. OverlapsHeldDie, DropsIntoCup and RightClickPlace
 * decide drops and right-click moves from where the other held dice in GameState lie.
 */
#include "MousePlayAreas.h"

#include <cstdlib>

namespace {

constexpr int RowHeight = 22, ColumnWidth = 70, FirstColumnX = 91;
constexpr int UpperRowsTop = 83, LowerRowsTop = 281;

const Die& DieNo(const GameState& gs, int n) { return gs.dice[n - 1]; }

// The search runs left along y 500 from the middle of the table, then right,
// then along y 250.
Place FreePlaceFor(const GameState& gs, int n) {
  Place p = {580, 500};
  int step = -20;
  while (OverlapsHeldDie(gs, n, p.x, p.y)) {
    p.x += step;
    // Reaching x 400 turns the search round. From then on it moves right past the starting point,
    // up to x 770.
    if (p.x <= 400) step = 20;
    if (p.x >= 770) p = {400, 250};
  }
  return p;
}

}  // namespace

bool Contains(const Area& area, int x, int y) {
  return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
}

int SheetRowAt(int y) {
  // Rows are 22 high from their top. For example, y 127 gives (127 - 83) / 22 = 2, two rows below
  // Einer.
  if (y >= 82 && y <= 212) return Einer + (y - UpperRowsTop) / RowHeight;
  if (y >= 281 && y <= 434) return DreierPasch + (y - LowerRowsTop) / RowHeight;
  if (y >= 435 && y <= 496) return BeyondRows;
  return NoRow;
}

int SheetColumnAt(const GameState& gs, int x) {
  if (!gs.MultiColumn) return gs.CurrentColumn;
  int col = x < FirstColumnX ? 0 : (x - FirstColumnX) / ColumnWidth;
  // A point right of the last column falls into it. With x 400 and 4 columns, (400 - 91) / 70 = 4
  // is clamped to 3.
  return col < gs.ColumnCount - 1 ? col : gs.ColumnCount - 1;
}

int CupDieAt(const GameState& gs, int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DICE_COUNT; ++n) {
    Place p = DieCupPlace[n - 1];
    // When hit boxes overlap, the highest-numbered die wins, because later hits overwrite earlier
    // ones.
    if (DieNo(gs, n).in_cup && Contains({p.x + 480, p.y + 76, p.x + 518, p.y + 124}, x, y))
      hit = n;
  }
  return hit;
}

int HeldDieAt(const GameState& gs, int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DICE_COUNT; ++n) {
    const Die& d = DieNo(gs, n);
    // Held dice are hit within 19 across and 24 down of their centre, and the highest number wins.
    if (!d.in_cup && std::abs(x - d.x) <= 19 && std::abs(y - d.y) <= 24) hit = n;
  }
  return hit;
}

bool OverlapsHeldDie(const GameState& gs, int n, int x, int y) {
  for (int other = 1; other <= DICE_COUNT; ++other) {
    const Die& d = DieNo(gs, other);
    // The die itself is skipped, so its own old place never blocks it.
    if (other != n && !d.in_cup && std::abs(x - d.x) <= 35 && std::abs(y - d.y) <= 46)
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
