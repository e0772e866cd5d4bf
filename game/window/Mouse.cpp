#include "Mouse.h"

#include "Dice.h"
#include "Effects.h"
#include "Gdi.h"
#include "Layout.h"
#include "MousePlayAreas.h"
#include "Moves.h"
#include "NetMoves.h"
#include "Players.h"
#include "Screen.h"
#include "SheetText.h"
#include "Sound.h"
#include "Turns.h"
#include "View.h"

namespace {

MouseState& g_mouse = g_view.mouse;
GameState& g_game = g_view.game;

// While a computer player's turn runs, or a turn played on another machine,
// the person's mouse only looks on.
bool PersonMayPlay() { return !ComputerToMove(g_game, g_view.players) && !RemoteToMove(); }

const Die& DieNo(int n) { return g_game.dice[n - 1]; }

void StoreMouse(LPARAM pos) {
  g_mouse.mouse_x = static_cast<short>(LOWORD(pos));
  g_mouse.mouse_y = static_cast<short>(HIWORD(pos));
}

void ClearPreviewOnScreen(HDC dc) {
  RestoreIfEmpty(dc, g_game.CurrentColumn, g_game.SelectedRow);
  DrawColumnSums(dc, g_game.CurrentColumn);
  ClearPreview(g_game);
  NetPreviewShown(g_game.CurrentColumn, 0);
}

void ShowPreview(HDC dc, int col, int row) {
  if (!IsRow(row)) return;
  bool filled = g_game.sheet.cells[col][row] != EMPTY_CELL;
  int value = PreviewValue(g_game, col, row);
  bool selected = col == g_game.CurrentColumn && row == g_game.SelectedRow;
  if (selected && !g_game.preview_cleared) return;
  if (selected) {
    RestoreIfEmpty(dc, col, row);
  } else if (g_game.SelectedRow != 0) {
    RestoreIfEmpty(dc, g_game.CurrentColumn, g_game.SelectedRow);
    DrawColumnSums(dc, g_game.CurrentColumn);
  }
  DrawCellValue(dc, col, row, value);
  SelectPreview(g_game, col, row);
  NetPreviewShown(col, row);
  ColumnSums sums = PreviewSums(g_game, col, row, filled ? 0 : value);
  if (row <= Sechser) DrawUpperSums(dc, col, sums);
  DrawLowerSums(dc, col, sums);
}

void HoverSheet(HDC dc) {
  int row = SheetRowAt(g_mouse.mouse_y);
  if (row == BeyondRows) return;
  if (row != NoRow || g_game.preview_cleared)
    ShowPreview(dc, SheetColumnAt(g_game, g_mouse.mouse_x), row);
  else
    ClearPreviewOnScreen(dc);
}

void DrawDieHighlighted(HDC dc, int n) {
  DrawDieFace(dc, DieNo(n).value, DieNo(n).x - DieWidth / 2, DieNo(n).y - DieHeight / 2, true);
}

void ShowTrayWithDice(int except_die) {
  BuildDragPicture(except_die);
  GameDC dc;
  DrawPicture(dc, g_view.anim.drag_picture, g_view.window.panel_x, TrayTop);
}

void StartDrag(int n) {
  g_mouse.dragging = true;
  g_mouse.dragged = n;
  ShowTrayWithDice(n);
  HWND window = g_view.window.window;
  SetCapture(window);
  ShowCursor(FALSE);
  GetClipCursor(&g_view.window.saved_clip);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT clip = {origin.x + DragClipArea.left, origin.y + DragClipArea.top,
               origin.x + DragClipArea.right, origin.y + DragClipArea.bottom};
  ClipCursor(&clip);
  const Die& d = DieNo(n);
  SetCursorPos(origin.x + d.x, origin.y + d.y);
  g_mouse.mouse_x = g_mouse.prev_x = d.x;
  g_mouse.mouse_y = g_mouse.prev_y = d.y;
  PlayEffect(window, SoundPickUp);
  GameDC dc;
  DrawDieHighlighted(dc, n);
}

void PickDie() {
  if (!DiceMovable(g_game)) return;
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  int n = 0;
  g_mouse.from_cup = Contains(CupArea, x, y);
  if (g_mouse.from_cup) {
    n = CupDieAt(g_game, x, y);
    if (n) TakeOutOfCup(g_game, n, x, y);
  } else {
    n = HeldDieAt(g_game, x, y);
  }
  if (n) StartDrag(n);
}

// The cursor comes back, free as before the drag.
void ReleaseCursor() {
  g_mouse.dragging = false;
  ClipCursor(&g_view.window.saved_clip);
  ShowCursor(TRUE);
  // Not when the capture went to another window: that one keeps it.
  if (GetCapture() == g_view.window.window) ReleaseCapture();
}

void Drop() {
  int n = g_mouse.dragged, x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  ReleaseCursor();
  {
    GameDC dc;
    if (DropsIntoCup(g_game, n, x, y)) {
      PutIntoCup(g_game, n);
      if (!g_mouse.from_cup) NetDieReturned(n);
      Place p = CupDieTopLeft(n);
      DrawDragStep(dc, n, g_mouse.prev_x, g_mouse.prev_y, p.x + DieWidth / 2, p.y + DieHeight / 2,
                   true);
    } else {
      TakeOutOfCup(g_game, n, x, y);
      NetDieHeld(n, x, y);
      DrawDragStep(dc, n, g_mouse.prev_x, g_mouse.prev_y, x, y, true);
    }
  }
  PlayEffect(g_view.window.window, SoundDrop);
  DeleteDragPicture();
  g_mouse.dragged = 0;
}

// The tray drawn anew with die n at its new place, and the pick-up sound.
void ShowMovedDie(int n) {
  g_mouse.dragged = n;
  ShowTrayWithDice(0);
  DeleteDragPicture();
  PlayEffect(g_view.window.window, SoundPickUp);
}

}  // namespace

