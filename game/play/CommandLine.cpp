/*
 * Finds a word starting with '/' or '-' followed by "port:" in any letter case, and reads the
 * digits after it as the port.
 */
#include "CommandLine.h"

#include <cctype>

namespace {

const char PortWord[] = "port:";
constexpr long MaxPort = 65535;

// Only the line is lowered, so `word` must be lowercase; a line that ends early fails, since its
// terminator matches no letter.
bool StartsWithWord(const char* p, const char* word) {
  for (; *word; ++p, ++word)
    if (std::tolower(static_cast<unsigned char>(*p)) != *word) return false;
  return true;
}

// Digits up to the end of the word; false for none, another character or a
// number out of range.
bool ReadPortNumber(const char* p, uint16_t& port) {
  long n = 0;
  const char* start = p;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    n = n * 10 + (*p - '0');
    if (n > MaxPort) return false;
  }
  // Fails on no digits, on digits followed by anything but the end, a space or a tab, and on port
  // 0; "port:80x" fails.
  if (p == start || (*p && *p != ' ' && *p != '\t') || n == 0) return false;
  port = static_cast<uint16_t>(n);
  return true;
}

}  // namespace

bool ReadPortSwitch(const char* command_line, uint16_t& port) {
  if (!command_line) return false;
  for (const char* p = command_line; *p; ++p) {
    bool word_start = p == command_line || p[-1] == ' ' || p[-1] == '\t';
    // The first switch found decides: a bad number fails the call without looking for a later
    // switch. `sizeof PortWord - 1` skips the word without its terminator.
    if (word_start && (*p == '/' || *p == '-') && StartsWithWord(p + 1, PortWord))
      return ReadPortNumber(p + 1 + sizeof PortWord - 1, port);
  }
  return false;
}
