#include "Mouse.h"

#include <cstdlib>

#include "Animation.h"
#include "Dice.h"
#include "Layout.h"
#include "Pictures.h"
#include "Screen.h"
#include "SheetText.h"
#include "Sound.h"
#include "Window.h"

MouseState g_mouse;

namespace {

struct Area {
  int left, top, right, bottom;  // inclusive
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

constexpr Area HoverArea = {28, 82, 370, 504};
constexpr Area ClickArea = {29, 83, 370, 504};
constexpr Area ButtonArea = {396, 57, 516, 91};
constexpr Area CupArea = {505, 306, 680, 476};
constexpr Area DropBackArea = {460, 280, 730, 476};
// Where the cursor may go while a die is dragged, from the client origin.
constexpr Area DragClip = {400, 300, 770, 530};

// Row under the mouse inside the hover area.
constexpr int NoRow = 0, BeyondRows = -1;

int RowAt(int y) {
  if (y >= 82 && y <= 212) return 1 + (y - 83) / 22;
  if (y >= 281 && y <= 434) return 7 + (y - 281) / 22;
  if (y >= 435 && y <= 496) return BeyondRows;
  return NoRow;
}

int ColumnAt(int x) {
  if (!g_game.MultiColumn) return g_game.CurrentColumn;
  int col = x < 91 ? 0 : (x - 91) / 70;
  return col < g_game.ColumnCount - 1 ? col : g_game.ColumnCount - 1;
}

const Die& DieNo(int n) { return g_game.dice[n - 1]; }

int CupDieAt(int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DICE_COUNT; ++n) {
    Place p = DieCupPlace[n - 1];
    Area a = {p.x + 480, p.y + 76, p.x + 518, p.y + 124};
    if (DieNo(n).in_cup && a.Contains(x, y)) hit = n;
  }
  return hit;
}

int HeldDieAt(int x, int y) {
  int hit = 0;
  for (int n = 1; n <= DICE_COUNT; ++n) {
    const Die& d = DieNo(n);
    if (!d.in_cup && std::abs(x - d.x) <= 19 && std::abs(y - d.y) <= 24) hit = n;
  }
  return hit;
}

// A place where die n would lie on another held die.
bool OverlapsHeldDie(int n, int x, int y) {
  for (int other = 1; other <= DICE_COUNT; ++other) {
    const Die& d = DieNo(other);
    if (other != n && !d.in_cup && std::abs(x - d.x) <= 35 && std::abs(y - d.y) <= 46) return true;
  }
  return false;
}

Place FreePlaceFor(int n) {
  Place p = {580, 500};
  int step = -20;
  while (OverlapsHeldDie(n, p.x, p.y)) {
    if (p.x <= 400) step = 20;
    p.x += step;
    if (p.x >= 770) p = {400, 250};
  }
  return p;
}

void StoreMouse(LPARAM pos) {
  g_mouse.mouse_x = static_cast<short>(LOWORD(pos));
  g_mouse.mouse_y = static_cast<short>(HIWORD(pos));
}

HDC BeginDraw() { return GetGameDC(g_window.window); }
void EndDraw(HDC dc) { ReleaseDC(g_window.window, dc); }

void RestoreIfEmpty(HDC dc, int col, int row) {
  if (row >= 1 && row <= ROW_COUNT && g_game.sheet.cells[col][row] == EMPTY_CELL)
    DrawBlankCell(dc, col, row);
}

void ClearPreviewOnScreen(HDC dc) {
  RestoreIfEmpty(dc, g_game.CurrentColumn, g_game.SelectedRow);
  DrawColumnSums(dc, g_game.CurrentColumn);
  ClearPreview(g_game);
}

void ShowPreview(HDC dc, int col, int row) {
  if (row < 1 || row > ROW_COUNT) return;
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
  ColumnSums sums = PreviewSums(g_game, col, row, filled ? 0 : value);
  if (row <= Sechser) DrawUpperSums(dc, col, sums);
  DrawLowerSums(dc, col, sums);
}

void HoverSheet(HDC dc) {
  int row = RowAt(g_mouse.mouse_y);
  if (row == BeyondRows) return;
  if (row != NoRow || g_game.preview_cleared)
    ShowPreview(dc, ColumnAt(g_mouse.mouse_x), row);
  else
    ClearPreviewOnScreen(dc);
}

void DrawDieHighlighted(HDC dc, int n) {
  DrawDieFace(dc, DieNo(n).value, DieNo(n).x - DieWidth / 2, DieNo(n).y - DieHeight / 2, true);
}

void ShowTrayWithDice(int except_die) {
  BuildDragPicture(except_die);
  HDC dc = BeginDraw();
  DrawPicture(dc, g_anim.drag_picture, g_window.panel_x, TrayTop);
  EndDraw(dc);
}

void StartDrag(int n) {
  g_mouse.dragging = true;
  g_mouse.dragged = n;
  ShowTrayWithDice(n);
  HWND window = g_window.window;
  SetCapture(window);
  ShowCursor(FALSE);
  GetClipCursor(&g_window.saved_clip);
  POINT origin = {0, 0};
  ClientToScreen(window, &origin);
  RECT clip = {origin.x + DragClip.left, origin.y + DragClip.top, origin.x + DragClip.right,
               origin.y + DragClip.bottom};
  ClipCursor(&clip);
  const Die& d = DieNo(n);
  SetCursorPos(origin.x + d.x, origin.y + d.y);
  g_mouse.mouse_x = g_mouse.prev_x = d.x;
  g_mouse.mouse_y = g_mouse.prev_y = d.y;
  PlaySoundResource(window, SoundPickUp);
  HDC dc = BeginDraw();
  DrawDieHighlighted(dc, n);
  EndDraw(dc);
}

void PickDie() {
  if (!DiceMovable(g_game)) return;
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  int n = 0;
  if (CupArea.Contains(x, y)) {
    n = CupDieAt(x, y);
    if (n) TakeOutOfCup(g_game, n, x, y);
  } else {
    n = HeldDieAt(x, y);
  }
  if (n) StartDrag(n);
}

void Drop() {
  int n = g_mouse.dragged, x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  g_mouse.dragging = false;
  ClipCursor(&g_window.saved_clip);
  HDC dc = BeginDraw();
  if (DropBackArea.Contains(x, y) || OverlapsHeldDie(n, x, y)) {
    PutIntoCup(g_game, n);
    Place p = CupDieTopLeft(n);
    DrawDragStep(dc, n, g_mouse.prev_x, g_mouse.prev_y, p.x + DieWidth / 2, p.y + DieHeight / 2,
                 true);
  } else {
    TakeOutOfCup(g_game, n, x, y);
    DrawDragStep(dc, n, g_mouse.prev_x, g_mouse.prev_y, x, y, true);
  }
  EndDraw(dc);
  PlaySoundResource(g_window.window, SoundDrop);
  ShowCursor(TRUE);
  ReleaseCapture();
  DeleteDragPicture();
  g_mouse.dragged = 0;
}

}  // namespace

