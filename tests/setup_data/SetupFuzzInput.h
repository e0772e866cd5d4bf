#pragma once
// The input of fuzz_setup_data: one byte choosing the system, then the file.

#include <cstddef>

#include "SetupModels.h"

constexpr TSystemVersion FuzzSystems[] = {Win95, Win31, NT351, NT40};
constexpr size_t FuzzSystemCount = sizeof FuzzSystems / sizeof FuzzSystems[0];
