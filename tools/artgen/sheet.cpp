// The score pad: a sheet of paper on the table with the title, the grid of
// four columns and the row labels.
#include <cmath>
#include <string>

#include "font.h"
#include "pictures.h"
#include "render.h"

namespace {

constexpr int kW = 370, kH = 600;
constexpr float kPadX0 = 4, kPadY0 = 4, kPadX1 = 370, kPadY1 = 522;

const Rgb kPaper = MakeRgb(255, 255, 255);
const Rgb kRule = MakeRgb(146, 182, 255);
const Rgb kFrame = MakeRgb(0, 73, 170);
const Rgb kLabel = MakeRgb(0, 36, 85);
const Rgb kSumTint = MakeRgb(255, 255, 170);

// Labelled rows: the y of the line above each, the label, and whether it is a sum.
struct RowLabel {
  int line;
  const char* text;
  bool sum;
};
const RowLabel kRows[] = {
    {82, "Einer", false},        {104, "Zweier", false},     {126, "Dreier", false},
    {148, "Vierer", false},      {170, "Fünfer", false},     {192, "Sechser", false},
    {214, "Summe", true},        {236, "Bonus", true},       {258, "Summe 1", true},
    {280, "3er Pasch", false},   {302, "4er Pasch", false},  {324, "Fullhouse", false},
    {346, "Kleine Str.", false}, {368, "Große Str.", false}, {390, "5er Pasch", false},
    {412, "Chance", false},      {434, "Summe 2", true},     {456, "Summe 1", true},
    {478, "Gesamt", true},
};
constexpr int kTop = 60, kBottom = 500;             // outer lines of the table
const int kThick[] = {60, 82, 214, 280, 434, 500};  // section lines, two pixels
constexpr int kLeft = 8, kLabelEdge = 90, kColumn = 70;

void HLine(Canvas& c, int y, int x0, int x1, Rgb colour) {
  for (int x = x0; x <= x1; ++x) c.Blend(x, y, colour, 1, false);
}

void VLine(Canvas& c, int x, int y0, int y1, Rgb colour) {
  for (int y = y0; y <= y1; ++y) c.Blend(x, y, colour, 1, false);
}

// Sum rows are tinted, so that they stand apart from the rows one enters.
void TintSums(Canvas& c) {
  for (const RowLabel& row : kRows) {
    if (!row.sum) continue;
    for (int y = row.line + 1; y < row.line + 22; ++y)
      for (int x = kLeft; x < kW; ++x) c.Blend(x, y, kSumTint, 1, false);
  }
}

void DrawGrid(Canvas& c) {
  for (const RowLabel& row : kRows) HLine(c, row.line, kLeft, kW - 1, kRule);
  HLine(c, kBottom, kLeft, kW - 1, kRule);
  for (int k = 1; k < 4; ++k) VLine(c, kLabelEdge + k * kColumn, kTop, kBottom, kRule);
  for (int y : kThick) {
    HLine(c, y, kLeft, kW - 1, kFrame);
    HLine(c, y - 1, kLeft, kW - 1, kFrame);
  }
  for (int x : {kLeft, kLeft + 1, kLabelEdge - 1, kLabelEdge, kW - 2, kW - 1})
    VLine(c, x, kTop - 1, kBottom, kFrame);
}

void DrawLabels(Canvas& c) {
  Font plain("DejaVuSansCondensed.ttf"), bold("DejaVuSansCondensed-Bold.ttf");
  for (const RowLabel& row : kRows) {
    const Font& f = row.sum ? bold : plain;
    DrawText(c, f, Utf32(row.text), 12.5f, kLeft + 6, row.line + 16, kLabel);
  }
}

void DrawTitle(Canvas& c) {
  Font title("DejaVuSerif-BoldItalic.ttf");
  const std::u32string text = U"Quaderon";
  const float size = 30;
  float w = title.Measure(text, size);
  float x = (kPadX0 + kPadX1 - w) / 2;
  DrawText(c, title, text, size, x + 1.5f, 48.5f, MakeRgb(170, 170, 200));
  DrawText(c, title, text, size, x, 47, MakeRgb(146, 0, 0));
}

bool OnPad(float x, float y) { return x >= kPadX0 && x < kPadX1 && y >= kPadY0 && y < kPadY1; }

// A glued binding at the top of the pad.
Rgb PadColour(float y) {
  if (y < kPadY0 + 9) {
    float fold = y < kPadY0 + 7 ? 1.0f - 0.1f * (y - kPadY0) / 7 : 0.7f;
    return Shade(MakeRgb(150, 36, 30), fold);
  }
  return kPaper;
}

}  // namespace

float PadShadow(float x, float y) {
  // Distance from the pad moved a little to the lower right.
  float dx = std::max({kPadX0 + 3 - x, 0.f, x - (kPadX1 + 3)});
  float dy = std::max({kPadY0 + 3 - y, 0.f, y - (kPadY1 + 3)});
  float d = std::sqrt(dx * dx + dy * dy);
  if (d == 0 && OnPad(x, y)) return 1;
  return 0.6f + 0.4f * Smooth(0, 8, d);
}

Rgb PaperColour() { return kPaper; }
Rgb SumColour() { return kSumTint; }
Rgb BlueInk() { return MakeRgb(0, 36, 170); }
Rgb RedInk() { return MakeRgb(182, 0, 0); }

Canvas DrawSheet(Surface s) {
  Canvas c(kW, kH, Rgb{}, 1, true);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      float sx = x + 0.5f, sy = y + 0.5f;
      bool pad = OnPad(sx, sy);
      c.At(x, y) = pad ? PadColour(sy) : Shade(TableSurface(s, sx, sy), PadShadow(sx, sy));
      c.smooth[y * kW + x] = pad ? 0 : 1;
    }
  DrawTitle(c);
  TintSums(c);
  DrawGrid(c);
  DrawLabels(c);
  return c;
}
