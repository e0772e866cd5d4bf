// The right-hand panel: a table top of oak boards.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "render.h"

namespace {

constexpr int kW = 430, kH = 600;
constexpr int kBoard = 120;  // board height; the grain runs across the panel

}  // namespace

Rgb TableWood(float x, float y) {
  int board = static_cast<int>(y) / kBoard;
  uint32_t seed = 1000 + board * 17;
  float shift = static_cast<float>(Hash3(board, 0, 77) % 1000);
  float wx = x + shift;
  // Growth rings: stretched, gently warped bands.
  float warp = 22 * Fractal(wx * 0.004f, y * 0.02f, 3, seed);
  float ring = std::sin((y * 0.55f + warp + 6 * ValueNoise(wx * 0.01f, y * 0.05f, seed + 1)) * 0.9f);
  float rings = std::pow(std::fabs(ring), 0.35f);
  // Fibres: fine streaks along the grain.
  float fibre = Fractal(wx * 0.03f, y * 0.9f, 3, seed + 2);
  float patch = Fractal(wx * 0.006f, y * 0.03f, 2, seed + 3);
  Rgb light = MakeRgb(206, 150, 92), dark = MakeRgb(150, 96, 50);
  Rgb c = Mix(dark, light, 0.25f + 0.55f * rings + 0.2f * patch);
  c = Scale(c, 0.88f + 0.22f * fibre);
  // Seams between the boards: a dark groove with a lit lower lip.
  float in_board = std::fmod(y, static_cast<float>(kBoard));
  if (in_board < 1.5f) c = Scale(c, 0.45f);
  else if (in_board < 3) c = Scale(c, 1.12f);
  else if (in_board > kBoard - 2) c = Scale(c, 0.75f);
  return Clamp(c);
}

Canvas DrawPanel() {
  Canvas c(kW, kH, Rgb{}, 1, true);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float sx = x + place::kPanelX + 0.5f, sy = y + 0.5f;
      c.At(x, y) = Shade(TableWood(sx, sy), PadShadow(sx, sy));
    }
  return c;
}
