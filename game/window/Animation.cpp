#include "Animation.h"

#include "Layout.h"
#include "Pictures.h"
#include "Random.h"
#include "Sound.h"
#include "Screen.h"
#include "SheetText.h"
#include "Window.h"

AnimationState g_anim;

namespace {

constexpr int LastCupFrame = 8, LastShakeFrame = 8;
constexpr int ShakeFrameWidth = 300, ShakeFrameHeight = 430;

void SetAnimationTimer() {
  g_window.anim_timer = SetTimer(g_window.window, AnimationTimerId, AnimationInterval, nullptr);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// A w x h picture at window (x, y), first filled from the tray snapshot.
Canvas OpenOverTray(HDC dc, int x, int y, int w, int h) {
  Canvas c = OpenCanvas(dc, w, h);
  DrawPart(c.dc, g_anim.tray, x - g_window.panel_x, y, w, h, 0, 0);
  return c;
}

void DrawCupStripFrame(HDC dc, int frame, int x, int y) {
  SIZE strip = PictureSize(g_pictures.cup);
  DrawFrame(dc, g_pictures.cup, g_pictures.cup_mask, frame, strip.cx / CupFrames, strip.cy, x,
            y);
}

// Mat, dice in the cup and the cup over them: the cup hides the dice while low.
void DrawCupFramePicture(HDC dc) {
  Canvas c = OpenOverTray(dc, CupOrigin.x, CupOrigin.y, 240, 400);
  DrawMasked(c.dc, g_pictures.mat, g_pictures.mat_mask, MatPos.x - CupOrigin.x,
             MatPos.y - CupOrigin.y);
  DrawCupDice(c.dc, 0, CupOrigin.x, CupOrigin.y);
  DrawCupStripFrame(c.dc, g_anim.cup_frame, CupPos.x - CupOrigin.x, CupPos.y - CupOrigin.y);
  CloseCanvas(c, dc, CupOrigin.x, CupOrigin.y);
}

void DrawShakingPicture(HDC dc) {
  constexpr Place at = {445, 41};
  Canvas c = OpenOverTray(dc, at.x, at.y, 330, 430);
  DrawFrame(c.dc, g_pictures.shake, g_pictures.shake_mask, g_anim.shake_frame, ShakeFrameWidth,
            ShakeFrameHeight, 0, 0);
  CloseCanvas(c, dc, at.x, at.y);
}

// Mat and closed cup back at their normal places after the shaking.
void DrawFinalPicture(HDC dc) {
  constexpr Place at = {435, 51};
  Canvas c = OpenOverTray(dc, at.x, at.y, 390, 470);
  DrawMasked(c.dc, g_pictures.mat, g_pictures.mat_mask, MatPos.x - at.x, MatPos.y - at.y);
  DrawCupStripFrame(c.dc, 0, CupPos.x - at.x, CupPos.y - at.y);
  CloseCanvas(c, dc, at.x, at.y);
}

void OpeningTick(HDC dc) {
  DrawCupFramePicture(dc);
  if (++g_anim.cup_frame < CupFrames) return;
  g_anim.cup_frame = LastCupFrame;
  g_anim.opening = false;
  DeleteObject(g_anim.tray);
  g_anim.tray = nullptr;
  ApplyFlowStep(OpeningEnded(g_game));
}

void ClosingTick(HDC dc) {
  if (g_anim.cup_frame > 0) --g_anim.cup_frame;
  DrawCupFramePicture(dc);
  if (g_anim.cup_frame > 0) return;
  g_anim.closing = false;
  ApplyFlowStep(ClosingEnded(g_game));
}

// The cup swings between the low frames 0..2 and the high frames 5..8.
void ShakingTick(HDC dc) {
  DrawShakingPicture(dc);
  g_anim.shake_frame += (1 + NextRandom() % 2) * g_anim.shake_dir;
  g_anim.shake_frame = Clamp(g_anim.shake_frame, 0, LastShakeFrame);
  bool reverse = g_anim.reversals % 2 ? NextRandom() % 3 >= g_anim.shake_frame
                                      : g_anim.shake_frame >= NextRandom() % 3 + 5;
  if (reverse) {
    g_anim.shake_dir = -g_anim.shake_dir;
    ++g_anim.reversals;
  }
  if (--g_anim.shake_ticks > 0) return;
  g_anim.shaking = false;
  DrawFinalPicture(dc);
  ApplyFlowStep(ShakingEnded(g_game));
  StopSound();
}

}  // namespace

void TakeTraySnapshot() {
  if (g_anim.tray) DeleteObject(g_anim.tray);
  HDC dc = GetGameDC(g_window.window);
  Canvas c = OpenCanvas(dc, g_window.client.right - g_window.panel_x, g_window.client.bottom);
  DrawPicture(c.dc, g_pictures.panel, 0, 0);
  DrawMasked(c.dc, g_pictures.button, g_pictures.button_mask, ButtonInPanel.x, ButtonInPanel.y);
  DrawHeldDice(c.dc, 0, g_window.panel_x, 0);
  g_anim.tray = KeepCanvas(c);
  ReleaseDC(g_window.window, dc);
}

bool CupPhaseRunning() { return g_anim.closing || g_anim.shaking || g_anim.opening; }

void StartClosing() {
  TakeTraySnapshot();
  g_anim.closing = true;
  SetAnimationTimer();
}

void StartShaking() {
  // The next game after a finished one starts here without a closing; its
  // snapshot is the one taken before the last closing, unless none is left.
  if (!g_anim.tray) TakeTraySnapshot();
  PlaySoundResource(g_window.window, SoundRoll);
  g_anim.shake_frame = 0;
  g_anim.shake_dir = 1;
  g_anim.reversals = 0;
  g_anim.shake_ticks = NextRandom() % 21 + 10;
  g_anim.shaking = true;
  SetAnimationTimer();
}

void StartOpening() {
  g_anim.opening = true;
  SetAnimationTimer();
}

void OnAnimationTimer(UINT_PTR id) {
  if (id != AnimationTimerId || g_anim.in_tick) return;
  g_anim.in_tick = true;
  HDC dc = GetGameDC(g_window.window);
  if (g_anim.opening) OpeningTick(dc);
  if (g_anim.closing) ClosingTick(dc);
  if (g_anim.shaking) ShakingTick(dc);
  ReleaseDC(g_window.window, dc);
  if (!CupPhaseRunning()) KillTimer(g_window.window, AnimationTimerId);
  g_anim.in_tick = false;
}
