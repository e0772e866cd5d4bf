/*
 * Draws the cup phases of a roll over a kept bitmap of the tray. TakeTraySnapshot paints the
 * panel, roll button and held dice once. Each tick then rebuilds only its own area: it copies the
 * matching part of that snapshot into an off-screen canvas, adds the mat, cup dice or cup frames,
 * and copies the result to the window. The snapshot stays in g_play.anim.tray until
 * DeleteTraySnapshot frees it.
 */
#include "Animation.h"

#include "Gdi.h"
#include "Layout.h"
#include "MovingPictures.h"
#include "Screen.h"
#include "View.h"
#include "WindowIds.h"

namespace {

int Width(const Area& a) { return a.right - a.left; }
int Height(const Area& a) { return a.bottom - a.top; }

// Draws a picture of the area over the tray snapshot and copies it to the window.
template <typename Draw>
void DrawOverTray(HDC dc, const Area& at, Draw draw) {
  Canvas c(dc, Width(at), Height(at));
  // The snapshot starts at panel_x, so subtracting panel_x turns a window x into a snapshot x; y
  // is the same in both.
  DrawPart(c.dc(), g_play.anim.tray, at.left - g_program.window.panel_x, at.top, Width(at),
           Height(at), 0, 0);
  draw(c.dc());
  c.CopyTo(dc, at.left, at.top);
}

void DrawCupStripFrame(HDC dc, int frame, int x, int y) {
  DrawFrame(dc, g_program.pictures.cup, g_program.pictures.cup_mask, frame, CupFrameWidth,
            CupFrameHeight, x, y);
}

}  // namespace

void SetAnimationTimer() {
  // SetTimer with an id already running replaces that timer, so calling this again restarts the
  // period.
  g_program.window.anim_timer =
      SetTimer(g_program.window.window, AnimationTimerId, g_program.options.animation_ms, nullptr);
}

void KillAnimationTimer() { KillTimer(g_program.window.window, AnimationTimerId); }

void TakeTraySnapshot() {
  AnimationState& anim = g_play.anim;
  // Frees any earlier snapshot first, so only one bitmap is held.
  DeleteTraySnapshot();
  GameDC dc;
  const WindowState& w = g_program.window;
  Canvas c(dc, w.client.right - w.panel_x, w.client.bottom);
  DrawPicture(c.dc(), g_program.pictures.panel, 0, 0);
  DrawMasked(c.dc(), g_program.pictures.button, g_program.pictures.button_mask, ButtonInPanel.x,
             ButtonInPanel.y);
  DrawHeldDice(c.dc(), 0, w.panel_x, 0);
  anim.tray = c.Keep();
}

bool HasTraySnapshot() { return g_play.anim.tray != nullptr; }

void DeleteTraySnapshot() {
  if (g_play.anim.tray) DeleteObject(g_play.anim.tray);
  g_play.anim.tray = nullptr;
}

void DeleteAnimationPictures() {
  DeleteDragPicture();
  DeleteTraySnapshot();
}

// Mat, dice in the cup and the cup over them: the cup hides the dice while low.
void DrawCupFramePicture(HDC dc, int frame) {
  // Positions are shifted by CupOrigin to land inside the CupPicture canvas. The dice are drawn
  // before the cup frame, so the cup covers them.
  DrawOverTray(dc, CupPicture, [frame](HDC c) {
    DrawMasked(c, g_program.pictures.mat, g_program.pictures.mat_mask, MatPos.x - CupOrigin.x,
               MatPos.y - CupOrigin.y);
    DrawCupDice(c, 0, CupOrigin.x, CupOrigin.y);
    DrawCupStripFrame(c, frame, CupPos.x - CupOrigin.x, CupPos.y - CupOrigin.y);
  });
}

void DrawShakingPicture(HDC dc, int frame) {
  DrawOverTray(dc, ShakePicture, [frame](HDC c) {
    DrawFrame(c, g_program.pictures.shake, g_program.pictures.shake_mask, frame, ShakeFrameWidth,
              ShakeFrameHeight, 0, 0);
  });
}

void DrawFinalPicture(HDC dc) {
  const Area& at = FinalPicture;
  DrawOverTray(dc, at, [&at](HDC c) {
    DrawMasked(c, g_program.pictures.mat, g_program.pictures.mat_mask, MatPos.x - at.left,
               MatPos.y - at.top);
    DrawCupStripFrame(c, 0, CupPos.x - at.left, CupPos.y - at.top);
  });
}