void OnMouseMove(LPARAM pos) {
  StoreMouse(pos);
  HDC dc = BeginDraw();
  if (g_mouse.dragging) {
    DrawDragStep(dc, g_mouse.dragged, g_mouse.prev_x, g_mouse.prev_y, g_mouse.mouse_x,
                 g_mouse.mouse_y, false);
    g_mouse.prev_x = g_mouse.mouse_x;
    g_mouse.prev_y = g_mouse.mouse_y;
  }
  if (!HoverArea.Contains(g_mouse.mouse_x, g_mouse.mouse_y)) {
    if (!g_mouse.dragging && !g_game.preview_cleared && PreviewAllowed(g_game))
      ClearPreviewOnScreen(dc);
  } else if (!g_mouse.in_move && PreviewAllowed(g_game)) {
    g_mouse.in_move = true;
    HoverSheet(dc);
    g_mouse.in_move = false;
  }
  EndDraw(dc);
}

void OnLeftButtonDown(LPARAM pos) {
  if (CupPhaseRunning()) return;
  StoreMouse(pos);
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  if (ButtonArea.Contains(x, y)) PressRollButtonDown();
  PickDie();
  if (ClickArea.Contains(x, y) && g_game.SelectedRow >= 1 && g_game.SelectedRow <= ROW_COUNT &&
      g_game.sheet.cells[g_game.CurrentColumn][g_game.SelectedRow] == EMPTY_CELL)
    ApplyFlowStep(EnterSelectedRow(g_game));
}

void OnLeftButtonUp(LPARAM pos) {
  StoreMouse(pos);
  if (ReleaseRollButton(g_game)) {
    HDC dc = BeginDraw();
    DrawRollButton(dc, false);
    EndDraw(dc);
    if (ButtonArea.Contains(g_mouse.mouse_x, g_mouse.mouse_y)) ApplyFlowStep(RequestRoll(g_game));
  }
  if (g_mouse.dragging) Drop();
}

void OnRightButtonDown(LPARAM pos) {
  if (CupPhaseRunning() || g_mouse.dragging) return;
  StoreMouse(pos);
  if (!DiceMovable(g_game)) return;
  int x = g_mouse.mouse_x, y = g_mouse.mouse_y;
  int n = 0;
  if (CupArea.Contains(x, y)) {
    n = CupDieAt(x, y);
    if (n) {
      Place home = DieHomePlace[n - 1];
      if (OverlapsHeldDie(n, home.x, home.y)) home = FreePlaceFor(n);
      TakeOutOfCup(g_game, n, home.x, home.y);
    }
  } else {
    n = HeldDieAt(x, y);
    if (n) PutIntoCup(g_game, n);
  }
  if (!n) return;
  g_mouse.dragged = n;
  ShowTrayWithDice(0);
  DeleteDragPicture();
  PlaySoundResource(g_window.window, SoundPickUp);
}
