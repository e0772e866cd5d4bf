/*
 * Checks UTF-8, converts it to code page 1252 and turns lone LF into CR LF. DecodeUtf8 is the
 * shared decoder; it rejects stray continuation bytes, truncated sequences, overlong forms,
 * surrogates and values above 0x10FFFF. AnsiFor maps Latin-1 code points to themselves and finds
 * the 0x80..0x9F characters through the table.
 */
#include "text.h"

#include <cstdint>

namespace setupc {

namespace {

// Decodes one character at i; returns its length, or 0 when the bytes are not UTF-8.
size_t DecodeUtf8(const std::string& s, size_t i, uint32_t& cp) {
  unsigned char c = s[i];
  size_t len;
  uint32_t min;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2, cp = c & 0x1F, min = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3, cp = c & 0x0F, min = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4, cp = c & 0x07, min = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    unsigned char t = s[i + k];
    if ((t & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (t & 0x3F);
  }
  // Overlong forms fail the min check: C0 80 decodes to 0, below the 0x80 a two-byte form needs.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

// Code page 1252 at 0x80..0x9F; 0 marks the five unassigned places.
const uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int AnsiFor(uint32_t cp) {
  // Code points 0x80..0x9F fall through to the table, which holds none of them, so they get -1.
  // U+20AC, at index 0, becomes 0x80.
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (int k = 0; k < 32; ++k)
    if (kHighControls[k] != 0 && kHighControls[k] == cp) return 0x80 + k;
  return -1;
}

}  // namespace

bool IsValidUtf8(const std::string& s) {
  uint32_t cp;
  for (size_t i = 0; i < s.size();) {
    size_t n = DecodeUtf8(s, i, cp);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

bool Utf8ToAnsi(const std::string& utf8, std::string& ansi, std::string& missing) {
  ansi.clear();
  uint32_t cp;
  for (size_t i = 0; i < utf8.size();) {
    size_t n = DecodeUtf8(utf8, i, cp);
    int a = n ? AnsiFor(cp) : -1;
    if (a < 0) {
      // When the bytes are not UTF-8 (n is 0), the single offending byte is reported; ansi keeps
      // what was converted so far.
      missing = utf8.substr(i, n ? n : 1);
      return false;
    }
    ansi += static_cast<char>(a);
    i += n;
  }
  return true;
}

std::string ToCrLf(const std::string& s) {
  std::string out;
  out.reserve(s.size() + s.size() / 32);
  for (size_t i = 0; i < s.size(); ++i) {
    // An LF already preceded by CR is left alone, so CR LF input passes unchanged.
    if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) out += '\r';
    out += s[i];
  }
  return out;
}

}  // namespace setupc
