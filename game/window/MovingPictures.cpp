/*
 * Draws the roll button and dice that move without a full repaint: the button pressed and let up,
 * a die following the mouse, and dice going back into the cup. A drag works from drag_picture,
 * which BuildDragPicture makes from the tray and the dice. DrawDragStep copies from it to erase,
 * and DeleteDragPicture frees it. ShowTrayWithDice draws the picture whole, and ShowMovedDie
 * deletes it again right after.
 */
#include "MovingPictures.h"

#include "Effects.h"
#include "Flow.h"
#include "Gdi.h"
#include "Layout.h"
#include "Screen.h"
#include "Sound.h"
#include "View.h"

namespace {

void DrawButtonPressed() {
  {
    GameDC dc;
    DrawRollButton(dc, true);
  }
  PlayEffect(g_program.window.window, SoundRollButton);
}

}  // namespace

bool PressRollButtonDown() {
  // No press while any cup phase runs. The game must also accept the press.
  if (AnyCupPhase(g_play.anim) || !PressRollButton(g_play.game)) return false;
  DrawButtonPressed();
  return true;
}

bool ReleaseRollButtonUp() {
  if (!ReleaseRollButton(g_play.game)) return false;
  GameDC dc;
  DrawRollButton(dc, false);
  return true;
}

void ShowRollButtonPressed() {
  DrawButtonPressed();
  GameDC dc;
  DrawRollButton(dc, false);
}

void BuildDragPicture(int except_die) {
  DeleteDragPicture();
  GameDC dc;
  const WindowState& w = g_program.window;
  // The canvas spans from panel_x to the window's right edge and from TrayTop to its bottom.
  // Everything drawn into it is placed relative to that corner.
  Canvas c(dc, w.client.right - w.panel_x, w.client.bottom - TrayTop);
  DrawPicture(c.dc(), g_program.pictures.tray, 0, 0);
  DrawCupDice(c.dc(), except_die, w.panel_x, TrayTop);
  DrawHeldDice(c.dc(), except_die, w.panel_x, TrayTop);
  g_play.anim.drag_picture = c.Keep();
}

void DeleteDragPicture() {
  if (g_play.anim.drag_picture) DeleteObject(g_play.anim.drag_picture);
  g_play.anim.drag_picture = nullptr;
}

// One copy erases the die at its old place and draws it at the new one.
void DrawDragStep(HDC dc, int die, int prev_x, int prev_y, int x, int y, bool final) {
  // Die positions are centres. From (100, 200) to (130, 190), the box has left 100, top 190, width
  // 30 + DieWidth and height 10 + DieHeight, which covers both the old and the new face.
  int left = prev_x < x ? prev_x : x, top = prev_y < y ? prev_y : y;
  int w = (x > prev_x ? x - prev_x : prev_x - x) + DieWidth;
  int h = (y > prev_y ? y - prev_y : prev_y - y) + DieHeight;
  Canvas c(dc, w, h);
  // Window coordinates become drag-picture coordinates by subtracting panel_x and TrayTop, less
  // half a die, because the picture starts at (panel_x, TrayTop).
  DrawPart(c.dc(), g_play.anim.drag_picture, left - g_program.window.panel_x - DieWidth / 2,
           top - TrayTop - DieHeight / 2, w, h, 0, 0);
  DrawDieFace(c.dc(), g_play.game.dice[die - 1].value, x - left, y - top, !final);
  c.CopyTo(dc, left - DieWidth / 2, top - DieHeight / 2);
}

void ShowTrayWithDice(int except_die) {
  BuildDragPicture(except_die);
  GameDC dc;
  DrawPicture(dc, g_play.anim.drag_picture, g_program.window.panel_x, TrayTop);
}

void ShowMovedDie(int n) {
  g_play.mouse.dragged = n;
  ShowTrayWithDice(0);
  DeleteDragPicture();
  PlayEffect(g_program.window.window, SoundPickUp);
}

void ReturnHeldDicePictures(HDC dc, int returned_dice) {
  for (int n = 1; n <= DiceCount; ++n) {
    // Bit n - 1 stands for die n. For example, 0b101 returns dice 1 and 3.
    if (!(returned_dice & (1 << (n - 1)))) continue;
    const Die& d = g_play.game.dice[n - 1];
    int x = d.x - DieWidth / 2, y = d.y - DieHeight / 2;
    // The panel picture, shifted only across by panel_x, is copied over the die's old table place.
    DrawPart(dc, g_program.pictures.panel, x - g_program.window.panel_x, y, DieWidth, DieHeight, x,
             y);
    Place p = CupDieTopLeft(n);
    DrawDieFace(dc, d.value, p.x, p.y, false);
  }
}
