#pragma once
// One connection's bytes and clocks, apart from its socket: what waits to be
// sent, the part of a frame received so far, and when the peer was last
// heard and last sent to. The window's socket code only moves the bytes.

#include <cstddef>
#include <cstdint>

#include "NetMessage.h"

// The time-outs, on a millisecond clock that may wrap: a peer that says
// nothing for PeerSilentMs is lost, so each side sends a KeepAlive when it
// has sent nothing for KeepAliveMs.
enum {
  KeepAliveMs = 2000,
  PeerSilentMs = 8000,  // a lost host is noticed well within ten seconds
  ConnectMs = 5000,     // connecting, and the answer to a Hello
  NetTickMs = 500,      // how often the window looks at the clocks
};

// `ms` have passed since `since` on clock value `now`.
bool HasPassed(uint32_t now, uint32_t since, uint32_t ms);

// Enough for a burst of moves; a peer that lets it fill is lost.
enum { NetOutBytes = 8 * NetMaxFrame };

struct NetLink {
  uint8_t in[NetMaxFrame];
  size_t in_used;
  uint8_t out[NetOutBytes];
  size_t out_used;
  uint32_t heard_at, sent_at;  // milliseconds on the window's clock
};

void ResetLink(NetLink& link, uint32_t now);

// Adds the frame of `m` to what waits to be sent; false when it does not fit.
bool QueueMessage(NetLink& link, const NetMessage& m, uint32_t now);
// The first `n` waiting bytes went out.
void DropSent(NetLink& link, size_t n);

// Where received bytes go, and how many fit there.
uint8_t* ReceiveSpace(NetLink& link);
size_t ReceiveRoom(const NetLink& link);
void Received(NetLink& link, size_t n, uint32_t now);

// The next whole message received, or NeedMore, or why the bytes are refused.
NetDecodeResult NextMessage(NetLink& link, NetMessage& m);

// The peer has said nothing for PeerSilentMs.
bool LinkSilent(const NetLink& link, uint32_t now);
// Nothing was sent for KeepAliveMs: a KeepAlive is due.
bool KeepAliveDue(const NetLink& link, uint32_t now);
