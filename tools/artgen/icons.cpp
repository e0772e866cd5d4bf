/*
 * Draws the game's icons on square canvases sized `size`, with all coordinates scaled from a
 * 32-unit design by s = size / 32. Every shape goes through Fill, which hands an inside test and a
 * colour function to FillShape over the whole canvas. IconDie paints a rounded die with an
 * outline, a shaded lower-right band and pips. The game icon draws the cup before its die, and the
 * new-round icon draws its red die after the white one, so the later die covers the earlier shape
 * where they overlap.
 */
#include "icons.h"

#include <cmath>

#include "render.h"

namespace {

// Icons keep to a few clean palette colours; the small size is drawn without
// smoothing so that pips stay crisp.
const Rgb kOutline = MakeRgb(36, 36, 0);
const Rgb kWhite = MakeRgb(255, 255, 255);
const Rgb kShadowGrey = MakeRgb(182, 182, 170);
const Rgb kPip = MakeRgb(0, 0, 0);

// Canvases at least 32 wide get 4 x 4 samples per pixel; narrower ones get one sample, so edges
// stay hard.
int Samples(const Canvas& c) { return c.w >= 32 ? 4 : 1; }

template <class Inside, class Colour>
void Fill(Canvas& c, Inside inside, Colour colour) {
  FillShape(c, 0, 0, c.w, c.h, inside, colour, false, Samples(c));
}

// A die seen face-on in the square (x, y, side) showing `face`.
void IconDie(Canvas& c, float x, float y, float side, int face, Rgb body, Rgb shade, Rgb pip) {
  // Corner radius is 18% of the side, and the outline is at least one pixel thick: at size 32 the
  // side is 17.5, so the edge is about 1.09.
  float r = side * 0.18f, edge = std::max(1.f, side / 16);
  Fill(
      c, [&](float px, float py) { return InRoundRect(px, py, x, y, x + side, y + side, r); },
      [&](float px, float py) {
        // Depth is positive inside the rounded rectangle, so only samples within `edge` of the
        // border take the outline colour.
        float depth = RoundRectDepth(px, py, x, y, x + side, y + side, r);
        if (depth < edge) return kOutline;
        // Lit from the upper left: a shaded band along the lower right.
        bool lower_right = px > x + side - 2.2f * edge || py > y + side - 2.2f * edge;
        return lower_right ? shade : body;
      });
  // Row `face` holds that face's pip centres as fractions of the side; row 0 is empty and its loop
  // runs no times. `face` must lie in 0..6.
  static const float kAt[7][6][2] = {
      {},
      {{0.5f, 0.5f}},
      {{0.27f, 0.27f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.5f, 0.5f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.73f, 0.27f}, {0.27f, 0.73f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.73f, 0.27f}, {0.5f, 0.5f}, {0.27f, 0.73f}, {0.73f, 0.73f}},
      {{0.27f, 0.25f},
       {0.73f, 0.25f},
       {0.27f, 0.5f},
       {0.73f, 0.5f},
       {0.27f, 0.75f},
       {0.73f, 0.75f}}};
  float pr = std::max(1.f, side * 0.09f);
  for (int i = 0; i < face; ++i) {
    float cx = x + kAt[face][i][0] * side, cy = y + kAt[face][i][1] * side;
    // Fractions are scaled by side - 1 so the pixel stays inside the die: at size 16, x 6.5 and
    // side 8.5 give 6.5 + 0.5 * 7.5 = 10.25, so pixel 10.
    if (c.w < 32) {
      // Single pixels on the pixel grid.
      c.Blend(static_cast<int>(x + kAt[face][i][0] * (side - 1)),
              static_cast<int>(y + kAt[face][i][1] * (side - 1)), pip, 1, false);
      continue;
    }
    Fill(
        c, [&](float px, float py) { return InEllipse(px, py, cx, cy, pr, pr); },
        [&](float, float) { return pip; });
  }
}

}  // namespace

Canvas DrawGameIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  // The cup: a leather beaker with a brass band, behind the die.
  auto half = [&](float y) { return (7 + 3 * (y - 2 * s) / (24 * s)) * s; };
  Fill(
      c,
      [&](float x, float y) {
        return y >= 2 * s && y <= 26 * s && std::fabs(x - 12 * s) <= half(y);
      },
      [&](float x, float y) {
        float across = (x - 12 * s) / half(y);
        // Samples within about 1.2 pixels of the sides, or in the top or bottom pixel row, form
        // the outline.
        if (std::fabs(across) > 1 - 1.2f / half(y) || y < 2 * s + 1 || y > 26 * s - 1)
          return kOutline;
        float t = (y - 2 * s) / (24 * s);
        // Between 74% and 86% of the height lies the brass band.
        if (t > 0.74f && t < 0.86f) return MakeRgb(219, 182, 85);
        return across < -0.3f  ? MakeRgb(182, 109, 85)
               : across < 0.4f ? MakeRgb(146, 73, 0)
                               : MakeRgb(109, 36, 0);
      });
  // The die shows five pips at 32 and three below that.
  IconDie(c, 13 * s, 13 * s, 18 * s - 0.5f, size >= 32 ? 5 : 3, kWhite, kShadowGrey, kPip);
  return c;
}

Canvas DrawNewRoundIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  IconDie(c, 1 * s, 2 * s, 17 * s, size >= 32 ? 6 : 2, kWhite, kShadowGrey, kPip);
  IconDie(c, 13 * s, 13 * s, 18 * s - 0.5f, size >= 32 ? 3 : 1, MakeRgb(219, 36, 0),
          MakeRgb(146, 0, 0), kWhite);
  return c;
}

Canvas DrawSoundIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  // Speaker: a box and a cone, then the sound waves.
  const float cy = 16 * s;
  Fill(
      c,
      [&](float x, float y) {
        // The box spans 3s to 10s; past 10s the cone flares by 0.85 per unit up to 18s.
        if (x >= 3 * s && x <= 10 * s && std::fabs(y - cy) <= 5 * s) return true;
        return x > 10 * s && x <= 18 * s && std::fabs(y - cy) <= 5 * s + (x - 10 * s) * 0.85f;
      },
      [&](float x, float y) {
        bool rim = x < 3 * s + 1 || x > 18 * s - 1 ||
                   std::fabs(y - cy) > (x <= 10 * s ? 5 * s - 1 : 5 * s + (x - 10 * s) * 0.85f - 1);
        if (rim) return kOutline;
        return y < cy ? MakeRgb(146, 146, 170) : MakeRgb(73, 73, 85);
      });
  for (int k = 0; k < (size >= 32 ? 3 : 2); ++k) {
    // Radii and widths are in pixels, not scaled by s: at 32 the arcs sit at 6, 10.5 and 15 with
    // width 1.6.
    float r = size >= 32 ? 6 + 4.5f * k : 3.5f + 3 * k, w = size >= 32 ? 1.6f : 0.6f;
    Fill(
        c,
        [&](float x, float y) {
          float dx = x - 18 * s, dy = y - cy;
          float d = std::sqrt(dx * dx + dy * dy);
          // Only the part of the ring right of the speaker front, inside the wedge |dy| < 1.1 dx,
          // is drawn.
          return dx > 0 && std::fabs(dy) < dx * 1.1f && std::fabs(d - r) <= w / 2 + 0.2f;
        },
        [](float, float) { return MakeRgb(0, 73, 255); });
  }
  return c;
}
