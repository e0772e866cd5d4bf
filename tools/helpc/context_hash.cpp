/*
 * Turns a name into a digit string in base 43 using ValueOf, folding from left to right and
 * letting uint32_t wrap, then keeps the low 31 bits. IsContextName rejects the characters that
 * ValueOf marks as -1.
 */
#include "context_hash.h"

namespace {

constexpr uint32_t Base = 43, DigitBase = 1, LetterBase = 17, Dot = 12, Underscore = 13;
constexpr uint32_t HashMask = 0x7FFFFFFF;

int ValueOf(char c) {
  if (c >= '0' && c <= '9') return int(DigitBase) + (c - '0');
  if (c >= 'a' && c <= 'z') return int(LetterBase) + (c - 'a');
  if (c >= 'A' && c <= 'Z') return int(LetterBase) + (c - 'A');
  if (c == '.') return Dot;
  if (c == '_') return Underscore;
  return -1;
}

}  // namespace

bool IsContextName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (ValueOf(c) < 0) return false;
  return true;
}

uint32_t ContextHash(const std::string& name) {
  uint32_t hash = 0;
  // For example, "AB" gives 17 * 43 + 18 = 749.
  for (char c : name) hash = hash * Base + uint32_t(ValueOf(c));
  return hash & HashMask;
}
