#include <gtest/gtest.h>

#include <cstring>

#include "NetHost.h"
#include "NetReferee.h"
#include "NetTestPlay.h"

namespace {

NetMessage Hello(const char* name, int version = NetVersion) {
  NetMessage m = MakeMessage(MsgHello);
  std::strcpy(m.name, name);
  m.version = uint8_t(version);
  return m;
}

// A host with one seat waiting for a player over the network and one for
// a second, and a computer.
NetHost OpenedHost() {
  NetLobby lobby;
  const NetSeatKind kinds[] = {SeatFree, SeatFree, SeatEasy};
  OpenLobby(lobby, "Runde", "Anna", kinds, 4);
  NetHost host;
  OpenHost(host, lobby);
  for (int peer = 0; peer < SheetColumns - 1; ++peer) AcceptPeer(host, peer);
  return host;
}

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
    EXPECT_EQ(FreeSeats(host.lobby), 2) << c.what << ": its seat is free again";
  }
  NetHost host = OpenedHost();
  NetAnswer a = AnswerClient(host, GameState(), 0, BadField, MakeMessage(MsgRoll));
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.reply.reason, ByeMalformed);
}

TEST(NetHost, PlayersJoinLeaveAndFindTheGameFullOrBegun) {
  NetHost host = OpenedHost();
  NetAnswer a = Answer(host, 0, Hello("Bert"));
  EXPECT_EQ(a.reply.type, MsgWelcome);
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
  FlowStep step = ApplyMove(gs, enter);
  NetMessage entered = ConfirmedMove(enter, step);
  EXPECT_EQ(entered.type, MsgEntered);
  EXPECT_EQ(entered.value, gs.sheet.cells[1][Chance]);

  a = Answer(host, 0, MakeMessage(MsgBye), &gs);
  EXPECT_TRUE(a.close);
  EXPECT_EQ(a.lost_seat, 1);
  EXPECT_FALSE(a.lobby_changed);
}
