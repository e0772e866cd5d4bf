// The table under the pictures: oak boards, green felt or slate, in screen
// coordinates.
#include "table.h"

#include <cmath>

#include "noise.h"

namespace {

constexpr int kBoard = 120;  // board height; the grain runs across the panel

Rgb OakBoards(float x, float y) {
  int board = static_cast<int>(y) / kBoard;
  uint32_t seed = 1000 + board * 17;
  float shift = static_cast<float>(Hash3(board, 0, 77) % 1000);
  float wx = x + shift;
  // Growth rings: stretched, gently warped bands.
  float warp = 22 * Fractal(wx * 0.004f, y * 0.02f, 3, seed);
  float ring =
      std::sin((y * 0.55f + warp + 6 * ValueNoise(wx * 0.01f, y * 0.05f, seed + 1)) * 0.9f);
  float rings = std::pow(std::fabs(ring), 0.35f);
  // Fibres: fine streaks along the grain.
  float fibre = Fractal(wx * 0.03f, y * 0.9f, 3, seed + 2);
  float patch = Fractal(wx * 0.006f, y * 0.03f, 2, seed + 3);
  Rgb light = MakeRgb(206, 150, 92), dark = MakeRgb(150, 96, 50);
  Rgb c = Mix(dark, light, 0.25f + 0.55f * rings + 0.2f * patch);
  c = Scale(c, 0.88f + 0.22f * fibre);
  // Seams between the boards: a dark groove with a lit lower lip.
  float in_board = std::fmod(y, static_cast<float>(kBoard));
  if (in_board < 1.5f)
    c = Scale(c, 0.45f);
  else if (in_board < 3)
    c = Scale(c, 1.12f);
  else if (in_board > kBoard - 2)
    c = Scale(c, 0.75f);
  return Clamp(c);
}

// Billiard cloth: fine fibre noise over a gently mottled green.
Rgb GreenFelt(float x, float y) {
  float mottle = Fractal(x * 0.008f, y * 0.008f, 3, 2001);
  float fibre = Fractal(x * 0.45f, y * 0.45f, 2, 2002);
  float nap = ValueNoise(x * 0.06f, y * 0.9f, 2003);
  Rgb dark = MakeRgb(22, 92, 48), light = MakeRgb(48, 142, 74);
  Rgb c = Mix(dark, light, 0.3f + 0.45f * mottle + 0.15f * nap);
  return Clamp(Scale(c, 0.9f + 0.2f * fibre));
}

// A slate slab: cool grey-blue layers, lighter streaks and a fine grain.
Rgb Slate(float x, float y) {
  float warp = 30 * Fractal(x * 0.004f, y * 0.004f, 3, 3001);
  float layers = Fractal((x + y * 0.35f + warp) * 0.02f, y * 0.002f, 3, 3002);
  float streak = std::pow(ValueNoise((x * 0.25f + y) * 0.03f, x * 0.003f, 3003), 12.0f);
  float grain = Fractal(x * 0.5f, y * 0.5f, 2, 3004);
  Rgb dark = MakeRgb(52, 60, 70), light = MakeRgb(100, 110, 122);
  Rgb c = Mix(dark, light, 0.2f + 0.6f * layers);
  c = Mix(c, MakeRgb(140, 148, 158), 0.3f * streak);
  return Clamp(Scale(c, 0.92f + 0.16f * grain));
}

}  // namespace

const char* const kSurfaceNames[kSurfaces] = {"", "_felt", "_slate"};

Rgb TableSurface(Surface s, float x, float y) {
  switch (s) {
    case Surface::kFelt: return GreenFelt(x, y);
    case Surface::kSlate: return Slate(x, y);
    default: return OakBoards(x, y);
  }
}
