#pragma once
// Setup data models for the tests and the fuzz seeds.

#include <cstddef>

#include "SetupData.h"
#include "SetupLoader.h"

constexpr TSystemVersion Win95{false, 0x0400, true};
constexpr TSystemVersion Win31{false, 0x030A, false};
constexpr TSystemVersion NT351{true, 0x0333, false};
constexpr TSystemVersion NT40{true, 0x0400, true};

// A version range for both platforms: low half for the 95 family, high half for NT.
constexpr uint32_t Range(uint16_t Win, uint16_t NT) { return uint32_t(NT) << 16 | Win; }

// A model with every record type, every option bit, empty strings and
// strings of LongLength bytes.
TSetupData FullModel(size_t LongLength = 100000);

// A model that loads on every system the tests use: header range 95 4.0 and NT 3.51 on.
TSetupData MinimalModel();

