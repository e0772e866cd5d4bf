/*
 * Makes temporary names of "vs-", five base-32 digits and an extension, using a linear
 * congruential generator that picks start numbers. TempNameFor builds a name and IsTempName
 * recognises one. MakeUniqueTempNameWith rewrites only the five digits in place while it steps
 * through the number range, until the caller's exists test reports a free name. RandomState is
 * shared by the whole process.
 */
#include "UniqueName.h"

#include "PathUtil.h"
#include "SetupErrors.h"

const char* const TooManyFilesMessage =
    "Das Zielverzeichnis enth\xE4lt zu viele Dateieintr\xE4ge, Setup kann keine neuen Dateien "
    "mehr erstellen";

namespace {
// The process's one generator of temporary names, seeded at start-up.
uint32_t RandomState = 1;
}  // namespace

void SeedRandom(uint32_t seed) { RandomState = seed; }

uint32_t RandomBelow(uint32_t range) {
  RandomState = RandomState * 1664525u + 1013904223u;
  // Multiplies by range and keeps the high 32 bits, mapping the state into 0 to range - 1 without
  // a modulo: state 0x80000000 with range 10 gives 5.
  return static_cast<uint32_t>((static_cast<uint64_t>(RandomState) * range) >> 32);
}

namespace {
const char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
const char Prefix[] = "vs-";
const size_t PrefixLength = sizeof Prefix - 1, DigitCount = 5;

// Writes number as five base-32 digits, most significant first.
void PutDigits(char* at, uint32_t number) {
  // Five digits of 5 bits each cover 25 bits, which matches TempNameRange; higher bits of number
  // are dropped. For example, 33 becomes "00011".
  for (int i = DigitCount - 1; i >= 0; --i, number >>= 5) at[i] = Digits[number & 31];
}
}  // namespace

bool IsTempName(const std::string& name, const std::string& ext) {
  if (name.size() != PrefixLength + DigitCount + ext.size() ||
      name.compare(0, PrefixLength, Prefix) != 0 ||
      name.compare(PrefixLength + DigitCount, ext.size(), ext) != 0)
    return false;
  // Digits holds only 0-9 and uppercase A-V, so lowercase codes are rejected.
  for (size_t i = PrefixLength; i < PrefixLength + DigitCount; ++i)
    if (std::string(Digits).find(name[i]) == std::string::npos) return false;
  return true;
}

std::string TempNameFor(const std::string& dir, uint32_t number, const std::string& ext) {
  std::string name = AppendSlash(dir) + Prefix + std::string(DigitCount, '0') + ext;
  // Overwrites the five zeros that sit just before ext.
  PutDigits(&name[name.size() - ext.size() - 5], number);
  return name;
}

std::string MakeUniqueTempNameWith(const std::string& dir, const std::string& ext, uint32_t start,
                                   const std::function<bool(const std::string&)>& exists) {
  std::string name = TempNameFor(dir, start, ext);
  // code points into name, which is never resized afterwards, so the pointer stays valid for the
  // loop.
  char* code = &name[name.size() - ext.size() - 5];
  // Tries start + 1 onward and wraps from 2^25 - 1 to 0. It stops on returning to start, so at
  // most 2^25 - 1 candidates are tested.
  for (uint32_t n = (start + 1) % TempNameRange; n != start; n = (n + 1) % TempNameRange) {
    PutDigits(code, n);
    if (!exists(name)) return name;
  }
  throw Exception(TooManyFilesMessage);
}
