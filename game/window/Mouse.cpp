/*
 * Turns mouse messages into moves. Hovering over the sheet previews a row. A left click presses
 * the roll button, picks a die to drag or enters the selected row; a right click moves a die
 * between the cup and its home place. While a die is dragged, the window captures the mouse and
 * hides the cursor, clipping it to the drag area. Each mouse move then redraws the die from its
 * previous point to the current one. Drop or CancelDrag restores the saved clip and shows the
 * cursor again.
 */
#include "Mouse.h"

#include "Dice.h"
#include "Effects.h"
#include "Gdi.h"
#include "Layout.h"
#include "MousePlayAreas.h"
#include "Moves.h"
#include "MovingPictures.h"
#include "NetMoves.h"
#include "Players.h"
#include "Screen.h"
#include "Sound.h"
#include "Turns.h"
#include "View.h"

namespace {

// While a computer player's turn runs, or a turn played on another machine,
// the person's mouse only looks on.
bool PersonMayPlay() { return !ComputerToMove(g_play.game, g_play.players) && !RemoteToMove(); }

const Die& DieNo(int n) { return g_play.game.dice[n - 1]; }

void StoreMouse(LPARAM pos) {
  // The cast to short keeps points left of or above the client area negative.
  g_play.mouse.mouse_x = static_cast<short>(LOWORD(pos));
  g_play.mouse.mouse_y = static_cast<short>(HIWORD(pos));
}

void ClearPreviewHere() { MakePreview(g_play.game.CurrentColumn, 0, PersonMoves); }

void HoverSheet() {
  const MouseState& mouse = g_play.mouse;
  int row = SheetRowAt(mouse.mouse_y);
  // Beyond the rows, the preview stays as it is.
  if (row == BeyondRows) return;
  if (row != NoRow)
    MakePreview(SheetColumnAt(g_play.game, mouse.mouse_x), row, PersonMoves);
  else if (!g_play.game.preview_cleared)
    ClearPreviewHere();
}

void DrawDieHighlighted(HDC dc, int n) {
  DrawDieFace(dc, DieNo(n).value, DieNo(n).x - DieWidth / 2, DieNo(n).y - DieHeight / 2, true);
}

void StartDrag(int n) {
  MouseState& mouse = g_play.mouse;
  mouse.dragging = true;
  mouse.dragged = n;
  ShowTrayWithDice(n);
  HWND window = g_program.window.window;
  SetCapture(window);
  ShowCursor(FALSE);
  // Saves the clip in force before the drag, for ReleaseCursor to restore.
  GetClipCursor(&g_program.window.saved_clip);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT clip = {origin.x + DragClipArea.left, origin.y + DragClipArea.top,
               origin.x + DragClipArea.right, origin.y + DragClipArea.bottom};
  ClipCursor(&clip);
  const Die& d = DieNo(n);
  // The hidden cursor jumps to the die's centre, so the drag starts there.
  SetCursorPos(origin.x + d.x, origin.y + d.y);
  mouse.mouse_x = mouse.prev_x = d.x;
  mouse.mouse_y = mouse.prev_y = d.y;
  PlayEffect(window, SoundPickUp);
  GameDC dc;
  DrawDieHighlighted(dc, n);
}

void PickDie() {
  const GameState& gs = g_play.game;
  if (!DiceMovable(gs)) return;
  MouseState& mouse = g_play.mouse;
  int x = mouse.mouse_x, y = mouse.mouse_y;
  int n = 0;
  mouse.from_cup = Contains(CupArea, x, y);
  if (mouse.from_cup) {
    n = CupDieAt(gs, x, y);
    // A die from the cup is held at once without telling the others; Drop decides what they see.
    if (n) MakeHold(n, x, y, DragMovesUntold);
  } else {
    n = HeldDieAt(gs, x, y);
  }
  if (n) StartDrag(n);
}

// The cursor comes back, free as before the drag.
void ReleaseCursor() {
  g_play.mouse.dragging = false;
  ClipCursor(&g_program.window.saved_clip);
  ShowCursor(TRUE);
  // Not when the capture went to another window: that one keeps it.
  if (GetCapture() == g_program.window.window) ReleaseCapture();
}

// A die taken from the cup and put back is where it was for the others.
void Drop() {
  MouseState& mouse = g_play.mouse;
  int n = mouse.dragged, x = mouse.mouse_x, y = mouse.mouse_y;
  ReleaseCursor();
  {
    GameDC dc;
    if (DropsIntoCup(g_play.game, n, x, y)) {
      // A die that came from the cup and goes back is not sent, since the others never saw it
      // leave.
      MakeUnhold(n, mouse.from_cup ? DragMovesUntold : DragMoves);
      Place p = CupDieTopLeft(n);
      DrawDragStep(dc, n, mouse.prev_x, mouse.prev_y, p.x + DieWidth / 2, p.y + DieHeight / 2,
                   true);
    } else {
      MakeHold(n, x, y, DragMoves);
      DrawDragStep(dc, n, mouse.prev_x, mouse.prev_y, x, y, true);
    }
  }
  PlayEffect(g_program.window.window, SoundDrop);
  DeleteDragPicture();
  mouse.dragged = 0;
}

}  // namespace

