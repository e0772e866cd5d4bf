// The brass roll button and the card that shows the total of several columns.
#include <cmath>

#include "font.h"
#include "pictures.h"
#include "render.h"

namespace {

constexpr float kBx0 = 0.5f, kBy0 = 0.5f, kBx1 = 119.5f, kBy1 = 33.5f, kBr = 10;

Rgb Brass(float x, float y, bool pressed) {
  float depth = RoundRectDepth(x, y, kBx0, kBy0, kBx1, kBy1, kBr);
  float t = (y - kBy0) / (kBy1 - kBy0);
  // A plate lit from above; pressed, it sinks and the light comes from below.
  float light = pressed ? 0.66f + 0.16f * t : 1.12f - 0.34f * t;
  Rgb c = Shade(MakeRgb(214, 168, 72), light);
  // Soft sheen along the upper third.
  if (!pressed)
    c = Mix(c, MakeRgb(255, 236, 170), 0.35f * std::exp(-((t - 0.25f) * (t - 0.25f)) / 0.01f));
  // Bevel: a lit rim above, a dark one below (the other way round when pressed).
  if (depth < 3.5f) {
    float up = t < 0.5f ? 1.f : -1.f;
    if (pressed) up = -up;
    c = Shade(c, 1 + 0.25f * up * (1 - depth / 3.5f));
  }
  if (depth < 1.2f) c = MakeRgb(84, 52, 16);  // dark outline
  return Clamp(c);
}

}  // namespace

Canvas DrawButton(bool pressed) {
  Canvas c(120, 34);
  FillShape(
      c, 0, 0, c.w, c.h,
      [](float x, float y) { return InRoundRect(x, y, kBx0, kBy0, kBx1, kBy1, kBr); },
      [&](float x, float y) { return Brass(x, y, pressed); }, true);
  Font font("DejaVuSans-Bold.ttf");
  const std::u32string text = U"Würfeln";
  const float size = 16;
  float w = font.Measure(text, size);
  float x = (120 - w) / 2 + (pressed ? 1 : 0), base = 23 + (pressed ? 1 : 0);
  DrawText(c, font, text, size, x, base + 1, MakeRgb(255, 230, 160));  // engraved: lit lower edge
  DrawText(c, font, text, size, x, base, MakeRgb(74, 40, 10));
  return c;
}

Canvas DrawTotalBox(const Canvas& panel) {
  Canvas c = panel.Crop(place::kTotalX - place::kPanelX, place::kTotalY, 70, 51);
  const Rgb frame = MakeRgb(0, 73, 170);
  FillShape(
      c, 0, 0, c.w, c.h, [](float x, float y) { return InRoundRect(x, y, 0, 0, 70, 51, 5); },
      [&](float x, float y) {
        float depth = RoundRectDepth(x, y, 0, 0, 70, 51, 5);
        return depth < 2 ? frame : y > 21 ? SumColour() : PaperColour();
      },
      false);
  for (int x = 2; x < 68; ++x) c.Blend(x, 20, frame, 1, false);
  Font font("DejaVuSansCondensed-Bold.ttf");
  const std::u32string text = U"Gesamt";
  float w = font.Measure(text, 12.5f);
  DrawText(c, font, text, 12.5f, (70 - w) / 2, 15, MakeRgb(0, 36, 85));
  return c;
}
