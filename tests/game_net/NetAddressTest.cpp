/*
 * Checks how ParseHostEntry splits typed text into a host and a port. Spaces around the host or
 * the port are trimmed, and NetGamePort is used when no colon follows the host. A failure comes
 * back as one of HostMissing, PortBad or HostNameBad. The tests also check the host length limit
 * and ParsePort on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetAddress.h"
#include "NetMessage.h"

TEST(NetAddress, TheHostIsANameOrAnAddressWithItsPortAfterAColon) {
  struct Case {
    const char* typed;
    HostEntry entry;
    const char* host;
    int port;
  };
  // A leading colon with no host is HostMissing, not PortBad. A port out of 1..65535, empty or not
  // all digits is PortBad. Spaces, a second colon, a slash or a non-ASCII byte in the name make it
  // HostNameBad.
  const Case cases[] = {
      {"spielrechner", HostGiven, "spielrechner", NetGamePort},
      {" 192.168.1.20 ", HostGiven, "192.168.1.20", NetGamePort},
      {"192.168.1.20:27620", HostGiven, "192.168.1.20", 27620},
      {"keller-pc : 1", HostGiven, "keller-pc", 1},
      {"host:65535", HostGiven, "host", 65535},
      {"", HostMissing, "", 0},
      {"   ", HostMissing, "", 0},
      {":27620", HostMissing, "", 0},
      {"host:", PortBad, "", 0},
      {"host:0", PortBad, "", 0},
      {"host:65536", PortBad, "", 0},
      {"host:99999999999", PortBad, "", 0},
      {"host:27a", PortBad, "", 0},
      {"host:-5", PortBad, "", 0},
      {"zwei worte", HostNameBad, "", 0},
      {"a:b:27615", HostNameBad, "", 0},
      {"host/../x", HostNameBad, "", 0},
      {"r\xE4tsel", HostNameBad, "", 0},
  };
  for (const Case& c : cases) {
    char host[HostTextMax + 1] = "";
    uint16_t port = 0;
    EXPECT_EQ(ParseHostEntry(c.typed, host, port), c.entry) << c.typed;
    // The host and port outputs are compared only when the entry is HostGiven, so failed parses
    // may leave anything in them.
    if (c.entry != HostGiven) continue;
    EXPECT_STREQ(host, c.host) << c.typed;
    EXPECT_EQ(port, c.port) << c.typed;
  }
}

TEST(NetAddress, AHostNameMayBeAsLongAsTheNetworkResolvesAndNoLonger) {
  char host[HostTextMax + 1];
  uint16_t port;
  // A name of exactly HostTextMax characters fills the buffer of HostTextMax + 1 together with its
  // terminator and is accepted even with a port after it. One more character is rejected as
  // HostNameBad.
  std::string longest(HostTextMax, 'a');
  EXPECT_EQ(ParseHostEntry((longest + ":27620").c_str(), host, port), HostGiven);
  EXPECT_EQ(std::string(host), longest);
  EXPECT_EQ(ParseHostEntry((longest + "a").c_str(), host, port), HostNameBad);
}

TEST(NetAddress, APortAsTyped) {
  uint16_t port = 0;
  EXPECT_TRUE(ParsePort(" 27616 ", port));
  EXPECT_EQ(port, 27616);
  // "12 34" fails even though outer spaces are trimmed, so a space inside the number is not
  // allowed.
  for (const char* bad : {"", "0", "65536", "12 34", "x"})
    EXPECT_FALSE(ParsePort(bad, port)) << bad;
}
