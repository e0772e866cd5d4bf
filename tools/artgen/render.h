// Supersampled shape filling and small geometric helpers.
#pragma once
#include <algorithm>
#include <cmath>

#include "canvas.h"

constexpr float kPi = 3.14159265358979f;

// Fills the pixels of box [x0, x1) x [y0, y1) that the shape covers:
// `inside`(x, y) tests n x n sample points per pixel, `shade`(x, y) colours the
// pixel at the centre of its covered samples.
template <class Inside, class Shade>
void FillShape(Canvas& c, int x0, int y0, int x1, int y1, Inside inside, Shade shade, bool dither,
               int n = 4) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, c.w);
  y1 = std::min(y1, c.h);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      float sx = 0, sy = 0;
      for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
          float px = x + (i + 0.5f) / n, py = y + (j + 0.5f) / n;
          if (!inside(px, py)) continue;
          ++hits;
          sx += px;
          sy += py;
        }
      if (hits)
        c.Blend(x, y, shade(sx / hits, sy / hits), static_cast<float>(hits) / (n * n), dither);
    }
}

inline bool InEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  float dx = (x - cx) / rx, dy = (y - cy) / ry;
  return dx * dx + dy * dy <= 1;
}

inline bool InRoundRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

// Distance from (x, y) to the edge of a rounded rectangle, positive inside.
inline float RoundRectDepth(float x, float y, float x0, float y0, float x1, float y1, float r) {
  float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return r - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
}

inline float Smooth(float e0, float e1, float v) {
  float t = std::clamp((v - e0) / (e1 - e0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

inline Rgb Shade(Rgb c, float light) { return Clamp(Scale(c, light)); }
