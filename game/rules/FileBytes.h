// Little-endian numbers and the byte-sum check shared by the game's own files
// (statistics, players, strategy table).
#pragma once
#include <cstddef>
#include <cstdint>

uint32_t ByteSum(const uint8_t* data, size_t size);
uint32_t Get32(const uint8_t* p);
// Returns the place after the four bytes written.
uint8_t* Put32(uint8_t* p, uint32_t v);
