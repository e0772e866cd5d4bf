#include "Animation.h"

#include "Layout.h"
#include "Pictures.h"
#include "Sound.h"
#include "Screen.h"
#include "SheetText.h"
#include "Window.h"

AnimationState g_anim;
UINT g_animation_interval = 55;

namespace {

constexpr int ShakeFrameWidth = 300, ShakeFrameHeight = 430;

void SetAnimationTimer() {
  g_window.anim_timer = SetTimer(g_window.window, AnimationTimerId, g_animation_interval, nullptr);
}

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

// The window DC of the tick that runs.
HDC tick_dc;

// Mat, dice in the cup and the cup over them: the cup hides the dice while low.
void DrawCupFramePicture(int frame) {
  Canvas c = OpenOverTray(tick_dc, CupOrigin.x, CupOrigin.y, 240, 400);
  DrawMasked(c.dc, g_pictures.mat, g_pictures.mat_mask, MatPos.x - CupOrigin.x,
             MatPos.y - CupOrigin.y);
  DrawCupDice(c.dc, 0, CupOrigin.x, CupOrigin.y);
  DrawCupStripFrame(c.dc, frame, CupPos.x - CupOrigin.x, CupPos.y - CupOrigin.y);
  CloseCanvas(c, tick_dc, CupOrigin.x, CupOrigin.y);
}

void DrawShakingPicture(int frame) {
  constexpr Place at = {445, 41};
  Canvas c = OpenOverTray(tick_dc, at.x, at.y, 330, 430);
  DrawFrame(c.dc, g_pictures.shake, g_pictures.shake_mask, frame, ShakeFrameWidth,
            ShakeFrameHeight, 0, 0);
  CloseCanvas(c, tick_dc, at.x, at.y);
}

// Mat and closed cup back at their normal places after the shaking.
void DrawFinalPicture() {
  constexpr Place at = {435, 51};
  Canvas c = OpenOverTray(tick_dc, at.x, at.y, 390, 470);
  DrawMasked(c.dc, g_pictures.mat, g_pictures.mat_mask, MatPos.x - at.x, MatPos.y - at.y);
  DrawCupStripFrame(c.dc, 0, CupPos.x - at.x, CupPos.y - at.y);
  CloseCanvas(c, tick_dc, at.x, at.y);
}

void OpeningDone() {
  DeleteObject(g_anim.tray);
  g_anim.tray = nullptr;
  ApplyFlowStep(OpeningEnded(g_game));
}

void ClosingDone() { ApplyFlowStep(ClosingEnded(g_game)); }

void ShakingDone() {
  ApplyFlowStep(ShakingEnded(g_game));
  StopSound();
}

const PhaseHooks WindowHooks = {DrawCupFramePicture, DrawShakingPicture, DrawFinalPicture,
                                OpeningDone,         ClosingDone,        ShakingDone};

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

bool CupPhaseRunning() { return AnyCupPhase(g_anim); }

void StartClosing() {
  TakeTraySnapshot();
  BeginClosing(g_anim);
  SetAnimationTimer();
}

void StartShaking() {
  // The next game after a finished one starts here without a closing; its
  // snapshot is the one taken before the last closing, unless none is left.
  if (!g_anim.tray) TakeTraySnapshot();
  PlaySoundResource(g_window.window, SoundRoll);
  BeginShaking(g_anim);
  SetAnimationTimer();
}

void StartOpening() {
  BeginOpening(g_anim);
  SetAnimationTimer();
}

void OnAnimationTimer(UINT_PTR id) {
  if (id != AnimationTimerId || g_anim.in_tick) return;
  HDC dc = GetGameDC(g_window.window);
  tick_dc = dc;
  bool running = CupTick(g_anim, WindowHooks);
  ReleaseDC(g_window.window, dc);
  if (!running) KillTimer(g_window.window, AnimationTimerId);
}