void OnMouseMove(LPARAM pos) {
  StoreMouse(pos);
  GameDC dc;
  if (g_mouse.dragging) {
    DrawDragStep(dc, g_mouse.dragged, g_mouse.prev_x, g_mouse.prev_y, g_mouse.mouse_x,
                 g_mouse.mouse_y, false);
    g_mouse.prev_x = g_mouse.mouse_x;
    g_mouse.prev_y = g_mouse.mouse_y;
  }
  if (!PersonMayPlay()) return;
  if (!Contains(SheetHoverArea, g_mouse.mouse_x, g_mouse.mouse_y)) {
    if (!g_mouse.dragging && !g_game.preview_cleared && PreviewAllowed(g_game))
      ClearPreviewOnScreen(dc);
  } else if (!g_mouse.in_move && PreviewAllowed(g_game)) {
    g_mouse.in_move = true;
    HoverSheet(dc);
    g_mouse.in_move = false;
  }
}

void OnLeftButtonDown(LPARAM pos) {
  if (CupPhaseRunning() || !PersonMayPlay()) return;
  StoreMouse(pos);
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  if (Contains(RollButtonArea, x, y)) PressRollButtonDown();
  PickDie();
  if (Contains(SheetClickArea, x, y) && CanEnterSelectedRow(g_game)) {
    FlowStep step = EnterSelectedRow(g_game);
    NetEntryMade(step);
    ApplyFlowStep(step);
  }
}

void OnLeftButtonUp(LPARAM pos) {
  StoreMouse(pos);
  if (ReleaseRollButtonUp() && Contains(RollButtonArea, g_mouse.mouse_x, g_mouse.mouse_y))
    RollAsked();
  if (g_mouse.dragging) Drop();
}

void OnRightButtonDown(LPARAM pos) {
  if (CupPhaseRunning() || g_mouse.dragging || !PersonMayPlay()) return;
  StoreMouse(pos);
  if (!DiceMovable(g_game)) return;
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  if (Contains(CupArea, x, y)) {
    if (int n = CupDieAt(g_game, x, y)) MoveDieOut(n);
  } else if (int n = HeldDieAt(g_game, x, y)) {
    MoveDieIn(n);
  }
}

void MoveDieOut(int n) {
  Place place = RightClickPlace(g_game, n);
  PlaceDie(n, place.x, place.y);
}

void PlaceDie(int n, int x, int y) {
  TakeOutOfCup(g_game, n, x, y);
  NetDieHeld(n, x, y);
  ShowMovedDie(n);
}

void MoveDieIn(int n) {
  PutIntoCup(g_game, n);
  NetDieReturned(n);
  ShowMovedDie(n);
}

void RollAsked() {
  FlowStep step = RequestRoll(g_game);
  if (step.start != NoPhase) NetRollRequested();
  ApplyFlowStep(step);
}

void ClearPreviewCell() {
  GameDC dc;
  ClearPreviewOnScreen(dc);
}

void PreviewCell(int col, int row) {
  GameDC dc;
  ShowPreview(dc, col, row);
}

void OnCaptureChanged(HWND new_owner) {
  if (g_mouse.dragging && new_owner != g_view.window.window) Drop();
}

void CancelDrag() {
  if (!g_mouse.dragging) return;
  ReleaseCursor();
  DeleteDragPicture();
  g_mouse.dragged = 0;
}
