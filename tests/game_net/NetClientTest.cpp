#include <gtest/gtest.h>

#include "NetClient.h"

namespace {

NetMessage Welcome(int seat) {
  NetMessage m = MakeMessage(MsgWelcome);
  m.version = NetVersion;
  m.seat = uint8_t(seat);
  return m;
}

NetMessage Start(int seat) {
  NetMessage m = MakeMessage(MsgStart);
  m.seat_count = 2;
  m.seat = uint8_t(seat);
  return m;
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
      {"a lost player", 2, MakeMessage(MsgPlayerLost), ClientPlayerLost, NoReason},
      {"the host's decision", 2, MakeMessage(MsgDecision), ClientDecision, NoReason},
      {"the end of the game", 2, MakeMessage(MsgGameOver), ClientGameOver, NoReason},
  };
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
  EXPECT_EQ(AnswerHost(client, Decoded, Start(2)).event, ClientStarted);
  EXPECT_EQ(client.seat, 2) << "the free seats before it were dropped";
  ClientAnswer a = AnswerHost(client, Decoded, ByeMessage(ByeGameEnds));
  EXPECT_EQ(a.event, ClientEnded);
  EXPECT_EQ(a.reason, ByeGameEnds);
  EXPECT_FALSE(a.send_bye);
  a = AnswerHost(client, WrongSize, MakeMessage(MsgRoll));
  EXPECT_EQ(a.reason, ByeMalformed);
  EXPECT_TRUE(a.send_bye);
}
