// The leather dice cup: the strip of frames that lift it off the dice and the
// strip of frames that shake it over the mat.
#include <cmath>

#include "noise.h"
#include "pictures.h"
#include "render.h"

namespace {

// Cup geometry around the centre of its mouth (y grows downwards): the mouth
// faces the mat, the closed base is on top.
constexpr float kMouthRx = 100, kMouthRy = 42;
constexpr float kBaseRx = 72, kBaseRy = 30;
constexpr float kHeight = 140;
// Where the mouth's centre sits in a lift frame when the cup is down.
constexpr float kRestX = 100, kRestY = 320;
constexpr float kLift = 144;  // lift of the last frame: the rim clears the dice

float RadiusAt(float t) { return kMouthRx + (kBaseRx - kMouthRx) * t; }
float DepthAt(float t) { return kMouthRy + (kBaseRy - kMouthRy) * t; }

bool InsideCup(float u, float v) {
  if (InEllipse(u, v, 0, -kHeight, kBaseRx, kBaseRy)) return true;
  if (v >= 0) return InEllipse(u, v, 0, 0, kMouthRx, kMouthRy);
  if (v < -kHeight) return false;
  return std::fabs(u) <= RadiusAt(-v / kHeight);
}

// Height share t of the front surface point that shows at (u, v).
float FrontHeight(float u, float v) {
  auto arc = [&](float t) {
    float q = u / RadiusAt(t);
    return -kHeight * t + DepthAt(t) * std::sqrt(std::max(0.f, 1 - q * q));
  };
  float lo = 0, hi = 1;
  for (int i = 0; i < 24; ++i) {
    float mid = (lo + hi) / 2;
    if (arc(mid) > v)
      lo = mid;
    else
      hi = mid;
  }
  return (lo + hi) / 2;
}

const Rgb kLeather = MakeRgb(104, 52, 28);
const Rgb kGold = MakeRgb(222, 178, 80);

float Light(float nx, float ny, float nz, float shine) {
  const float lx = -0.45f, ly = 0.55f, lz = 0.70f;  // from the upper left, in front
  float n = std::sqrt(nx * nx + ny * ny + nz * nz);
  nx /= n, ny /= n, nz /= n;
  float diffuse = std::max(0.f, nx * lx + ny * ly + nz * lz);
  // Half-way vector between light and viewer (0, 0, 1).
  float hx = lx, hy = ly, hz = lz + 1;
  float hn = std::sqrt(hx * hx + hy * hy + hz * hz);
  float specular = std::pow(std::max(0.f, (nx * hx + ny * hy + nz * hz) / hn), 24.f);
  return 0.28f + 0.85f * diffuse + shine * specular;
}

Rgb BaseColour(float u, float v) {
  float r = std::sqrt((u / kBaseRx) * (u / kBaseRx) +
                      ((v + kHeight) / kBaseRy) * ((v + kHeight) / kBaseRy));
  float grain = Fractal(u * 0.3f, v * 0.6f, 3, 301);
  Rgb c = Scale(kLeather, 0.9f + 0.2f * grain);
  float light = Light(-0.1f * u / kBaseRx, 1, 0.35f, 0.5f);
  if (r > 0.9f) light *= 0.8f;  // the rolled edge of the base
  // Tooled leather: a pressed groove with a ring of stitches inside it.
  if (std::fabs(r - 0.78f) < 0.035f) light *= 0.7f;
  float around = std::atan2((v + kHeight) / kBaseRy, u / kBaseRx) * kBaseRx * 0.7f;
  if (std::fabs(r - 0.7f) < 0.025f && std::fmod(around + 400, 6.f) < 3) c = MakeRgb(226, 200, 150);
  if (r < 0.34f) c = Mix(kGold, c, Smooth(0.3f, 0.34f, r));  // brass boss
  if (r < 0.3f) light *= 1.05f - 0.5f * r;
  return Clamp(Scale(c, light));
}

Rgb BodyColour(float u, float v) {
  float t = FrontHeight(u, v);
  float r = RadiusAt(t);
  float s = std::clamp(u / r, -1.f, 1.f);
  float phi = std::asin(s);
  float nx = s, nz = std::cos(phi), ny = (kMouthRx - kBaseRx) / kHeight;
  float grain = Fractal(phi * r * 0.3f, t * kHeight * 0.3f, 3, 302);
  Rgb c = Scale(kLeather, 0.88f + 0.24f * grain);
  float shine = 0.55f;
  float h = t * kHeight;  // height above the mouth along the side
  if (h < 7) {
    // Rolled lip of the mouth.
    float k = h / 7;
    ny += (0.5f - k) * 1.6f;
    c = Scale(c, 0.85f);
  } else if ((h > 13 && h < 20) || (h > 119 && h < 124)) {
    c = kGold;  // brass bands
    shine = 1.2f;
  } else if (std::fabs(h - 25) < 1.2f || std::fabs(h - 113) < 1.2f) {
    // Stitches: short light dashes around the cup.
    float around = phi * r;
    if (std::fmod(around + 400, 7.f) < 3.5f) c = MakeRgb(232, 206, 150);
  }
  return Clamp(Scale(c, Light(nx, ny, nz, shine)));
}

Rgb CupColour(float u, float v) {
  bool on_base =
      InEllipse(u, v, 0, -kHeight, kBaseRx, kBaseRy) &&
      v < -kHeight + kBaseRy * std::sqrt(std::max(0.f, 1 - (u / kBaseRx) * (u / kBaseRx)));
  return on_base ? BaseColour(u, v) : BodyColour(u, v);
}

// Draws the cup with its mouth centre at (x, y), turned by `angle` about its middle.
void DrawCup(Canvas& c, float x, float y, float angle) {
  float ca = std::cos(angle), sa = std::sin(angle);
  float pivot = -kHeight / 2;
  auto local = [=](float px, float py, float& u, float& v) {
    float dx = px - x, dy = py - (y + pivot);
    u = ca * dx + sa * dy;
    v = -sa * dx + ca * dy + pivot;
  };
  FillShape(
      c, 0, 0, c.w, c.h,
      [&](float px, float py) {
        float u, v;
        local(px, py, u, v);
        return InsideCup(u, v);
      },
      [&](float px, float py) {
        float u, v;
        local(px, py, u, v);
        return CupColour(u, v);
      },
      true);
}

}  // namespace

Canvas DrawCupFrame(int frame) {
  Canvas c(place::kCupW, place::kCupH);
  float k = static_cast<float>(frame) / (place::kCupFrames - 1);
  float lift = kLift * (1 - std::cos(kPi * k)) / 2;  // gentle start and stop
  DrawCup(c, kRestX, kRestY - lift, 0);
  return c;
}

Canvas DrawShakeFrame(int frame, const Canvas& mat) {
  Canvas c(place::kShakeW, place::kShakeH);
  c.Put(mat, place::kMatX - place::kShakeX, place::kMatY - place::kShakeY);
  float k = static_cast<float>(frame) / (place::kCupFrames - 1);  // 0 .. 1
  // Frame 0 is close to the cup at rest; the higher frames swing it up and over.
  float x = place::kCupX - place::kShakeX + kRestX - 5 + 22 * k;
  float y = place::kCupY - place::kShakeY + kRestY - 4 - 22 * k - 10 * std::sin(kPi * k);
  DrawCup(c, x, y, -0.07f + 0.3f * k);
  return c;
}
