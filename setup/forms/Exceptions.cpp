/*
 * Parses a strict decimal 32-bit integer and raises EConvertError on anything else, trailing
 * blanks included.
 */
#include "Exceptions.h"

#include <cstdint>

int StrToInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (s[i] - '0');
    // Stopping here keeps value far from int64 overflow. The loop leaves i on an unread digit, so
    // the i != s.size() test rejects the text. The bound INT32_MAX+1 still lets "-2147483648"
    // through.
    if (value > int64_t(INT32_MAX) + 1) break;
  }
  if (negative) value = -value;
  if (digits == 0 || i != s.size() || value > INT32_MAX || value < INT32_MIN)
    throw EConvertError("'" + s + "' is not a valid integer value");
  return int(value);
}