void OnMouseMove(LPARAM pos) {
  StoreMouse(pos);
  MouseState& mouse = g_play.mouse;
  if (mouse.dragging) {
    GameDC dc;
    DrawDragStep(dc, mouse.dragged, mouse.prev_x, mouse.prev_y, mouse.mouse_x, mouse.mouse_y,
                 false);
    mouse.prev_x = mouse.mouse_x;
    mouse.prev_y = mouse.mouse_y;
  }
  if (!PersonMayPlay()) return;
  const GameState& gs = g_play.game;
  if (!Contains(SheetHoverArea, mouse.mouse_x, mouse.mouse_y)) {
    // Leaving the sheet clears a shown preview, but not while a die is dragged.
    if (!mouse.dragging && !gs.preview_cleared && PreviewAllowed(gs)) ClearPreviewHere();
  } else if (!mouse.in_move && PreviewAllowed(gs)) {
    // in_move keeps a nested mouse message from starting a second hover while one runs.
    mouse.in_move = true;
    HoverSheet();
    mouse.in_move = false;
  }
}

void OnLeftButtonDown(LPARAM pos) {
  if (CupPhaseRunning() || !PersonMayPlay()) return;
  StoreMouse(pos);
  int x = g_play.mouse.mouse_x, y = g_play.mouse.mouse_y;
  if (Contains(RollButtonArea, x, y)) PressRollButtonDown();
  // A click may press the button, pick a die and enter a row; each step checks its own area.
  PickDie();
  if (Contains(SheetClickArea, x, y) && CanEnterSelectedRow(g_play.game)) MakeEntry(PersonMoves);
}

void OnLeftButtonUp(LPARAM pos) {
  StoreMouse(pos);
  // A roll happens only when the button was held down and the release is still over it.
  if (ReleaseRollButtonUp() && Contains(RollButtonArea, g_play.mouse.mouse_x, g_play.mouse.mouse_y))
    MakeRoll(PersonMoves);
  if (g_play.mouse.dragging) Drop();
}

void OnRightButtonDown(LPARAM pos) {
  if (CupPhaseRunning() || g_play.mouse.dragging || !PersonMayPlay()) return;
  StoreMouse(pos);
  const GameState& gs = g_play.game;
  if (!DiceMovable(gs)) return;
  int x = g_play.mouse.mouse_x, y = g_play.mouse.mouse_y;
  if (Contains(CupArea, x, y)) {
    if (int n = CupDieAt(gs, x, y)) MakeHoldAtHome(n, PersonMoves);
  } else if (int n = HeldDieAt(gs, x, y)) {
    MakeUnhold(n, PersonMoves);
  }
}

void OnCaptureChanged(HWND new_owner) {
  // Losing the capture to another window ends the drag as a drop where the die lies now.
  if (g_play.mouse.dragging && new_owner != g_program.window.window) Drop();
}

// Unlike Drop, it makes no hold or unhold, draws nothing and plays no sound.
void CancelDrag() {
  if (!g_play.mouse.dragging) return;
  ReleaseCursor();
  DeleteDragPicture();
  g_play.mouse.dragged = 0;
}
