/*
 * Feeds a NetClient host messages through AnswerHost as if they had been decoded, and checks the
 * event, reason and send_bye flag it returns. The host must send a welcome and then a start before
 * game messages count. Anything out of that order ends the client with ByeUnexpected or
 * ByeOutOfStep. Small builders make the welcome, start, lost-player and decision messages, and
 * StartedClient takes a client through the welcome and the start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "NetClient.h"

namespace {

NetMessage Welcome(int seat) {
  NetMessage m = MakeMessage(MsgWelcome);
  m.version = NetVersion;
  m.seat = uint8_t(seat);
  return m;
}

// The host, two players over the network and a computer.
NetMessage Start(int seat) {
  NetMessage m = MakeMessage(MsgStart);
  const NetSeatKind kinds[] = {SeatHost, SeatRemote, SeatRemote, SeatEasy};
  // Seat 0 is the host, seats 1 and 2 are remote players and seat 3 is a computer. The client
  // tests below rely on this layout.
  m.seat_count = SheetColumns;
  for (int i = 0; i < SheetColumns; ++i) m.seats[i].kind = kinds[i];
  m.seat = uint8_t(seat);
  return m;
}

NetMessage Lost(int seat) {
  NetMessage m = MakeMessage(MsgPlayerLost);
  m.seat = uint8_t(seat);
  return m;
}

NetMessage Decision(int seat) {
  NetMessage m = MakeMessage(MsgDecision);
  m.seat = uint8_t(seat);
  m.reason = ComputerTakesSeat;
  return m;
}

// Both the welcome and the start name the same seat, so the returned client is already in the game
// with that seat.
NetClient StartedClient(int seat) {
  NetClient client;
  OpenClient(client);
  AnswerHost(client, Decoded, Welcome(seat));
  AnswerHost(client, Decoded, Start(seat));
  return client;
}

}  // namespace

TEST(NetClient, TheHostsMessagesCountOnlyInTheirOrder) {
  struct Case {
    const char* what;
    int welcomed_and_started;  // 0: neither, 1: welcomed, 2: both
    NetMessage m;
    ClientEvent event;
    NetReason reason;
  };
  const Case cases[] = {
      {"a lobby before the welcome", 0, MakeMessage(MsgLobby), ClientEnded, ByeUnexpected},
      {"a throw before the start", 1, MakeMessage(MsgDice), ClientEnded, ByeUnexpected},
      {"a second welcome", 1, Welcome(2), ClientEnded, ByeUnexpected},
      {"a second start", 2, Start(1), ClientEnded, ByeUnexpected},
      {"a lobby in the game", 2, MakeMessage(MsgLobby), ClientEnded, ByeUnexpected},
      {"a client's message", 2, MakeMessage(MsgEnter), ClientEnded, ByeUnexpected},
      {"a refusal of our own move", 2, MakeMessage(MsgRefused), ClientEnded, ByeOutOfStep},
      {"a keep-alive", 0, MakeMessage(MsgKeepAlive), ClientNothing, NoReason},
      {"the seats", 1, MakeMessage(MsgLobby), ClientLobby, NoReason},
      {"a throw", 2, MakeMessage(MsgDice), ClientDice, NoReason},
      {"an entry", 2, MakeMessage(MsgEntered), ClientMove, NoReason},
      {"a turn", 2, MakeMessage(MsgTurn), ClientMove, NoReason},
      {"a held die", 2, MakeMessage(MsgHold), ClientMove, NoReason},
      {"a lost player", 2, Lost(2), ClientPlayerLost, NoReason},
      {"a lost player before the start", 1, Lost(2), ClientEnded, ByeUnexpected},
      {"the end of the game", 2, MakeMessage(MsgGameOver), ClientGameOver, NoReason},
  };
  // Each case gets a fresh client welcomed and started as seat 1, so no case sees another's state.
  // A bye to send is expected exactly when the client ends.
  for (const Case& c : cases) {
    NetClient client;
    OpenClient(client);
    if (c.welcomed_and_started > 0) AnswerHost(client, Decoded, Welcome(1));
    if (c.welcomed_and_started > 1) AnswerHost(client, Decoded, Start(1));
    ClientAnswer a = AnswerHost(client, Decoded, c.m);
    EXPECT_EQ(a.event, c.event) << c.what;
    EXPECT_EQ(a.reason, c.reason) << c.what;
    EXPECT_EQ(a.send_bye, c.event == ClientEnded) << c.what;
  }
}

TEST(NetClient, SeatsComeWithTheWelcomeAndTheStartAndAByeEndsWithTheHostsReason) {
  NetClient client;
  OpenClient(client);
  EXPECT_EQ(AnswerHost(client, Decoded, Welcome(3)).event, ClientWelcomed);
  EXPECT_EQ(client.seat, 3);
  // The seat in the start replaces the one from the welcome: 3 becomes 2.
  EXPECT_EQ(AnswerHost(client, Decoded, Start(2)).event, ClientStarted);
  EXPECT_EQ(client.seat, 2) << "the free seats before it were dropped";
  ClientAnswer a = AnswerHost(client, Decoded, ByeMessage(ByeGameEnds));
  EXPECT_EQ(a.event, ClientEnded);
  EXPECT_EQ(a.reason, ByeGameEnds);
  // A bye from the host is not answered with a bye. A frame that decoded as WrongSize instead ends
  // with ByeMalformed and a bye sent.
  EXPECT_FALSE(a.send_bye);
  a = AnswerHost(client, WrongSize, MakeMessage(MsgRoll));
  EXPECT_EQ(a.reason, ByeMalformed);
  EXPECT_TRUE(a.send_bye);
}

TEST(NetClient, AHostMayNameEachOtherPlayerLostOnceAndDecideOnlyOnALostSeat) {
  struct Case {
    const char* what;
    std::vector<NetMessage> before;  // taken first, each as it should be
    NetMessage m;
    ClientEvent event;
  };
  // The client sits in seat 1. Only seat 2, the other remote player, may be lost, and only once. A
  // decision is allowed only on that lost seat, and only once.
  const Case cases[] = {
      {"a loss of our own seat", {}, Lost(1), ClientEnded},
      {"a loss of the host's seat", {}, Lost(0), ClientEnded},
      {"a loss of the computer's seat", {}, Lost(3), ClientEnded},
      {"the same loss again", {Lost(2)}, Lost(2), ClientEnded},
      {"a decision on a seat not lost", {}, Decision(2), ClientEnded},
      {"a decision on our own seat", {Lost(2)}, Decision(1), ClientEnded},
      {"a second decision", {Lost(2), Decision(2)}, Decision(2), ClientEnded},
      {"a loss", {}, Lost(2), ClientPlayerLost},
      {"the decision on it", {Lost(2)}, Decision(2), ClientDecision},
  };
  for (const Case& c : cases) {
    NetClient client = StartedClient(1);
    // The messages before the checked one must each be accepted, or the case is not testing what
    // it names.
    for (const NetMessage& m : c.before)
      ASSERT_NE(AnswerHost(client, Decoded, m).event, ClientEnded) << c.what;
    ClientAnswer a = AnswerHost(client, Decoded, c.m);
    EXPECT_EQ(a.event, c.event) << c.what;
    if (c.event == ClientEnded) {
      EXPECT_EQ(a.reason, ByeUnexpected) << c.what;
      EXPECT_TRUE(a.send_bye) << c.what;
    }
  }
}

TEST(NetClient, AFloodOfLossesAndDecisionsGivesAtMostOneNoticeEach) {
  // The client is seat 2, so seat 1 is the other remote player. The loop alternates Lost(1) and
  // Decision(1): the first loss gives a notice, the decision gives a second, and the repeated loss
  // ends the client and stops the loop. That makes 2 notices.
  NetClient client = StartedClient(2);
  int notices = 0;
  ClientAnswer a = {ClientNothing, NoReason, false};
  for (int i = 0; i < 1000 && a.event != ClientEnded; ++i) {
    a = AnswerHost(client, Decoded, i % 2 ? Decision(1) : Lost(1));
    notices += a.event == ClientPlayerLost || a.event == ClientDecision;
  }
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(a.event, ClientEnded);
}
