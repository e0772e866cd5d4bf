/*
 * Keeps only the latest Preview for a client until its send queue is empty, while every other
 * message is queued at once, preceded by any waiting preview so that the order holds.
 */
#include "NetRelay.h"

void OpenRelay(NetRelay& relay) {
  relay.preview_waiting = false;
  relay.preview = MakeMessage(MsgPreview);
}

bool Relay(NetRelay& relay, NetLink& link, const NetMessage& m, uint32_t now) {
  if (m.type == MsgPreview) {
    relay.preview = m;
    relay.preview_waiting = true;
    return RelayWaiting(relay, link, now);
  }
  // What came before goes first.
  if (relay.preview_waiting) {
    relay.preview_waiting = false;
    if (!QueueMessage(link, relay.preview, now)) return false;
  }
  return QueueMessage(link, m, now);
}

bool RelayWaiting(NetRelay& relay, NetLink& link, uint32_t now) {
  // Nothing waiting, or bytes still queued, is no failure, so the call returns true and the
  // preview keeps waiting.
  if (!relay.preview_waiting || link.out_used > 0) return true;
  relay.preview_waiting = false;
  return QueueMessage(link, relay.preview, now);
}
