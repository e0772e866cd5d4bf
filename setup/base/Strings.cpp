/*
 * Byte-string helpers: a strict decimal parser, a replace that does not overlap its matches, and a
 * prefix test that ignores ASCII case.
 */
#include "Strings.h"

#include <cstdint>

#include "SetupErrors.h"

int StrToInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
  int64_t value = 0;
  size_t digits = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i, ++digits) {
    value = value * 10 + (s[i] - '0');
    // Stops once the value passes 2147483648, so a long run of digits cannot overflow int64; the
    // range check below then rejects it.
    if (value > int64_t(INT32_MAX) + 1) break;
  }
  if (negative) value = -value;
  // The range allows "-2147483648" but not "2147483648". Trailing blanks, or any byte after the
  // digits, fail because i must reach the end.
  if (digits == 0 || i != s.size() || value > INT32_MAX || value < INT32_MIN)
    throw EConvertError("'" + s + "' is not a valid integer value");
  return int(value);
}

std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
  if (from.empty()) return s;
  std::string r;
  size_t pos = 0;
  // The search resumes after each match: "aaa" with from "aa" replaces once and keeps the final
  // "a".
  for (size_t hit; (hit = s.find(from, pos)) != std::string::npos; pos = hit + from.size())
    r.append(s, pos, hit - pos).append(to);
  return r.append(s, pos, std::string::npos);
}

namespace {
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }
}  // namespace

bool StartsWithIgnoringCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (UpperAscii(s[i]) != UpperAscii(prefix[i])) return false;
  return true;
}
