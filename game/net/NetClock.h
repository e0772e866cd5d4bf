#pragma once
// The network game's time-outs, on a millisecond clock that may wrap: a
// peer that says nothing for PeerSilentMs is lost, so each side sends a
// keep-alive when it has sent nothing for KeepAliveMs.

#include <cstdint>

enum {
  KeepAliveMs = 2000,
  PeerSilentMs = 8000,  // a lost host is noticed well within ten seconds
  ConnectMs = 5000,     // connect and the answer to a Hello
  NetTickMs = 500,      // how often the window looks at the clocks
};

// `ms` have passed since `since` on clock value `now`.
bool HasPassed(uint32_t now, uint32_t since, uint32_t ms);
