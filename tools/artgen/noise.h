// Seeded, platform-independent randomness for textures and sounds.
#pragma once
#include <cstdint>

uint32_t Hash3(int32_t x, int32_t y, uint32_t seed);
// Smooth value noise in 0..1 with features about one unit apart.
float ValueNoise(float x, float y, uint32_t seed);
// Sum of `octaves` noise layers, each twice as fine and half as strong; 0..1.
float Fractal(float x, float y, int octaves, uint32_t seed);

// Small deterministic generator (xorshift32).
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  uint32_t Next();
  float Uniform();  // 0 .. 1
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint32_t state_;
};
