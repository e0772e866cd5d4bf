/*
 * Tests the relay between the host and one client's send queue. While the queue is busy, previews
 * wait, and a new preview replaces the one waiting. Any other message first sends the waiting
 * preview, then itself, so order holds. A client that reads nothing while another floods moves
 * must never overflow. Waiting reads a queue's bytes back through a second link to see the
 * messages in order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetHost.h"
#include "NetReferee.h"
#include "NetRelay.h"
#include "NetTestPlay.h"

namespace {

NetMessage Preview(int row) {
  NetMessage m = MakeMessage(MsgPreview);
  m.column = 1;
  m.row = uint8_t(row);
  return m;
}

// The messages waiting in a queue, in their order: types, and rows of previews.
std::vector<int> Waiting(NetLink link) {
  NetLink to;
  ResetLink(to, 0);
  std::vector<int> seen;
  while (link.out_used) {
    // Only as much as the receiving link has room for is moved per pass; the outer loop repeats
    // until the copy is empty.
    size_t n = link.out_used < ReceiveRoom(to) ? link.out_used : ReceiveRoom(to);
    std::memcpy(ReceiveSpace(to), link.out, n);
    Received(to, n, 0);
    DropSent(link, n);
    NetMessage m;
    while (NextMessage(to, m) == Decoded) seen.push_back(m.type == MsgPreview ? -m.row : m.type);
  }
  return seen;
}

}  // namespace

TEST(NetRelay, OnlyTheLatestPreviewWaitsAndEverythingKeepsItsOrder) {
  NetRelay relay;
  OpenRelay(relay);
  NetLink link;
  ResetLink(link, 0);
  // The first preview meets an empty queue and is queued at once.
  ASSERT_TRUE(Relay(relay, link, Preview(1), 0)) << "an idle queue takes it at once";
  // Rows 2 to RowCount arrive while preview 1 is still queued. Each replaces the one waiting, so
  // only row RowCount is left.
  for (int row = 2; row <= RowCount; ++row) ASSERT_TRUE(Relay(relay, link, Preview(row), 0));
  EXPECT_EQ(Waiting(link), (std::vector<int>{-1}));
  // The roll sends the waiting preview ahead of itself. Row 1 still shows because the earlier
  // Waiting drained only a copy.
  ASSERT_TRUE(Relay(relay, link, MakeMessage(MsgRoll), 0));
  EXPECT_EQ(Waiting(link), (std::vector<int>{-1, -RowCount, MsgRoll}));

  // Dropping every queued byte stands for the socket having sent it all.
  DropSent(link, link.out_used);
  ASSERT_TRUE(Relay(relay, link, MakeMessage(MsgKeepAlive), 0));
  ASSERT_TRUE(Relay(relay, link, Preview(0), 0));
  // The keep-alive is still queued, so RelayWaiting holds preview 0 back.
  ASSERT_TRUE(RelayWaiting(relay, link, 0));
  EXPECT_EQ(Waiting(link), (std::vector<int>{MsgKeepAlive})) << "still sending";
  DropSent(link, link.out_used);
  ASSERT_TRUE(RelayWaiting(relay, link, 0));
  EXPECT_EQ(Waiting(link), (std::vector<int>{0})) << "sent once the queue is empty";
}

// Bert floods the host with moves on his turn while Carla's machine reads
// nothing, its cup still moving: Carla's queue never fills, and Bert goes.
TEST(NetRelay, AFloodOnTurnNeverFillsAnotherClientsQueue) {
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree, SeatFree};
  OpenLobby(lobby, "Runde", "Anna", kinds, 3);
  NetHost host;
  OpenHost(host, lobby);
  GameState gs = HostGame(3, 5);
  const char* const names[] = {"Bert", "Carla"};
  for (int peer = 0; peer < 2; ++peer) {
    NetMessage hello = MakeMessage(MsgHello);
    hello.version = NetVersion;
    std::strcpy(hello.name, names[peer]);
    AcceptConnection(host, 0);
    AnswerClient(host, gs, peer, Decoded, hello);
  }
  NetMessage starts[SheetColumns - 1];
  StartHostGame(host, starts);
  // The turn is set to column 1, whose moves the host takes from peer 0, Bert.
  gs.CurrentColumn = 1;

  NetRelay relay;
  OpenRelay(relay);
  NetLink carla;
  ResetLink(carla, 0);
  NetAnswer a = NetAnswer();
  int moves = 0;
  // The loop ends early once the host closes Bert's connection.
  for (int i = 0; i < 100000 && !a.close; ++i) {
    NetMessage m = Preview(1 + i % RowCount);
    if (i >= 10000 && i % 3 == 0) {  // previews first, then moves among them
      m = MakeMessage(MsgHold);
      m.die = uint8_t(1 + i % DiceCount);
      m.x = int16_t(420 + i % DiceCount * 70);
      m.y = int16_t(i % 2 ? 480 : 420);
    }
    // Carla's link is never drained, so any growth of its queue would show as a failed Relay.
    a = AnswerClient(host, gs, 0, Decoded, m);
    if (!a.move) continue;
    FlowStep step = ApplyMove(gs, m);
    ASSERT_TRUE(Relay(relay, carla, ConfirmedMove(m, step), 0)) << "after " << moves << " moves";
    ++moves;
  }
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.lost_seat, 1);
  // Bert is closed only after at least TurnMovesMax accepted moves, and each of them was relayed
  // without filling Carla's queue.
  EXPECT_GE(moves, TurnMovesMax);
}
