#pragma once
// The game's command line. One switch so far:
//   /port:N  (or -port:N) the TCP port of the network game, 1..65535, so
//            that several games on one machine or a busy port keep apart.
// Anything else on the line is left alone.

#include <cstdint>

// Sets `port` from the switch and returns true; false, leaving `port` as it
// is, when the line has no valid port switch.
bool ReadPortSwitch(const char* command_line, uint16_t& port);
