#pragma once
// Unique temporary names "vs-XXXXX.ext" and the random generator behind them.
#include <cstdint>
#include <functional>
#include <string>

// Seeds the generator; the start-up seeds it from the clock.
void SeedRandom(uint32_t seed);
// A number from 0 to range - 1 (range > 0).
uint32_t RandomBelow(uint32_t range);

// The names are numbered 0 .. TempNameRange - 1.
constexpr uint32_t TempNameRange = 1u << 25;

// dir (a backslash added) + "vs-" + number as five base-32 digits + ext.
std::string TempNameFor(const std::string& dir, uint32_t number, const std::string& ext);

// Whether name (without a folder) is "vs-" + five base-32 digits + ext, as
// TempNameFor makes it.
bool IsTempName(const std::string& name, const std::string& ext);

// "The destination directory holds too many entries": no free name is left.
extern const char* const TooManyFilesMessage;

// The first name after start (wrapping, start itself never tried) for which
// exists is false. Raises Exception when every other number is taken.
std::string MakeUniqueTempNameWith(const std::string& dir, const std::string& ext, uint32_t start,
                                   const std::function<bool(const std::string&)>& exists);
