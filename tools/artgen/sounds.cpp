#include "sounds.h"

#include <algorithm>
#include <cmath>

#include "noise.h"

namespace {

constexpr float kPiF = 3.14159265358979f;

using Track = std::vector<float>;

// Two-pole resonator driven by noise: the ring of a small hard body.
struct Resonator {
  float a1, a2, gain;
  float y1 = 0, y2 = 0;
  Resonator(float freq, float decay_ms) {
    float r = std::exp(-1000.f / (decay_ms * kSampleRate));
    a1 = 2 * r * std::cos(2 * kPiF * freq / kSampleRate);
    a2 = -r * r;
    gain = 1 - r;
  }
  float Step(float x) {
    float y = gain * x + a1 * y1 + a2 * y2;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// One impact at sample `at`: a short noise burst exciting a body that rings at
// `freq` for about `decay_ms`.
void Impact(Track& t, Random& rnd, int at, float amp, float freq, float decay_ms) {
  Resonator body(freq, decay_ms);
  int len = static_cast<int>(decay_ms * 6 * kSampleRate / 1000);
  float peak = 0;
  Track tmp(len);
  for (int i = 0; i < len; ++i) {
    float burst = i < 24 ? (rnd.Uniform() * 2 - 1) * (1 - i / 24.f) : 0;
    tmp[i] = body.Step(burst);
    peak = std::max(peak, std::fabs(tmp[i]));
  }
  for (int i = 0; i < len && at + i < static_cast<int>(t.size()); ++i)
    if (at + i >= 0) t[at + i] += amp * tmp[i] / peak;
}

// Band-limited hiss under an envelope, for cloth and felt.
void Hiss(Track& t, Random& rnd, int from, int to, float amp, float freq) {
  Resonator band(freq, 0.6f);
  for (int i = from; i < to && i < static_cast<int>(t.size()); ++i) {
    float k = static_cast<float>(i - from) / (to - from);
    float env = std::sin(kPiF * k);
    t[i] += amp * env * env * band.Step(rnd.Uniform() * 2 - 1) * 6;
  }
}

// Softens the top end: plastic clicks through a one-pole low-pass.
void Mellow(Track& t, float cutoff) {
  float a = std::exp(-2 * kPiF * cutoff / kSampleRate), y = 0;
  for (float& v : t) v = y = (1 - a) * v + a * y;
}

std::vector<uint8_t> ToPcm(Track t, uint32_t seed) {
  // Short fades so that no sound starts or stops with a click.
  int fade = std::min<int>(110, static_cast<int>(t.size()) / 4);
  for (int i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    t[t.size() - 1 - i] *= g;
  }
  float peak = 0;
  for (float v : t) peak = std::max(peak, std::fabs(v));
  float gain = peak > 0.85f ? 0.85f / peak : 1;
  Random rnd(seed);
  std::vector<uint8_t> out(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    // Triangular dither, faded out towards silence so that pauses stay quiet.
    float level = 127 * gain * t[i];
    float dither = (rnd.Uniform() - rnd.Uniform()) * std::min(1.f, std::fabs(level) * 2);
    float v = 128 + level + dither;
    out[i] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
  }
  return out;
}

int Ms(float ms) { return static_cast<int>(ms * kSampleRate / 1000); }

}  // namespace

std::vector<uint8_t> RollSound() {
  Track t(127800, 0);
  Random rnd(201);
  // The cup swings about four times a second; at each turn the dice hit the
  // wall together, in between they tick against each other.
  const float stroke = 0.235f;
  for (float start = 0.01f; start < 5.8f; start += stroke * rnd.Range(0.9f, 1.1f)) {
    int hits = 4 + static_cast<int>(rnd.Uniform() * 5);
    for (int h = 0; h < hits; ++h) {
      int at = Ms((start + rnd.Range(0, 0.06f)) * 1000);
      Impact(t, rnd, at, rnd.Range(0.25f, 0.5f), rnd.Range(2400, 3600), rnd.Range(3, 6));
      Impact(t, rnd, at, rnd.Range(0.15f, 0.3f), rnd.Range(380, 620), rnd.Range(10, 18));
    }
    for (int h = 0; h < 3; ++h) {
      int at = Ms((start + rnd.Range(0.07f, stroke)) * 1000);
      Impact(t, rnd, at, rnd.Range(0.06f, 0.16f), rnd.Range(2800, 4200), rnd.Range(2, 4));
    }
    Hiss(t, rnd, Ms(start * 1000), Ms((start + stroke) * 1000), 0.05f, 1800);
  }
  Mellow(t, 5200);
  for (size_t i = 0; i < t.size(); ++i) t[i] *= 0.85f;
  return ToPcm(t, 1201);
}

std::vector<uint8_t> PickUpSound() {
  Track t(6186, 0);
  Random rnd(202);
  Impact(t, rnd, Ms(4), 0.45f, 2300, 5);
  Impact(t, rnd, Ms(4), 0.25f, 700, 12);
  Hiss(t, rnd, Ms(10), Ms(270), 0.05f, 1500);
  Mellow(t, 5000);
  return ToPcm(t, 1202);
}

std::vector<uint8_t> DropSound() {
  Track t(2704, 0);
  Random rnd(203);
  const float bounce[3][2] = {{2, 0.7f}, {48, 0.3f}, {80, 0.12f}};
  for (const auto& b : bounce) {
    Impact(t, rnd, Ms(b[0]), b[1], 950, 16);
    Impact(t, rnd, Ms(b[0]), b[1] * 0.6f, 2900, 4);
  }
  Mellow(t, 4500);
  return ToPcm(t, 1203);
}

std::vector<uint8_t> ClickSound() {
  Track t(1497, 0);
  Random rnd(204);
  Impact(t, rnd, Ms(2), 0.5f, 1700, 4);
  Impact(t, rnd, Ms(2), 0.3f, 3300, 2.5f);
  Impact(t, rnd, Ms(30), 0.12f, 1500, 3);
  Mellow(t, 6000);
  return ToPcm(t, 1204);
}

std::vector<uint8_t> SpillSound() {
  Track t(7104, 0);
  Random rnd(200);
  float at = 3;
  for (int d = 0; d < 7; ++d) {
    float amp = 0.6f * std::pow(0.78f, static_cast<float>(d));
    Impact(t, rnd, Ms(at), amp, rnd.Range(850, 1100), 14);
    Impact(t, rnd, Ms(at), amp * 0.7f, rnd.Range(2600, 3400), 4);
    at += rnd.Range(25, 55);
  }
  Mellow(t, 4800);
  return ToPcm(t, 1200);
}
