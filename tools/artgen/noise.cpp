/*
 * Hash3 mixes integer lattice coordinates and a seed into 32 bits. ValueNoise blends the hashed
 * values of the four surrounding lattice corners with a smoothstep fade. Fractal layers octaves of
 * that noise, and Random is a xorshift32 generator.
 */
#include "noise.h"

#include <cmath>

uint32_t Hash3(int32_t x, int32_t y, uint32_t seed) {
  uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
  h *= 0x27D4EB2Fu;
  h ^= h >> 15;
  h *= 0x165667B1u;
  h ^= h >> 13;
  return h;
}

namespace {

float Lattice(int32_t x, int32_t y, uint32_t seed) {
  // The low 24 bits divided by 2^24 - 1 give a value from 0 to 1, both ends included.
  return static_cast<float>(Hash3(x, y, seed) & 0xFFFFFF) / 16777215.f;
}

float Fade(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float ValueNoise(float x, float y, uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
  float tx = Fade(x - fx), ty = Fade(y - fy);
  float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fractal(float x, float y, int octaves, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    // Each octave offsets the seed by 7919 so the layers differ.
    sum += ValueNoise(x, y, seed + o * 7919u) * weight;
    total += weight;
    weight *= 0.5f;
    x *= 2;
    y *= 2;
  }
  // Dividing by the summed weights keeps the result within 0..1: three octaves weigh 1 + 0.5 +
  // 0.25 = 1.75.
  return sum / total;
}

uint32_t Random::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

// The top 24 bits over 2^24 give values in [0, 1), never 1.
float Random::Uniform() { return static_cast<float>(Next() >> 8) / 16777216.f; }
