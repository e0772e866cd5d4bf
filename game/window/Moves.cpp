// The smaller moving pictures: roll button, dragged dice, dice going back
// into the cup.
#include "Animation.h"
#include "Layout.h"
#include "Pictures.h"
#include "Screen.h"
#include "Sound.h"
#include "Window.h"

void DrawRollButton(HDC dc, bool pressed) {
  DrawPart(dc, g_pictures.panel, ButtonInPanel.x, ButtonInPanel.y, ButtonWidth, ButtonHeight,
           ButtonPos.x, ButtonPos.y);
  if (pressed)
    DrawMasked(dc, g_pictures.button_down, g_pictures.button_down_mask, ButtonPos.x, ButtonPos.y);
  else
    DrawMasked(dc, g_pictures.button, g_pictures.button_mask, ButtonPos.x, ButtonPos.y);
}

bool PressRollButtonDown() {
  if (CupPhaseRunning() || !PressRollButton(g_game)) return false;
  HDC dc = GetGameDC(g_window.window);
  DrawRollButton(dc, true);
  ReleaseDC(g_window.window, dc);
  PlaySoundResource(g_window.window, SoundRollButton);
  return true;
}

void BuildDragPicture(int except_die) {
  DeleteDragPicture();
  HDC dc = GetGameDC(g_window.window);
  Canvas c = OpenCanvas(dc, g_window.client.right - g_window.panel_x,
                        g_window.client.bottom - TrayTop);
  DrawPicture(c.dc, g_pictures.tray, 0, 0);
  DrawCupDice(c.dc, except_die, g_window.panel_x, TrayTop);
  DrawHeldDice(c.dc, except_die, g_window.panel_x, TrayTop);
  g_anim.drag_picture = KeepCanvas(c);
  ReleaseDC(g_window.window, dc);
}

void DeleteDragPicture() {
  if (g_anim.drag_picture) DeleteObject(g_anim.drag_picture);
  g_anim.drag_picture = nullptr;
}

// One copy erases the die at its old place and draws it at the new one.
void DrawDragStep(HDC dc, int die, int prev_x, int prev_y, int x, int y, bool final) {
  int left = prev_x < x ? prev_x : x, top = prev_y < y ? prev_y : y;
  int w = (x > prev_x ? x - prev_x : prev_x - x) + DieWidth;
  int h = (y > prev_y ? y - prev_y : prev_y - y) + DieHeight;
  Canvas c = OpenCanvas(dc, w, h);
  DrawPart(c.dc, g_anim.drag_picture, left - g_window.panel_x - DieWidth / 2,
           top - TrayTop - DieHeight / 2, w, h, 0, 0);
  DrawDieFace(c.dc, g_game.dice[die - 1].value, x - left, y - top, !final);
  CloseCanvas(c, dc, left - DieWidth / 2, top - DieHeight / 2);
}

void ReturnHeldDicePictures(HDC dc, int returned_dice) {
  for (int n = 1; n <= DICE_COUNT; ++n) {
    if (!(returned_dice & (1 << (n - 1)))) continue;
    const Die& d = g_game.dice[n - 1];
    int x = d.x - DieWidth / 2, y = d.y - DieHeight / 2;
    DrawPart(dc, g_pictures.panel, x - g_window.panel_x, y, DieWidth, DieHeight, x, y);
    Place p = CupDieTopLeft(n);
    DrawDieFace(dc, d.value, p.x, p.y, false);
  }
}

void DeleteAnimationPictures() {
  DeleteDragPicture();
  if (g_anim.tray) DeleteObject(g_anim.tray);
  g_anim.tray = nullptr;
}
