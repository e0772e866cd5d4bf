#pragma once
// What the host passes on to one client: every message in its order, but of
// the previews only the latest, which waits while the client's queue is still
// sending. A flood of previews so costs a client one message, and since the
// moves of a turn are bounded (TurnMovesMax), no player's flood fills the
// queue of another.

#include "NetLink.h"

struct NetRelay {
  bool preview_waiting;
  NetMessage preview;
};

void OpenRelay(NetRelay& relay);

// Queues `m` for the client; false when its queue is full: the client is
// lost, since it fell behind by more than a turn.
bool Relay(NetRelay& relay, NetLink& link, const NetMessage& m, uint32_t now);

// Bytes went out: a waiting preview follows once the queue is empty. False
// as for Relay.
bool RelayWaiting(NetRelay& relay, NetLink& link, uint32_t now);
