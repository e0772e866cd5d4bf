// The game's sound effects: raw 8-bit unsigned mono PCM at 22025 samples/s.
#pragma once
#include <cstdint>
#include <vector>

constexpr int kSampleRate = 22025;

std::vector<uint8_t> RollSound();    // dice rattling in the shaken cup, 127800 bytes
std::vector<uint8_t> PickUpSound();  // a die lifted off the mat, 6186 bytes
std::vector<uint8_t> DropSound();    // a die set down on the table, 2704 bytes
std::vector<uint8_t> ClickSound();   // the roll button going down, 1497 bytes
std::vector<uint8_t> SpillSound();   // dice tumbling out onto the table, 7104 bytes
