/*
 * Draws shapes onto a TPicture16. Rectangles, gradients and lines go pixel by pixel through Plot,
 * which drops points outside the picture. Disks and quads instead scan every pixel of the picture
 * and test its centre, so they stay within bounds without Plot.
 */
#include "draw16.h"

#include <functional>

namespace {

void Plot(TPicture16& p, int x, int y, uint8_t colour) {
  if (p.In(x, y)) p.At(x, y) = colour;
}

// Whether the pixel centre lies inside the convex quad.
bool InQuad(const double (&x)[4], const double (&y)[4], double px, double py) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    int j = (i + 1) % 4;
    // This is the sign of the cross product of the centre against each edge. The centre is inside
    // when no two edges give opposite signs, which works for either winding; a centre lying on an
    // edge counts as inside.
    double c = (x[j] - x[i]) * (py - y[i]) - (y[j] - y[i]) * (px - x[i]);
    if (c > 0) pos = true;
    if (c < 0) neg = true;
  }
  return !(pos && neg);
}

void ForQuad(TPicture16& p, const double (&x)[4], const double (&y)[4],
             const std::function<uint8_t(int, int)>& colourAt) {
  for (int py = 0; py < p.h; ++py)
    for (int px = 0; px < p.w; ++px)
      if (InQuad(x, y, px + 0.5, py + 0.5)) p.At(px, py) = colourAt(px, py);
}

}  // namespace

void FillRect(TPicture16& p, int left, int top, int right, int bottom, uint8_t colour) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) Plot(p, x, y, colour);
}

void FrameRect(TPicture16& p, int left, int top, int right, int bottom, uint8_t colour) {
  FillRect(p, left, top, right, top + 1, colour);
  FillRect(p, left, bottom - 1, right, bottom, colour);
  FillRect(p, left, top, left + 1, bottom, colour);
  FillRect(p, right - 1, top, right, bottom, colour);
}

void FillGradient(TPicture16& p, int left, int top, int right, int bottom, uint8_t a, uint8_t b) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      Plot(p, x, y,
           Dithered(a, b, double(y - top) / (bottom - top - 1 > 0 ? bottom - top - 1 : 1), x, y));
}

void FillDisk(TPicture16& p, double cx, double cy, double r, uint8_t colour) {
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) p.At(x, y) = colour;
    }
}

void FillQuad(TPicture16& p, const double (&x)[4], const double (&y)[4], uint8_t colour) {
  ForQuad(p, x, y, [&](int, int) { return colour; });
}

void DitherQuad(TPicture16& p, const double (&x)[4], const double (&y)[4], uint8_t a, uint8_t b,
                double t) {
  ForQuad(p, x, y, [&](int px, int py) { return Dithered(a, b, t, px, py); });
}

void Line(TPicture16& p, int x1, int y1, int x2, int y2, uint8_t colour) {
  // dy is kept negative, as this error form of Bresenham's line needs. err then decides at each
  // step whether to move in x, in y or in both.
  int dx = x2 > x1 ? x2 - x1 : x1 - x2, dy = y2 > y1 ? y1 - y2 : y2 - y1;
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1, err = dx + dy;
  for (;;) {
    Plot(p, x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}
