#include "icons.h"

#include <cmath>

#include "render.h"

namespace {

const Rgb kOutline = MakeRgb(40, 30, 30);

// A die seen face-on in the square (x, y, side), scaled pips for `face`.
void IconDie(Canvas& c, float x, float y, float side, int face, Rgb body) {
  float r = side * 0.2f;
  FillShape(
      c, 0, 0, c.w, c.h, [&](float px, float py) { return InRoundRect(px, py, x, y, x + side, y + side, r); },
      [&](float px, float py) {
        float depth = RoundRectDepth(px, py, x, y, x + side, y + side, r);
        if (depth < std::max(1.f, side / 20)) return kOutline;
        float t = ((px - x) + (py - y)) / (2 * side);
        return Shade(body, 1.05f - 0.25f * t);
      },
      false);
  static const float kAt[7][6][2] = {
      {},
      {{0.5f, 0.5f}},
      {{0.27f, 0.27f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.5f, 0.5f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.73f, 0.27f}, {0.27f, 0.73f}, {0.73f, 0.73f}},
      {{0.27f, 0.27f}, {0.73f, 0.27f}, {0.5f, 0.5f}, {0.27f, 0.73f}, {0.73f, 0.73f}},
      {{0.27f, 0.25f}, {0.73f, 0.25f}, {0.27f, 0.5f}, {0.73f, 0.5f}, {0.27f, 0.75f}, {0.73f, 0.75f}}};
  float pr = std::max(0.75f, side * 0.09f);
  for (int i = 0; i < face; ++i) {
    float cx = x + kAt[face][i][0] * side, cy = y + kAt[face][i][1] * side;
    FillShape(
        c, 0, 0, c.w, c.h, [&](float px, float py) { return InEllipse(px, py, cx, cy, pr, pr); },
        [](float, float) { return MakeRgb(20, 20, 30); }, false);
  }
}

}  // namespace

Canvas DrawGameIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  // The cup: a leather beaker with a brass band, behind the die.
  FillShape(
      c, 0, 0, c.w, c.h,
      [&](float x, float y) {
        float t = (y - 2 * s) / (24 * s);
        float half = (7 + 3 * t) * s;
        return t >= 0 && t <= 1 && std::fabs(x - 12 * s) <= half;
      },
      [&](float x, float y) {
        float t = (y - 2 * s) / (24 * s);
        float half = (7 + 3 * t) * s;
        float across = (x - 12 * s) / half;
        if (std::fabs(across) > 1 - 1.2f / (half)) return kOutline;
        if (y < 2 * s + 1.2f || y > 26 * s - 1.2f) return kOutline;
        Rgb leather = (t > 0.72f && t < 0.84f) ? MakeRgb(222, 178, 80) : MakeRgb(150, 36, 28);
        return Shade(leather, 1.15f - 0.45f * (across + 1) / 2);
      },
      false);
  IconDie(c, 13 * s, 13 * s, 18 * s - 0.5f, size >= 32 ? 5 : 3, MakeRgb(250, 248, 238));
  return c;
}

Canvas DrawNewRoundIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  IconDie(c, 1 * s, 2 * s, 17 * s, size >= 32 ? 6 : 2, MakeRgb(250, 248, 238));
  IconDie(c, 13 * s, 13 * s, 18 * s - 0.5f, size >= 32 ? 3 : 1, MakeRgb(230, 60, 50));
  return c;
}

Canvas DrawSoundIcon(int size) {
  Canvas c(size, size);
  float s = size / 32.f;
  // Speaker: a box and a cone, then three sound waves.
  FillShape(
      c, 0, 0, c.w, c.h,
      [&](float x, float y) {
        float cy = 16 * s;
        if (x >= 3 * s && x <= 10 * s && std::fabs(y - cy) <= 5 * s) return true;
        if (x > 10 * s && x <= 18 * s) return std::fabs(y - cy) <= (5 + (x - 10 * s) / s * 0.85f) * s;
        return false;
      },
      [&](float, float y) {
        float t = (y - 4 * s) / (24 * s);
        return Shade(MakeRgb(70, 70, 90), 1.3f - 0.6f * t);
      },
      false);
  for (int k = 0; k < (size >= 32 ? 3 : 2); ++k) {
    float r = (6 + 4.5f * k) * s, w = std::max(1.f, 1.6f * s);
    FillShape(
        c, 0, 0, c.w, c.h,
        [&](float x, float y) {
          float dx = x - 18 * s, dy = y - 16 * s;
          float d = std::sqrt(dx * dx + dy * dy);
          return dx > 0 && std::fabs(dy) < dx * 1.1f && std::fabs(d - r) <= w / 2 + 0.2f;
        },
        [](float, float) { return MakeRgb(0, 73, 200); }, false);
  }
  return c;
}
