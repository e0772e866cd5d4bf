/*
 * Tests the byte stream under NetLink: messages queued on one link arrive whole at another however
 * the bytes are split, a full send queue refuses more until sent bytes are dropped, a refused
 * frame stays refused, and the keep-alive and silence deadlines hold across a wrap of the 32-bit
 * millisecond clock. Carry stands in for a socket: it copies with ReceiveSpace and Received, frees
 * the sender with DropSent, and drains NextMessage after each chunk.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetLink.h"

namespace {

// Hands the bytes waiting at `from` to `to`, `chunk` at a time, as a stream
// that splits frames anywhere; returns the types of the messages taken.
std::vector<int> Carry(NetLink& from, NetLink& to, size_t chunk, uint32_t now) {
  std::vector<int> types;
  while (from.out_used > 0) {
    size_t n = from.out_used < chunk ? from.out_used : chunk;
    EXPECT_LE(n, ReceiveRoom(to));
    std::memcpy(ReceiveSpace(to), from.out, n);
    Received(to, n, now);
    DropSent(from, n);
    NetMessage m;
    NetDecodeResult r;
    while ((r = NextMessage(to, m)) == Decoded) types.push_back(m.type);
    // After every chunk the decoder must stop at NeedMore and never at an error, so a frame cut at
    // any byte counts as incomplete, not bad.
    EXPECT_EQ(r, NeedMore);
  }
  return types;
}

}  // namespace

TEST(NetLink, FramesSplitAnywhereArriveWhole) {
  // Chunk 1 cuts every frame at every byte, 3 cuts frames in their middle, and NetMaxFrame hands
  // over up to a whole frame's worth at once.
  for (size_t chunk : {size_t(1), size_t(3), size_t(NetMaxFrame)}) {
    NetLink a, b;
    ResetLink(a, 0);
    ResetLink(b, 0);
    NetMessage hello = MakeMessage(MsgHello);
    std::strcpy(hello.name, "Bert");
    ASSERT_TRUE(QueueMessage(a, hello, 10));
    ASSERT_TRUE(QueueMessage(a, ByeMessage(ByeLeaving), 10));
    ASSERT_TRUE(QueueMessage(a, MakeMessage(MsgKeepAlive), 10));
    EXPECT_EQ(Carry(a, b, chunk, 20), (std::vector<int>{MsgHello, MsgBye, MsgKeepAlive})) << chunk;
    // in_used 0 shows every byte received was taken by a message; heard_at is the time last passed
    // to Received.
    EXPECT_EQ(b.in_used, 0u);
    EXPECT_EQ(b.heard_at, 20u);
  }
}

TEST(NetLink, AFullQueueRefusesMore) {
  NetLink link;
  ResetLink(link, 0);
  NetMessage bye = ByeMessage(ByeVersion);
  int queued = 0;
  while (QueueMessage(link, bye, 0)) ++queued;
  EXPECT_GT(queued, 0);
  EXPECT_LE(link.out_used, sizeof link.out);
  DropSent(link, link.out_used);
  EXPECT_TRUE(QueueMessage(link, bye, 0));
}

TEST(NetLink, RefusedBytesStayRefused) {
  NetLink link;
  ResetLink(link, 0);
  const uint8_t bad[] = {0xFF, 0x7F, 1, 2, 3};
  std::memcpy(ReceiveSpace(link), bad, sizeof bad);
  Received(link, sizeof bad, 5);
  NetMessage m;
  EXPECT_EQ(NextMessage(link, m), BadLength);
  // Asking again gives BadLength again, so the decoder neither skips past the bad length nor reads
  // what follows it.
  EXPECT_EQ(NextMessage(link, m), BadLength);
}

TEST(NetLink, SilenceAndKeepAlivesCountOnAClockThatWraps) {
  NetLink link;
  const uint32_t start = 0xFFFFF000u;  // the clock wraps during the test
  ResetLink(link, start);
  EXPECT_FALSE(KeepAliveDue(link, start + KeepAliveMs - 1));
  EXPECT_TRUE(KeepAliveDue(link, start + KeepAliveMs));
  EXPECT_FALSE(LinkSilent(link, start + PeerSilentMs - 1));
  EXPECT_TRUE(LinkSilent(link, start + PeerSilentMs));
  // Receiving zero bytes still counts as hearing from the peer, so silence is measured afresh from
  // this time.
  Received(link, 0, start + PeerSilentMs);
  EXPECT_FALSE(LinkSilent(link, start + PeerSilentMs + 1));
  EXPECT_LT(PeerSilentMs + NetTickMs, 10000) << "a lost host is noticed within ten seconds";
}
