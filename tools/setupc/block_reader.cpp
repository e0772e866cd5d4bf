/*
 * Turns the raw text of one block's fields into typed values. Each getter finds a field by key and
 * returns a given default (or 0, empty or false) when the field is absent. Otherwise it parses the
 * value, and a malformed or out-of-range value stops through FailAt, which throws with the
 * description's name and the field's line. The getters share the small parsers here (Words,
 * ParseInteger, IsDigits), so commas and spaces separate words the same way everywhere.
 */
#include "block_reader.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "file_scan.h"
#include "text.h"

namespace setupc {

namespace {

// Commas count as spaces, so "a, b", "a,b" and "a b" all give the two words a and b, and runs of
// separators give no empty words.
std::vector<std::string> Words(const std::string& s) {
  std::string spaced = s;
  std::replace(spaced.begin(), spaced.end(), ',', ' ');
  std::istringstream in(spaced);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The empty string is not digits, so callers reject an empty part without a separate check.
bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

// Accepts an optional leading '-', then either decimal digits or '0x'/'0X' and hex digits; spaces
// and any other character fail. Example: "-0x1F" skips the sign, finds the prefix at index 1,
// reads "1F" as 31 and negates it to -31.
bool ParseInteger(const std::string& s, int64_t& v) {
  if (s.empty() || s.size() > 20) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  int base = 10;
  if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) base = 16, i += 2;
  // Rejects a bare "-", "0x" or "-0x" with no digits after them.
  if (i >= s.size()) return false;
  // In base 10 a hex letter, such as the 'a' of "1a", fails here rather than stopping strtoll
  // partway.
  for (size_t k = i; k < s.size(); ++k)
    if (!std::isxdigit(static_cast<unsigned char>(s[k])) ||
        (base == 10 && !std::isdigit(static_cast<unsigned char>(s[k]))))
      return false;
  v = std::strtoll(s.c_str() + i, nullptr, base);
  if (s[0] == '-') v = -v;
  return true;
}

// "4.0" is 0x0400, "3.51" is 0x0333, "3.1" is 0x030A: one digit after the
// point counts tenths, two count hundredths.
bool ParseWindowsVersion(const std::string& s, uint32_t& v) {
  // "0" alone marks a half that should not run on that platform; every other form needs a point.
  if (s == "0") {
    v = 0;
    return true;
  }
  size_t dot = s.find('.');
  // At most three digits may stand before the point, and ma above 255 fails below, so the major
  // part fits the high byte.
  if (dot == std::string::npos || dot == 0 || dot > 3) return false;
  std::string major = s.substr(0, dot), minor = s.substr(dot + 1);
  if (minor.empty() || minor.size() > 2) return false;
  if (!IsDigits(major) || !IsDigits(minor)) return false;
  int ma = std::atoi(major.c_str()), mi = std::atoi(minor.c_str());
  // A single digit means tenths: "3.1" gives mi = 1 * 10 = 10, while "3.51" keeps mi = 51. With at
  // most two digits, mi stays under 100, inside the low byte.
  if (minor.size() == 1) mi *= 10;
  if (ma > 255) return false;
  v = static_cast<uint32_t>(ma << 8 | mi);
  return true;
}

// Lists the accepted names, comma-separated, for the error messages of Flags and Choice.
std::string Names(const std::vector<NamedBits>& names) {
  std::string s;
  for (const NamedBits& n : names) s += (s.empty() ? "" : ", ") + std::string(n.Name);
  return s;
}

}  // namespace

std::string ToAnsi(const BlockReader& r, const Field& f, const std::string& utf8) {
  std::string ansi, missing;
  if (!Utf8ToAnsi(utf8, ansi, missing))
    r.FailAt(f, "'" + missing + "' has no place in the Windows code page 1252");
  return ansi;
}

// Returns the first field with the key; ParseDescription rejects a key given twice in one block,
// so there is at most one.
const Field* BlockReader::Find(const char* key) {
  for (const Field& f : Blk.Fields)
    if (f.Key == key) return &f;
  return nullptr;
}

bool BlockReader::Has(const char* key) { return Find(key) != nullptr; }

const Field& BlockReader::Require(const char* key) {
  const Field* f = Find(key);
  // FailAtBlock does not return, so the dereference below is reached only with a found field.
  if (!f) FailAtBlock("'" + Blk.Kind + "' needs '" + key + "'");
  return *f;
}

std::string BlockReader::Text(const char* key) {
  const Field* f = Find(key);
  return f ? ToAnsi(*this, *f, f->Value) : std::string();
}

// ORs together the bits of each word, so word order does not matter and a repeated name adds
// nothing. An absent field and a value with no words both give 0. Example with names {a:1, b:4}:
// "a, b" gives 5.
uint32_t BlockReader::Flags(const char* key, const std::vector<NamedBits>& names) {
  const Field* f = Find(key);
  if (!f) return 0;
  uint32_t bits = 0;
  for (const std::string& w : Words(f->Value)) {
    auto it =
        std::find_if(names.begin(), names.end(), [&](const NamedBits& n) { return w == n.Name; });
    if (it == names.end())
      FailAt(*f, "unknown " + f->Key + " '" + w + "' (known: " + Names(names) + ")");
    bits |= it->Bits;
  }
  return bits;
}

// Unlike Flags, the whole value must equal one name exactly, so "a b" or "a," fails.
uint32_t BlockReader::Choice(const char* key, const std::vector<NamedBits>& names,
                             uint32_t absent) {
  const Field* f = Find(key);
  if (!f) return absent;
  for (const NamedBits& n : names)
    if (f->Value == n.Name) return n.Bits;
  FailAt(*f, "unknown " + f->Key + " '" + f->Value + "' (known: " + Names(names) + ")");
}

// Bounds are inclusive, and the value may be decimal or hex with a sign, as ParseInteger reads it.
int64_t BlockReader::Integer(const char* key, int64_t min, int64_t max, int64_t absent) {
  const Field* f = Find(key);
  if (!f) return absent;
  int64_t v;
  if (!ParseInteger(f->Value, v)) FailAt(*f, "'" + f->Value + "' is not a number");
  if (v < min || v > max)
    FailAt(*f, f->Key + " must lie between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

// "win 4.0, nt 3.51": the 95 family's half low, the NT half high; a half not
// named is 0 (not on that platform). A plain number gives all 32 bits.
uint32_t BlockReader::Version(const char* key, uint32_t absent) {
  const Field* f = Find(key);
  if (!f) return absent;
  int64_t whole;
  // A plain number is tried first, so "0" or "0x030A0400" sets both halves at once as stored.
  if (ParseInteger(f->Value, whole) && whole >= 0 && whole <= 0xFFFFFFFFll)
    return static_cast<uint32_t>(whole);
  std::vector<std::string> w = Words(f->Value);
  uint32_t result = 0;
  bool seen[2] = {false, false};
  // Words are read in pairs, a platform and then its version. "win 4.0, nt 3.51" puts 0x0400 in
  // the low half and 0x0333 shifted by 16, giving 0x03330400. An unknown platform, one without a
  // version after it, or one named twice fails.
  for (size_t i = 0; i < w.size(); i += 2) {
    int half = w[i] == "win" ? 0 : w[i] == "nt" ? 1 : -1;
    uint32_t v;
    if (half < 0 || i + 1 >= w.size() || !ParseWindowsVersion(w[i + 1], v) || seen[half])
      FailAt(*f, "expected a version like 'win 4.0, nt 3.51', not '" + f->Value + "'");
    seen[half] = true;
    result |= v << (16 * half);
  }
  // A value of only commas or spaces has no pairs, and without this check it would pass as 0.
  if (w.empty()) FailAt(*f, "expected a version like 'win 4.0, nt 3.51'");
  return result;
}

// "#RRGGBB", "system N" (a system colour) or a number as stored.
int32_t BlockReader::Colour(const char* key, int32_t absent) {
  const Field* f = Find(key);
  if (!f) return absent;
  const std::string& s = f->Value;
  int64_t v;
  // The written order is red, green, blue, but the stored number keeps red in the low byte, so the
  // bytes swap: "#0000FF" gives v = 0xFF and returns 0xFF0000.
  if (s.size() == 7 && s[0] == '#' && ParseInteger("0x" + s.substr(1), v) && v >= 0)
    return static_cast<int32_t>((v & 0xFF) << 16 | (v & 0xFF00) | (v >> 16 & 0xFF));
  std::vector<std::string> w = Words(s);
  // A system colour sets the top bit over an index from 0 to 255: "system 1" gives 0x80000001.
  if (w.size() == 2 && w[0] == "system" && ParseInteger(w[1], v) && v >= 0 && v <= 255)
    return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(v));
  // Any other number in the signed 32-bit range passes through as stored, negative ones included.
  if (ParseInteger(s, v) && v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
  FailAt(*f, "expected a colour like '#0000FF' or 'system 1', not '" + s + "'");
}

bool BlockReader::FileVersion(const char* key, uint32_t& ms, uint32_t& ls) {
  const Field* f = Find(key);
  if (!f) return false;
  std::string parts = f->Value;
  // Dots become spaces so that Words splits the parts. Counting the dots in the original and
  // rejecting any space keeps "1 1 0 0" and "1..1.0" from passing.
  std::replace(parts.begin(), parts.end(), '.', ' ');
  std::vector<std::string> w = Words(parts);
  uint32_t v[4];
  bool ok = w.size() == 4 && std::count(f->Value.begin(), f->Value.end(), '.') == 3;
  for (size_t i = 0; ok && i < 4; ++i) {
    // Each part is checked to be at most five digits before atol, then at most 0xFFFF, so it fits
    // 16 bits.
    ok = IsDigits(w[i]) && w[i].size() <= 5 && std::atol(w[i].c_str()) <= 0xFFFF;
    if (ok) v[i] = static_cast<uint32_t>(std::atol(w[i].c_str()));
  }
  if (!ok || f->Value.find(' ') != std::string::npos)
    FailAt(*f, "expected a file version like '1.1.0.0', not '" + f->Value + "'");
  ms = v[0] << 16 | v[1];
  ls = v[2] << 16 | v[3];
  return true;
}

// "YYYY-MM-DD HH:MM:SS", taken as local time.
bool BlockReader::Time(const char* key, uint64_t& ticks) {
  const Field* f = Find(key);
  if (!f) return false;
  static const char kShape[] = "dddd-dd-dd dd:dd:dd";
  const std::string& s = f->Value;
  // The shape without its terminating NUL is 19 characters long; each 'd' needs a digit, and every
  // other character must match exactly.
  bool ok = s.size() == sizeof kShape - 1;
  for (size_t i = 0; ok && i < s.size(); ++i)
    ok = kShape[i] == 'd' ? std::isdigit(static_cast<unsigned char>(s[i])) != 0 : s[i] == kShape[i];
  // The offsets follow kShape. Whether the numbers form a real date and time is left to
  // MakeFileTime, and its false result fails the field.
  auto num = [&](size_t at, size_t n) { return std::atoi(s.substr(at, n).c_str()); };
  if (!ok ||
      !MakeFileTime(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2), ticks))
    FailAt(*f, "expected a local time like '1997-05-14 12:00:00', not '" + s + "'");
  return true;
}

std::string BlockReader::HexBytes(const char* key) {
  const Field* f = Find(key);
  if (!f) return "";
  std::string digits, out;
  // Spaces and tabs are dropped first, so they may group the digits anywhere: "01 ff 7e" and
  // "01ff7e" give the same three bytes.
  for (char c : f->Value)
    if (c != ' ' && c != '\t') digits += c;
  for (size_t i = 0; i < digits.size(); i += 2) {
    int64_t v;
    // An odd count of digits leaves the last one without a partner and fails. Each pair goes
    // through ParseInteger as hex, so a non-hex character fails too.
    if (i + 1 >= digits.size() || !ParseInteger("0x" + digits.substr(i, 2), v))
      FailAt(*f, "expected bytes in hex like '01 ff 7e', not '" + f->Value + "'");
    out += static_cast<char>(v);
  }
  return out;
}

// Fail throws, so neither helper returns; the two differ only in reporting the line of the field
// or of the block header.
void BlockReader::FailAt(const Field& f, const std::string& message) const {
  Fail(Desc.Name, f.Line, message);
}

void BlockReader::FailAtBlock(const std::string& message) const {
  Fail(Desc.Name, Blk.Line, message);
}

}  // namespace setupc
