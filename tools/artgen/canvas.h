// True-colour drawing surface of the art generator and its reduction to the
// game's fixed 3-3-2 palette.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb MakeRgb(float r, float g, float b) { return Rgb{r, g, b}; }
Rgb Mix(Rgb a, Rgb b, float t);  // a at t = 0, b at t = 1
Rgb Scale(Rgb c, float f);
Rgb Clamp(Rgb c);

// A picture in the making: colour, coverage (0 transparent .. 1 opaque) and,
// per pixel, whether it is smooth art (dithered) or a flat area (nearest colour).
struct Canvas {
  int w = 0, h = 0;
  std::vector<Rgb> px;
  std::vector<float> cov;
  std::vector<uint8_t> smooth;

  Canvas() = default;
  Canvas(int width, int height, Rgb fill = Rgb{}, float coverage = 0, bool dither = false);
  Rgb& At(int x, int y) { return px[y * w + x]; }
  const Rgb& At(int x, int y) const { return px[y * w + x]; }
  float& Cov(int x, int y) { return cov[y * w + x]; }
  float Cov(int x, int y) const { return cov[y * w + x]; }
  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }

  // Paints colour c over pixel (x, y) with weight a (0..1), marking it opaque.
  void Blend(int x, int y, Rgb c, float a, bool dither);
  // Copies the opaque pixels of src at (dx, dy).
  void Put(const Canvas& src, int dx, int dy);
  Canvas Crop(int x, int y, int cw, int ch) const;
};

// 8-bit picture in palette indices.
struct Indexed {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

// Black-and-white mask: 1 = opaque.
struct Mask {
  int w = 0, h = 0;
  std::vector<uint8_t> opaque;
};

struct Sprite {
  Indexed pic;
  Mask mask;
};

uint8_t NearestIndex(Rgb c);
Rgb PaletteColour(uint8_t index);

// Reduces a canvas to the palette: pixels with coverage below one half become
// transparent (black in the picture, white in the mask); opaque edge pixels are
// blended with `back` (the colour behind them on screen) by their coverage.
// Smooth pixels get Floyd-Steinberg error diffusion, flat ones the nearest entry.
using Backdrop = std::function<Rgb(int x, int y)>;
Sprite Reduce(const Canvas& c, const Backdrop& back = nullptr);
// The backdrop of a picture drawn at (x, y) over `under`.
Backdrop Behind(const Canvas& under, int x, int y);
Backdrop Plain(Rgb colour);

// Turns a reduced sprite back into a true-colour canvas (for composing
// pictures that show others exactly as they appear on screen).
Canvas Expand(const Sprite& s);
