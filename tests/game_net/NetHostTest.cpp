/*
 * Unit tests of the host's answers to clients, without sockets. NetHost holds the lobby and one
 * peer slot per connection. AnswerClient judges one decoded message against a GameState and
 * returns a reply, plus flags for closing, a lobby change, a move and any lost seat. The tests
 * cover hand-made clients being refused, joining and leaving, turn checks, slots reused when
 * connections stay silent, the per-turn move cap and the detection of idle players. The BertsTurn
 * fixture seats Bert at seat 1 of a started game on his turn, and applies each taken move to its
 * GameState.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetHost.h"
#include "NetReferee.h"
#include "NetTestPlay.h"

namespace {

// Another version, such as 2, is answered with ByeVersion.
NetMessage Hello(const char* name, int version = NetVersion) {
  NetMessage m = MakeMessage(MsgHello);
  std::strcpy(m.name, name);
  m.version = uint8_t(version);
  return m;
}

// A host with one seat waiting for a player over the network and one for
// a second, and a computer.
NetHost OpenedHost() {
  // Four seats: kinds gives the three after the host's seat 0.
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree, SeatFree, SeatEasy};
  OpenLobby(lobby, "Runde", "Anna", kinds, 4);
  NetHost host;
  OpenHost(host, lobby);
  // Every slot besides the host's seat holds a connected peer that has not yet said Hello.
  for (int peer = 0; peer < SheetColumns - 1; ++peer) AcceptPeer(host, peer);
  return host;
}

NetMessage Hold(int die, int x, int y) {
  NetMessage m = MakeMessage(MsgHold);
  m.die = uint8_t(die);
  m.x = int16_t(x);
  m.y = int16_t(y);
  return m;
}

NetMessage Preview(int column, int row) {
  NetMessage m = MakeMessage(MsgPreview);
  m.column = uint8_t(column);
  m.row = uint8_t(row);
  return m;
}

// Without `gs`, a freshly initialised game state is used. Changes to the host itself persist
// between calls.
NetAnswer Answer(NetHost& host, int peer, const NetMessage& m, const GameState* gs = nullptr) {
  GameState idle;
  InitGameState(idle);
  return AnswerClient(host, gs ? *gs : idle, peer, Decoded, m);
}

}  // namespace

TEST(NetHost, AHandMadeClientIsRefusedWithItsReason) {
  struct Case {
    const char* what;
    NetMessage first, second;  // `second` answered, after `first` (type 0: none)
    NetReason bye;
  };
  // Type 0 means there is no first message, and the loop skips it.
  NetMessage none = MakeMessage(NetType(0));
  const Case cases[] = {
      {"a move before its Hello", none, MakeMessage(MsgRoll), ByeUnexpected},
      {"another version", none, Hello("Bert", 2), ByeVersion},
      {"a second Hello", Hello("Bert"), Hello("Bert"), ByeUnexpected},
      {"dice, which only the host throws", Hello("Bert"), MakeMessage(MsgDice), ByeUnexpected},
      {"an entry the host would send", Hello("Bert"), MakeMessage(MsgEntered), ByeUnexpected},
      {"a move before the start", Hello("Bert"), MakeMessage(MsgEnter), ByeUnexpected},
  };
  for (const Case& c : cases) {
    NetHost host = OpenedHost();
    if (c.first.type) Answer(host, 0, c.first);
    NetAnswer a = Answer(host, 0, c.second);
    EXPECT_TRUE(a.close) << c.what;
    EXPECT_EQ(a.reply.type, MsgBye) << c.what;
    EXPECT_EQ(a.reply.reason, c.bye) << c.what;
    // Even after an accepted Hello, the refused peer's seat is freed again.
    EXPECT_EQ(FreeSeats(host.lobby), 2) << c.what << ": its seat is free again";
  }
  NetHost host = OpenedHost();
  // A BadField decode result closes the connection with ByeMalformed, whatever the message holds.
  NetAnswer a = AnswerClient(host, GameState(), 0, BadField, MakeMessage(MsgRoll));
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.reply.reason, ByeMalformed);
}

TEST(NetHost, PlayersJoinLeaveAndFindTheGameFullOrBegun) {
  NetHost host = OpenedHost();
  NetAnswer a = Answer(host, 0, Hello("Bert"));
  EXPECT_EQ(a.reply.type, MsgWelcome);
  // Seat 1 is the first one after the host's. Carla then gets 2, and Dora, finding no seat, gets
  // ByeFull without changing the lobby.
  EXPECT_EQ(a.reply.seat, 1);
  EXPECT_TRUE(a.lobby_changed);
  EXPECT_FALSE(a.close);
  EXPECT_EQ(Answer(host, 1, Hello("Carla")).reply.seat, 2);
  a = Answer(host, 2, Hello("Dora"));
  EXPECT_EQ(a.reply.reason, ByeFull);
  EXPECT_FALSE(a.lobby_changed);

  a = Answer(host, 0, MakeMessage(MsgLeave));
  EXPECT_TRUE(a.close && a.lobby_changed);
  EXPECT_EQ(a.reply.type, 0) << "a player who leaves needs no reason";
  EXPECT_EQ(Answer(host, 0, MakeMessage(MsgKeepAlive)).reply.reason, ByeUnexpected)
      << "a connection that said goodbye starts again with a Hello";
  // Bert's leave freed seat 1, so Dora, on peer 0 accepted afresh, gets it. PeerGone on Carla's
  // peer 1 returns her seat 2 and frees it.
  AcceptPeer(host, 0);
  EXPECT_EQ(Answer(host, 0, Hello("Dora")).reply.seat, 1);
  EXPECT_EQ(PeerGone(host, 1), 2);
  EXPECT_EQ(host.lobby.seats[2].kind, SeatFree);

  NetMessage starts[SheetColumns - 1];
  EXPECT_EQ(StartHostGame(host, starts), 3);  // Anna, Dora and the computer
  EXPECT_EQ(starts[0].seat, 1);
  EXPECT_STREQ(starts[0].seats[2].name, "Computer 1");
  EXPECT_EQ(host.peers[0].seat, 1);
  AcceptPeer(host, 1);
  // After the start, even a fresh connection's Hello gets ByeStarted.
  EXPECT_EQ(Answer(host, 1, Hello("Emil")).reply.reason, ByeStarted);
}

TEST(NetHost, MovesInTheGameAreCheckedAndALeavingPlayerIsLost) {
  NetHost host = OpenedHost();
  Answer(host, 0, Hello("Bert"));
  NetMessage starts[SheetColumns - 1];
  StartHostGame(host, starts);
  GameState gs = HostGame(3, 5);  // Anna's turn

  NetMessage hold = MakeMessage(MsgHold);
  hold.die = 1;
  hold.x = 680;
  hold.y = 500;
  // A move out of turn is refused, but the connection stays and no move is reported. A KeepAlive
  // gets no reply at all.
  NetAnswer a = Answer(host, 0, hold, &gs);
  EXPECT_FALSE(a.close || a.move);
  EXPECT_EQ(a.reply.type, MsgRefused);
  EXPECT_EQ(a.reply.refused, MsgHold);
  EXPECT_EQ(a.reply.reason, RefusedNotYourTurn);
  EXPECT_TRUE(Answer(host, 0, MakeMessage(MsgKeepAlive), &gs).reply.type == 0);

  gs.CurrentColumn = 1;  // Bert's turn
  a = Answer(host, 0, hold, &gs);
  EXPECT_TRUE(a.move);
  EXPECT_EQ(a.reply.type, 0);
  NetMessage enter = MakeMessage(MsgEnter);
  enter.column = 1;
  enter.row = Chance;
  // The host applies the entry itself, and its confirmation carries the value the host's sheet now
  // holds.
  FlowStep step = ApplyMove(gs, enter);
  NetMessage entered = ConfirmedMove(enter, step);
  EXPECT_EQ(entered.type, MsgEntered);
  EXPECT_EQ(entered.value, gs.sheet.cells[1][Chance]);

  // A Bye during the game loses seat 1 instead of freeing it, so the lobby is unchanged.
  a = Answer(host, 0, MakeMessage(MsgBye), &gs);
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.lost_seat, 1);
  EXPECT_FALSE(a.lobby_changed);
}

TEST(NetHost, SilentConnectionsMakeWayForANewcomerButPlayersKeepTheirs) {
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree, SeatFree, SeatFree};
  OpenLobby(lobby, "Runde", "Anna", kinds, 4);
  NetHost host;
  OpenHost(host, lobby);
  // start is 4096 ms before the wrap, so start + 5000 is 904 on the wrapped clock.
  const uint32_t start = 0xFFFFF000u;  // the clock wraps meanwhile
  for (int i = 0; i < SheetColumns - 1; ++i)
    EXPECT_EQ(AcceptConnection(host, start + 1000 * i), i) << "a free slot";
  // With every slot silent, slot 0, accepted earliest, is replaced.
  EXPECT_EQ(AcceptConnection(host, start + 5000), 0) << "the oldest silent one goes";
  EXPECT_EQ(AcceptConnection(host, start + 5001), 1);
  GameState idle;
  InitGameState(idle);
  EXPECT_EQ(AnswerClient(host, idle, 1, Decoded, Hello("Bert")).reply.type, MsgWelcome);
  // Bert now holds slot 1. Of the silent slots, slot 2 (accepted at start + 2000) is older than
  // slot 0 (start + 5000), so slot 2 goes.
  EXPECT_EQ(AcceptConnection(host, start + 6000), 2) << "Bert's slot is his";
  // Now slot 0, at start + 5000, is older than slot 2, at start + 6000.
  EXPECT_EQ(AcceptConnection(host, start + 6001), 0);
  EXPECT_EQ(AnswerClient(host, idle, 0, Decoded, Hello("Carla")).reply.type, MsgWelcome);
  EXPECT_EQ(AnswerClient(host, idle, 2, Decoded, Hello("Dora")).reply.type, MsgWelcome);
  EXPECT_EQ(AcceptConnection(host, start + 7000), -1) << "every slot holds a player";
  PeerGone(host, 2);
  // The freed slot 2 is the only one a newcomer can take.
  EXPECT_EQ(AcceptConnection(host, start + 7001), 2);
}

// Bert, over the network, is on turn in a game of Anna, Bert and a computer.
struct BertsTurn : ::testing::Test {
  NetHost host = OpenedHost();
  GameState gs;
  void SetUp() override {
    Answer(host, 0, Hello("Bert"));
    NetMessage starts[SheetColumns - 1];
    StartHostGame(host, starts);
    gs = HostGame(3, 5);
    gs.CurrentColumn = 1;
  }
  // A taken move is applied to gs, so later answers see the turn move on.
  NetAnswer Move(const NetMessage& m) {
    NetAnswer a = Answer(host, 0, m, &gs);
    if (a.move) ApplyMove(gs, m);
    return a;
  }
};

TEST_F(BertsTurn, AFloodOfMovesEndsTheFloodersConnectionButPreviewsCostNothing) {
  // Previews do not count against TurnMovesMax: ten times that many pass. After TurnMovesMax
  // holds, one more closes the connection with ByeUnexpected and loses seat 1.
  for (int i = 0; i < 10 * TurnMovesMax; ++i)
    ASSERT_TRUE(Move(Preview(1, 1 + i % RowCount)).move) << i;
  for (int i = 0; i < TurnMovesMax; ++i)
    ASSERT_TRUE(Move(Hold(1, 600 + i % 2 * 40, 500)).move) << i;
  NetAnswer a = Move(Hold(1, 600, 500));
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.reply.reason, ByeUnexpected);
  EXPECT_EQ(a.lost_seat, 1);
}

TEST_F(BertsTurn, EachTurnHasItsOwnMoves) {
  for (int i = 0; i < TurnMovesMax; ++i) ASSERT_TRUE(Move(Hold(1, 600 + i % 2 * 40, 500)).move);
  NetMessage enter = MakeMessage(MsgEnter);
  enter.column = 1;
  enter.row = Chance;
  // The entry that ends the turn is one move more than the turn may have;
  // the next turn counts afresh.
  EXPECT_TRUE(Move(enter).close);
  // The closed connection needs a new host and a rerun of SetUp. Then TurnMovesMax - 1 holds plus
  // the entry fit exactly.
  host = OpenedHost();
  SetUp();
  for (int i = 0; i < TurnMovesMax - 1; ++i) ASSERT_TRUE(Move(Hold(1, 600 + i % 2 * 40, 500)).move);
  ASSERT_TRUE(Move(enter).move);
  std::vector<NetMessage> sent;
  RunHostPhases(gs, sent);
  gs.CurrentColumn = 1;  // Bert again, as after a round of the others
  EXPECT_TRUE(Move(Hold(2, 600, 500)).move);
}

TEST_F(BertsTurn, APlayerWhoDoesNotMoveForTwoMinutesIsOfferedToTheComputer) {
  // t0 is 65536 ms before the clock wraps.
  const uint32_t t0 = 0xFFFF0000u;  // the clock wraps meanwhile
  // Measured from t0, seat 1 counts as idle from exactly TurnIdleMs on, and not one millisecond
  // before.
  EXPECT_EQ(IdleSeat(host, gs, t0), -1);
  EXPECT_EQ(IdleSeat(host, gs, t0 + TurnIdleMs - 1), -1);
  for (int i = 0; i < 50; ++i) {
    Move(Preview(1, 1 + i % RowCount));
    Answer(host, 0, MakeMessage(MsgKeepAlive), &gs);
  }
  EXPECT_EQ(IdleSeat(host, gs, t0 + TurnIdleMs), 1) << "previews and KeepAlives are no moves";
  // After it is reported, the seat is not reported again until another TurnIdleMs has passed: at
  // t0 + TurnIdleMs, then at t0 + 2 * TurnIdleMs.
  EXPECT_EQ(IdleSeat(host, gs, t0 + TurnIdleMs + 1000), -1) << "asked once, then again later";
  EXPECT_EQ(IdleSeat(host, gs, t0 + 2 * TurnIdleMs), 1);

  ASSERT_TRUE(Move(Hold(1, 600, 500)).move);
  const uint32_t t1 = t0 + 2 * TurnIdleMs + 5000;
  EXPECT_EQ(IdleSeat(host, gs, t1), -1) << "a move starts the clock again";
  EXPECT_EQ(IdleSeat(host, gs, t1 + TurnIdleMs - 1), -1);
  gs.CurrentColumn = 0;  // Anna's turn: the host's own player is not watched
  EXPECT_EQ(IdleSeat(host, gs, t1 + TurnIdleMs), -1);
  EXPECT_EQ(IdleSeat(host, gs, t1 + 3 * TurnIdleMs), -1);
}

TEST_F(BertsTurn, AnIdlePlayerStaysIdleUntilAMoveOrTheEndOfTheTurnOrOfTheConnection) {
  // StillIdle compares against the moves_taken count noted earlier. A move since then, another
  // seat's turn, the host's own seat or a lost connection all make it false.
  int moves = host.moves_taken;
  EXPECT_TRUE(StillIdle(host, gs, 1, moves));
  Move(Preview(1, 2));
  Answer(host, 0, MakeMessage(MsgKeepAlive), &gs);
  EXPECT_TRUE(StillIdle(host, gs, 1, moves)) << "previews and KeepAlives are no moves";
  EXPECT_FALSE(StillIdle(host, gs, 0, moves)) << "the host's own seat";
  gs.CurrentColumn = 0;
  EXPECT_FALSE(StillIdle(host, gs, 1, moves)) << "another seat's turn";
  gs.CurrentColumn = 1;
  ASSERT_TRUE(Move(Hold(1, 600, 500)).move);
  EXPECT_FALSE(StillIdle(host, gs, 1, moves)) << "a move";
  moves = host.moves_taken;
  EXPECT_TRUE(StillIdle(host, gs, 1, moves));
  PeerGone(host, 0);
  EXPECT_FALSE(StillIdle(host, gs, 1, moves)) << "the connection ended";
}
