/*
 * Buffers one connection's bytes. QueueMessage encodes frames onto out, and DropSent removes what
 * the socket sent. The socket writes received bytes at ReceiveSpace, up to ReceiveRoom, and
 * reports them with Received. NextMessage then takes whole frames off the front. Received sets
 * heard_at and QueueMessage sets sent_at; these drive LinkSilent and KeepAliveDue.
 */
#include "NetLink.h"

#include <cstring>

bool HasPassed(uint32_t now, uint32_t since, uint32_t ms) { return now - since >= ms; }

void ResetLink(NetLink& link, uint32_t now) {
  link.in_used = link.out_used = 0;
  link.heard_at = link.sent_at = now;
}

bool QueueMessage(NetLink& link, const NetMessage& m, uint32_t now) {
  uint8_t frame[NetMaxFrame];
  size_t n = EncodeMessage(m, frame);
  // A frame that does not fit is left out whole, so out only ever holds whole frames.
  if (sizeof link.out - link.out_used < n) return false;
  std::memcpy(link.out + link.out_used, frame, n);
  link.out_used += n;
  link.sent_at = now;
  return true;
}

void DropSent(NetLink& link, size_t n) {
  // A count larger than what waits is clamped, so out_used cannot underflow.
  if (n > link.out_used) n = link.out_used;
  std::memmove(link.out, link.out + n, link.out_used - n);
  link.out_used -= n;
}

uint8_t* ReceiveSpace(NetLink& link) { return link.in + link.in_used; }

size_t ReceiveRoom(const NetLink& link) { return sizeof link.in - link.in_used; }

void Received(NetLink& link, size_t n, uint32_t now) {
  // Counts are clamped to the room, so in_used never passes NetMaxFrame.
  if (n > ReceiveRoom(link)) n = ReceiveRoom(link);
  link.in_used += n;
  link.heard_at = now;
}

NetDecodeResult NextMessage(NetLink& link, NetMessage& m) {
  size_t used = 0;
  NetDecodeResult r = DecodeMessage(link.in, link.in_used, m, used);
  // On NeedMore or a refusal the bytes stay where they are. Only a decoded frame is removed, and
  // any bytes after it move to the front.
  if (r != Decoded) return r;
  std::memmove(link.in, link.in + used, link.in_used - used);
  link.in_used -= used;
  return Decoded;
}

bool LinkSilent(const NetLink& link, uint32_t now) {
  return HasPassed(now, link.heard_at, PeerSilentMs);
}

bool KeepAliveDue(const NetLink& link, uint32_t now) {
  return HasPassed(now, link.sent_at, KeepAliveMs);
}
