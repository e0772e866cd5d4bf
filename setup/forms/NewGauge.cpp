/*
 * Draws a progress gauge inside a sunken frame and keeps MinValue ≤ Progress ≤ MaxValue through
 * its setters. Each setter repaints only on a real change. Paint draws the frame, then renders the
 * inside on an off-screen bitmap and copies it in at the frame's offset. PaintInside converts the
 * progress into a percentage and a bar width using rounded 64-bit scaling. It then paints the text
 * twice, each time clipped to one side of the bar's edge.
 */
#include "NewGauge.h"

#include <climits>

#include "Border3D.h"
#include "Format.h"
#include "SetupErrors.h"

namespace {

// The frame of style b3Sunken takes this many pixels on each side.
const int kFrame = 2;

// number * numerator / denominator rounded to the nearest integer, halves
// away from zero, over 64 bits (the platform's MulDiv); false when the
// denominator is 0 or the result leaves 32 bits.
bool MulDivRounded(int64_t number, int64_t numerator, int64_t denominator, int32_t& result) {
  if (denominator == 0) return false;
  int64_t product = number * numerator;
  bool negative = (product < 0) != (denominator < 0);
  // Rounding works on magnitudes and the sign is applied afterwards. For example, -5 / 2 takes a =
  // 5, b = 2, gives (5 + 1) / 2 = 3, and so returns -3: halves round away from zero.
  int64_t a = product < 0 ? -product : product, b = denominator < 0 ? -denominator : denominator;
  int64_t q = (a + b / 2) / b;
  if (negative) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return false;
  result = int32_t(q);
  return true;
}

[[noreturn]] void FailRange(int64_t low, int64_t high) {
  throw EInvalidOperation(Format("Value must be between %d and %d", {low, high}));
}

}  // namespace

TNewGauge::TNewGauge(TControl* parent, int left, int top, int width, int height)
    : TGraphicControl(parent, left, top, width, height, "TNewGauge") {}

void TNewGauge::SetMinValue(int32_t value) {
  // The value is rejected before any change. An accepted minimum then pulls the progress up, if
  // needed, so it stays in range.
  if (value > FMaxValue) FailRange(-INT32_MAX, int64_t(FMaxValue) - 1);
  if (value == FMinValue) return;
  FMinValue = value;
  if (FProgress < value) FProgress = value;
  Repaint();
}

void TNewGauge::SetMaxValue(int32_t value) {
  if (value < FMinValue) FailRange(int64_t(FMinValue) + 1, INT32_MAX);
  if (value == FMaxValue) return;
  FMaxValue = value;
  // Lowering the maximum pulls the progress down with it.
  if (FProgress > value) FProgress = value;
  Repaint();
}

void TNewGauge::SetProgress(int32_t value) {
  // Out-of-range values are clamped, not rejected: with a range of 0..100, 150 becomes 100.
  if (value < FMinValue) value = FMinValue;
  if (value > FMaxValue) value = FMaxValue;
  if (value == FProgress) return;
  FProgress = value;
  Repaint();
}

void TNewGauge::SetShowText(bool on) {
  if (on == FShowText) return;
  FShowText = on;
  Repaint();
}

void TNewGauge::SetForeColor(TColor color) {
  if (color == FForeColor) return;
  FForeColor = color;
  Repaint();
}

void TNewGauge::SetBackColor(TColor color) {
  if (color == FBackColor) return;
  FBackColor = color;
  Repaint();
}

void TNewGauge::Paint(TCanvas& canvas) {
  RECT r = ClientRect();
  DrawBorder3D(canvas, r, b3Sunken);
  // ClientRect starts at 0, 0, so right and bottom are the full size, and the frame takes kFrame
  // pixels from each side.
  int width = r.right - 2 * kFrame, height = r.bottom - 2 * kFrame;
  if (width < 1 || height < 1) return;
  TBitmapCanvas inside(canvas.Handle(), width, height);
  PaintInside(inside.Canvas(), width, height);
  inside.CopyTo(canvas, kFrame, kFrame);
}

void TNewGauge::PaintInside(TCanvas& canvas, int width, int height) {
  // The differences are taken in 64 bits, so even the range INT32_MIN..INT32_MAX cannot overflow.
  const int64_t span = int64_t(FMaxValue) - FMinValue, done = int64_t(FProgress) - FMinValue;
  int32_t percent = 0, filled = 0;
  std::string text = "0 %";
  if (span != 0) {
    // Example: range 0..200, progress 50, inner width 150 gives percent 25 and filled 38, since
    // 37.5 rounds up. If the scaling fails, the bar width falls back to 0.
    text = MulDivRounded(100, done, span, percent) ? Format("%d %%", {percent}) : "?";
    if (!MulDivRounded(width, done, span, filled)) filled = 0;
  }
  const RECT all = {0, 0, width, height};
  const RECT bar = {0, 0, filled, height}, rest = {filled, 0, width, height};
  TFontSpec font = Font();
  canvas.SetTransparent(true);
  // The text in each colour, clipped to the half where it shows.
  auto paintHalf = [&](const RECT& half, TColor fill, TColor ink) {
    canvas.SetClipRect(half);
    canvas.FillRect(half, fill);
    if (!FShowText) return;
    font.Color = ink;
    canvas.SetFont(font);
    RECT box = all;
    canvas.DrawText(text, box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  };
  paintHalf(bar, FForeColor, FBackColor);
  paintHalf(rest, FBackColor, FForeColor);
}
