// Dice seen from above at a slant: the face that counts on top, a side face
// below it.
#include <cmath>

#include "pictures.h"
#include "render.h"

namespace {

// Body of the die inside its 60 x 70 cell.
constexpr float kX0 = 4, kX1 = 56, kY0 = 2, kY1 = 68, kRound = 9;
constexpr float kEdge = 47;  // where the top face turns into the front face

// Pip centres on a face of size 1 x 1, for 1..6.
struct Pips {
  int n;
  float at[6][2];
};
const Pips kPips[7] = {
    {0, {}},
    {1, {{0.5f, 0.5f}}},
    {2, {{0.25f, 0.25f}, {0.75f, 0.75f}}},
    {3, {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}}},
    {4, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
    {5, {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.75f}}},
    {6,
     {{0.25f, 0.22f},
      {0.75f, 0.22f},
      {0.25f, 0.5f},
      {0.75f, 0.5f},
      {0.25f, 0.78f},
      {0.75f, 0.78f}}},
};
// The side face shown under each top face (a neighbour, never the opposite).
const int kFront[7] = {0, 2, 1, 2, 5, 3, 5};

struct Look {
  Rgb top, front, rim, pip;
};

Rgb BodyColour(const Look& look, float x, float y) {
  float depth = RoundRectDepth(x, y, kX0, kY0, kX1, kY1, kRound);
  // Light from the upper left: the top face bright, the front in half shade,
  // the rounded edges shaded by how far they turn away.
  float across = (x - kX0) / (kX1 - kX0);
  Rgb c;
  if (y < kEdge - 4)
    c = Shade(look.top, 1.03f - 0.08f * across - 0.06f * (y - kY0) / (kEdge - kY0));
  else if (y > kEdge + 3)
    c = Shade(look.front, 1.0f - 0.12f * across);
  else
    c = Mix(look.top, look.front, Smooth(kEdge - 4, kEdge + 3, y));
  float rim = 1 - Smooth(0, 3.5f, depth);
  return Mix(c, look.rim, rim * 0.75f);
}

void DrawPip(Canvas& c, float cx, float cy, float rx, float ry, Rgb colour) {
  FillShape(
      c, static_cast<int>(cx - rx - 1), static_cast<int>(cy - ry - 1),
      static_cast<int>(cx + rx + 2), static_cast<int>(cy + ry + 2),
      [&](float x, float y) { return InEllipse(x, y, cx, cy, rx, ry); },
      [&](float x, float y) {
        // Hollowed: dark at the upper left where the light does not reach.
        float k = ((x - cx) / rx + (y - cy) / ry) * 0.5f;
        return Shade(colour, 0.75f + 0.5f * std::max(0.f, k));
      },
      false);
}

}  // namespace

Canvas DrawDie(int face, bool lit) {
  Look look = lit ? Look{MakeRgb(255, 244, 170), MakeRgb(226, 196, 110), MakeRgb(200, 120, 20),
                         MakeRgb(60, 24, 8)}
                  : Look{MakeRgb(250, 248, 238), MakeRgb(204, 200, 186), MakeRgb(96, 96, 104),
                         MakeRgb(24, 24, 36)};
  Canvas c(place::kDieW, place::kDieH);
  FillShape(
      c, 0, 0, c.w, c.h,
      [](float x, float y) { return InRoundRect(x, y, kX0, kY0, kX1, kY1, kRound); },
      [&](float x, float y) { return BodyColour(look, x, y); }, true);
  // Top face: the value.
  const Pips& top = kPips[face];
  for (int i = 0; i < top.n; ++i) {
    float px = kX0 + 7 + top.at[i][0] * (kX1 - kX0 - 14);
    float py = kY0 + 6 + top.at[i][1] * (kEdge - kY0 - 12);
    DrawPip(c, px, py, 4.6f, face == 1 ? 4.6f : 4.1f,
            face == 1 && !lit ? MakeRgb(190, 20, 20) : look.pip);
  }
  // Front face, foreshortened.
  const Pips& front = kPips[kFront[face]];
  for (int i = 0; i < front.n; ++i) {
    float px = kX0 + 7 + front.at[i][0] * (kX1 - kX0 - 14);
    float py = kEdge + 4 + front.at[i][1] * (kY1 - kEdge - 9);
    DrawPip(c, px, py, 3.8f, 1.9f, Shade(look.pip, 1.3f));
  }
  return c;
}
