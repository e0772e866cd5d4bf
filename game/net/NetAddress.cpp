/*
 * Reads what a player types for a game's host and port. ParseHostEntry splits the text at its last
 * colon, hands the part after it to PortOf and checks the part before it as a name. ParsePort
 * reads a port alone. Both ignore spaces and tabs around the parts.
 */
#include "NetAddress.h"

#include <cstring>

#include "NetMessage.h"

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The text between `begin` and `end` without the spaces around it.
void Trim(const char*& begin, const char*& end) {
  while (begin < end && IsSpace(*begin)) ++begin;
  while (end > begin && IsSpace(end[-1])) --end;
}

// Letters, digits, dots, hyphens and underscores make names and addresses.
bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
         c == '-' || c == '_';
}

// Takes only decimal digits after trimming, and checks the running value after each digit so it
// cannot overflow: "70000" fails at its fifth digit. A port of 0 is refused.
bool PortOf(const char* begin, const char* end, uint16_t& port) {
  Trim(begin, end);
  if (begin == end) return false;
  uint32_t value = 0;
  for (const char* c = begin; c < end; ++c) {
    if (*c < '0' || *c > '9') return false;
    value = value * 10 + uint32_t(*c - '0');
    if (value > 65535) return false;
  }
  if (value == 0) return false;
  port = uint16_t(value);
  return true;
}

}  // namespace

bool ParsePort(const char* text, uint16_t& port) {
  return PortOf(text, text + std::strlen(text), port);
}

HostEntry ParseHostEntry(const char* text, char host[HostTextMax + 1], uint16_t& port) {
  const char* begin = text;
  const char* end = text + std::strlen(text);
  // The last colon is used, so text ending in a colon has an empty port and gives PortBad. With no
  // colon, the port stays NetGamePort.
  const char* colon = std::strrchr(text, ':');
  port = NetGamePort;
  if (colon && !PortOf(colon + 1, end, port)) return PortBad;
  if (colon) end = colon;
  Trim(begin, end);
  if (begin == end) return HostMissing;
  // At most HostTextMax characters, which together with the terminator fit the caller's array of
  // HostTextMax + 1.
  if (end - begin > HostTextMax) return HostNameBad;
  for (const char* c = begin; c < end; ++c)
    if (!IsNameChar(*c)) return HostNameBad;
  std::memcpy(host, begin, size_t(end - begin));
  host[end - begin] = '\0';
  return HostGiven;
}
