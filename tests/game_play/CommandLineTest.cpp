/*
 * ReadPortSwitch takes /port: or -port: in any letter case, at the start or after a space, with a
 * value from 1 to 65535. In any other case, a null line included, it returns false and leaves the
 * port as it was.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

TEST(CommandLine, PortSwitchIsReadWhereverItStands) {
  const struct {
    const char* line;
    bool read;
    uint16_t port;
  } cases[] = {
      {"/port:30000", true, 30000},
      {"-PORT:1", true, 1},
      {"datei.txt /Port:65535 /x", true, 65535},
      {"", false, 7},
      {"/port:", false, 7},
      {"/port:0", false, 7},
      {"/port:65536", false, 7},
      {"/port:12ab", false, 7},
      {"/portx:12", false, 7},
      {"a/port:12", false, 7},
  };
  for (const auto& c : cases) {
    uint16_t port = 7;
    EXPECT_EQ(ReadPortSwitch(c.line, port), c.read) << c.line;
    EXPECT_EQ(port, c.port) << c.line;
  }
  uint16_t port = 7;
  EXPECT_FALSE(ReadPortSwitch(nullptr, port));
}
