// The round mat the dice lie on: a felt coaster in a leather rim that carries
// the game's name.
#include <cmath>
#include <string>

#include "font.h"
#include "noise.h"
#include "pictures.h"
#include "render.h"

namespace {

constexpr int kW = 240, kH = 210;
constexpr float kCx = 120, kCy = 96, kRx = 119, kRy = 94, kSide = 12;
constexpr float kFelt = 0.84f;  // felt radius as a share of the whole

// Position on the top ellipse: 0 at the centre, 1 at the edge.
float Radius(float x, float y) {
  float dx = (x - kCx) / kRx, dy = (y - kCy) / kRy;
  return std::sqrt(dx * dx + dy * dy);
}

bool InsideMat(float x, float y) {
  float top = y - std::clamp(y - kCy, 0.f, kSide);  // extrude the disc downwards
  return InEllipse(x, top, kCx, kCy, kRx, kRy);
}

Rgb Leather(float x, float y) {
  float grain = Fractal(x * 0.35f, y * 0.35f, 3, 501);
  return Scale(MakeRgb(112, 44, 30), 0.85f + 0.3f * grain);
}

Rgb MatColour(float x, float y) {
  float r = Radius(x, y);
  if (!InEllipse(x, y, kCx, kCy, kRx, kRy)) {
    // The rim's side, darker towards the bottom edge.
    float t = Smooth(
        0, kSide,
        y - (kCy + kRy * std::sqrt(std::max(0.f, 1 - ((x - kCx) / kRx) * ((x - kCx) / kRx)))));
    return Scale(Leather(x, y), 0.62f - 0.2f * t);
  }
  // Light from the upper left.
  float light = 1.05f - 0.18f * ((x - kCx) / kRx + (y - kCy) / kRy);
  if (r > kFelt) {
    // Rolled leather rim: lighter on its crest.
    float t = (r - kFelt) / (1 - kFelt);
    float crest = 1 - std::fabs(t - 0.45f) * 1.4f;
    return Clamp(Scale(Leather(x, y), light * (0.8f + 0.35f * crest)));
  }
  float fuzz = Fractal(x * 0.9f, y * 0.9f, 2, 502);
  float cloud = Fractal(x * 0.05f, y * 0.05f, 2, 503);
  Rgb felt = Scale(MakeRgb(34, 112, 62), 0.82f + 0.22f * fuzz + 0.12f * cloud);
  // A soft dip towards the rim and a thin gold inlay ring.
  felt = Scale(felt, light * (1 - 0.25f * Smooth(0.7f, kFelt, r)));
  float ring = std::fabs(r - 0.79f);
  if (ring < 0.008f) felt = MakeRgb(214, 176, 84);
  return Clamp(felt);
}

// The name, in gold capitals along the lower rim.
void DrawName(Canvas& c) {
  Font font("DejaVuSerif-Bold.ttf");
  const std::u32string name = U"QUADERON";
  const float size = 11.5f, spacing = 5.5f;
  const float scale = (kFelt + 1) / 2 - 0.01f;  // middle of the rim
  float total = 0;
  for (char32_t ch : name) total += font.Render(ch, size).advance + spacing;
  total -= spacing;
  // Walk the lower arc of the rim from left to right, by arc length.
  float phi = kPi / 2, len = 0;
  auto point = [&](float a) {
    return std::pair<float, float>{kCx + scale * kRx * std::cos(a),
                                   kCy + scale * kRy * std::sin(a)};
  };
  while (len < total / 2) {
    auto [x0, y0] = point(phi);
    phi += 0.001f;
    auto [x1, y1] = point(phi);
    len += std::hypot(x1 - x0, y1 - y0);
  }
  for (char32_t ch : name) {
    float adv = font.Render(ch, size).advance;
    // Centre the letter on the arc: find its midpoint and turn it to the tangent.
    float mid = phi, walked = 0;
    while (walked < adv / 2) {
      auto [x0, y0] = point(mid);
      mid -= 0.001f;
      auto [x1, y1] = point(mid);
      walked += std::hypot(x1 - x0, y1 - y0);
    }
    auto [mx, my] = point(mid);
    float tx = scale * kRx * std::sin(mid), ty = -scale * kRy * std::cos(mid);
    float angle = std::atan2(ty, tx);
    // Pen start: back half the advance along the tangent, down to the baseline.
    float ca = std::cos(angle), sa = std::sin(angle);
    float down = 4.5f;  // baseline below the arc so the capitals straddle it
    float px = mx - ca * adv / 2 - sa * down, py = my - sa * adv / 2 + ca * down;
    int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    GlyphImage g = font.Render(ch, size, 1, -angle, px - ix, py - iy);
    StampGlyph(c, g, ix + 1, iy + 1, MakeRgb(50, 14, 8), false);
    StampGlyph(c, g, ix, iy, MakeRgb(236, 196, 96), false);
    walked = 0;
    while (walked < adv + spacing) {
      auto [x0, y0] = point(phi);
      phi -= 0.001f;
      auto [x1, y1] = point(phi);
      walked += std::hypot(x1 - x0, y1 - y0);
    }
  }
}

}  // namespace

Canvas DrawMat() {
  Canvas c(kW, kH);
  FillShape(c, 0, 0, kW, kH, InsideMat, MatColour, true);
  DrawName(c);
  return c;
}
