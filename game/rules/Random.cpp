/*
 * Advances one shared 32-bit state on each call and returns bits 16 to 30 of it.
 */
#include "Random.h"

static uint32_t random_state;

void SeedRandom(uint32_t seed) { random_state = seed; }

int32_t NextRandom() {
  random_state = random_state * 214013u + 2531011u;
  return static_cast<int32_t>((random_state >> 16) & 0x7FFF);
}
