#pragma once
// The program's one pseudo-random generator (linear congruential).

#include <cstdint>

void SeedRandom(uint32_t seed);

// Next value 0..32767.
int32_t NextRandom();
