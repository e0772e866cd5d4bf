/*
 * Provides the floating-point canvas that the drawing code paints into, and turns finished
 * canvases into palette sprites. Colours map onto a fixed 3-3-2 palette: three bits of red, three
 * of green and two of blue. PaletteColour decodes an index, and NearestIndex searches each channel
 * separately. Reduce leads to the file encoders: it thresholds coverage into a mask, blends
 * partial edges with a backdrop, and error-diffuses only the pixels marked smooth. Expand goes the
 * other way, so a reduced sprite can be composed into a larger picture.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>

namespace {

const int kLevels8[8] = {0, 36, 73, 109, 146, 182, 219, 255};
const int kLevels4[4] = {0, 85, 170, 255};

// Index of the closest level; on a tie the lower index wins, because only a strictly smaller
// distance replaces it.
int NearestLevel(float v, const int* levels, int n) {
  int best = 0;
  float dist = 1e9f;
  for (int i = 0; i < n; ++i) {
    float d = std::fabs(v - static_cast<float>(levels[i]));
    if (d < dist) {
      dist = d;
      best = i;
    }
  }
  return best;
}

}  // namespace

Rgb Mix(Rgb a, Rgb b, float t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb Scale(Rgb c, float f) { return Rgb{c.r * f, c.g * f, c.b * f}; }

Rgb Clamp(Rgb c) {
  return Rgb{std::clamp(c.r, 0.f, 255.f), std::clamp(c.g, 0.f, 255.f), std::clamp(c.b, 0.f, 255.f)};
}

Canvas::Canvas(int width, int height, Rgb fill, float coverage, bool dither)
    : w(width),
      h(height),
      px(width * height, fill),
      cov(width * height, coverage),
      smooth(width * height, dither ? 1 : 0) {}

void Canvas::Blend(int x, int y, Rgb c, float a, bool dither) {
  if (!In(x, y) || a <= 0) return;
  a = std::min(a, 1.f);
  int i = y * w + x;
  // A pixel with no coverage yet takes c outright, so the canvas fill colour never bleeds into the
  // first stroke.
  px[i] = cov[i] > 0 ? Mix(px[i], c, a) : c;
  cov[i] = std::max(cov[i], a);
  // Only strokes of at least half weight decide whether the pixel is dithered, so faint
  // antialiased fringes leave its mode alone.
  if (a >= 0.5f) smooth[i] = dither ? 1 : 0;
}

void Canvas::Put(const Canvas& src, int dx, int dy) {
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      // Half-covered edge pixels of src are copied as fully opaque, without blending into what
      // lies below.
      if (!In(x + dx, y + dy) || src.Cov(x, y) < 0.5f) continue;
      int i = (y + dy) * w + x + dx;
      px[i] = src.At(x, y);
      cov[i] = 1;
      smooth[i] = src.smooth[y * src.w + x];
    }
}

Canvas Canvas::Crop(int x0, int y0, int cw, int ch) const {
  Canvas out(cw, ch);
  for (int y = 0; y < ch; ++y)
    for (int x = 0; x < cw; ++x) {
      // Parts of the crop that fall outside this canvas stay transparent.
      if (!In(x + x0, y + y0)) continue;
      int i = (y + y0) * w + x + x0;
      out.px[y * cw + x] = px[i];
      out.cov[y * cw + x] = cov[i];
      out.smooth[y * cw + x] = smooth[i];
    }
  return out;
}

uint8_t NearestIndex(Rgb c) {
  int r = NearestLevel(c.r, kLevels8, 8);
  int g = NearestLevel(c.g, kLevels8, 8);
  int b = NearestLevel(c.b, kLevels4, 4);
  // Red and green choose among levels 0..7 and blue among 0..3: Rgb(214, 168, 72) picks 219, 182
  // and 85, giving 6 << 5 | 5 << 2 | 1 = 213.
  return static_cast<uint8_t>(r << 5 | g << 2 | b);
}

Rgb PaletteColour(uint8_t i) {
  return Rgb{static_cast<float>(kLevels8[(i >> 5) & 7]), static_cast<float>(kLevels8[(i >> 2) & 7]),
             static_cast<float>(kLevels4[i & 3])};
}

Backdrop Behind(const Canvas& under, int x0, int y0) {
  // Captures under by reference, so the backdrop must not outlive it; positions off its edge reuse
  // the nearest edge pixel.
  return [&under, x0, y0](int x, int y) {
    int ux = std::clamp(x + x0, 0, under.w - 1), uy = std::clamp(y + y0, 0, under.h - 1);
    return under.At(ux, uy);
  };
}

Backdrop Plain(Rgb colour) {
  return [colour](int, int) { return colour; };
}

Sprite Reduce(const Canvas& c, const Backdrop& back) {
  Sprite s;
  s.pic = Indexed{c.w, c.h, std::vector<uint8_t>(c.w * c.h, 0)};
  s.mask = Mask{c.w, c.h, std::vector<uint8_t>(c.w * c.h, 0)};
  std::vector<Rgb> work(c.w * c.h);
  for (int i = 0; i < c.w * c.h; ++i) {
    // Pixels below half coverage keep index 0 and mask 0.
    if (c.cov[i] < 0.5f) continue;
    s.mask.opaque[i] = 1;
    Rgb v = c.px[i];
    // Without a backdrop, partially covered pixels keep their own colour unblended.
    if (c.cov[i] < 1 && back) v = Mix(back(i % c.w, i / c.w), v, c.cov[i]);
    // Whole levels keep the result independent of the last bits of the maths.
    work[i] = Rgb{std::round(v.r), std::round(v.g), std::round(v.b)};
  }
  // Error flows only into opaque smooth pixels; no y < 0 check is needed because every spread step
  // moves sideways or down.
  auto diffusable = [&](int x, int y) {
    return x >= 0 && x < c.w && y < c.h && s.mask.opaque[y * c.w + x] && c.smooth[y * c.w + x];
  };
  for (int y = 0; y < c.h; ++y) {
    bool rtl = y & 1;  // serpentine scan avoids drifting streaks
    for (int k = 0; k < c.w; ++k) {
      int x = rtl ? c.w - 1 - k : k;
      int i = y * c.w + x;
      if (!s.mask.opaque[i]) continue;
      Rgb want = Clamp(work[i]);
      uint8_t idx = NearestIndex(want);
      s.pic.px[i] = idx;
      // Flat pixels take the nearest entry and pass on no error.
      if (!c.smooth[i]) continue;
      Rgb got = PaletteColour(idx);
      Rgb err{want.r - got.r, want.g - got.g, want.b - got.b};
      int dir = rtl ? -1 : 1;
      // Floyd-Steinberg weights, mirrored on right-to-left rows so the 7/16 share always goes to
      // the next pixel in scan order.
      const struct {
        int dx, dy;
        float f;
      } spread[4] = {{dir, 0, 7 / 16.f}, {-dir, 1, 3 / 16.f}, {0, 1, 5 / 16.f}, {dir, 1, 1 / 16.f}};
      for (const auto& s2 : spread) {
        int nx = x + s2.dx, ny = y + s2.dy;
        if (!diffusable(nx, ny)) continue;
        Rgb& n = work[ny * c.w + nx];
        n.r += err.r * s2.f;
        n.g += err.g * s2.f;
        n.b += err.b * s2.f;
      }
    }
  }
  return s;
}

Canvas Expand(const Sprite& s) {
  Canvas out(s.pic.w, s.pic.h);
  for (int i = 0; i < s.pic.w * s.pic.h; ++i) {
    // Pixels come back fully covered and not marked smooth, whatever they were on the canvas that
    // was reduced.
    if (!s.mask.opaque[i]) continue;
    out.px[i] = PaletteColour(s.pic.px[i]);
    out.cov[i] = 1;
  }
  return out;
}
