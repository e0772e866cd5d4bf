// The sockets over the loopback address, their events arriving as window
// messages: a player joins, a malformed frame ends the connection with its
// reason, a closed peer is noticed, a connection to nowhere fails, an
// announcement is heard, and a taken port is passed over for a free one.
#include <gtest/gtest.h>

#include <cstring>

#include "SocketFixture.h"

namespace {

class NetSocket : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(window = OpenEventWindow()); }
  void TearDown() override { CloseEventWindow(window); }

  // A listener and a client connected to it, and the host's side of it.
  void Connect(SOCKET& listener, SOCKET& client, SOCKET& host_side) {
    listener = ListenForPlayers(window, SocketEventMessage, 0);
    ASSERT_NE(listener, INVALID_SOCKET);
    client = ConnectToHost(window, SocketEventMessage, Loopback, LocalPort(listener));
    ASSERT_NE(client, INVALID_SOCKET);
    ASSERT_TRUE(WaitForEvent(listener, FD_ACCEPT));
    host_side = AcceptPlayer(listener, window, SocketEventMessage);
    ASSERT_NE(host_side, INVALID_SOCKET);
  }

  HWND window = nullptr;
};

}  // namespace

TEST_F(NetSocket, APlayerJoinsAndAMalformedFrameEndsTheConnectionWithItsReason) {
  SOCKET listener, client, host_side;
  Connect(listener, client, host_side);
  NetLink at_client, at_host;
  ResetLink(at_client, NetClockNow());
  ResetLink(at_host, NetClockNow());

  NetMessage hello = MakeMessage(MsgHello);
  std::strcpy(hello.name, "Bert");
  ASSERT_TRUE(SendMessageTo(client, at_client, hello));
  NetMessage m;
  ASSERT_EQ(ReadMessage(host_side, at_host, m), Decoded);
  EXPECT_STREQ(m.name, "Bert");

  NetMessage welcome = MakeMessage(MsgWelcome);
  welcome.version = NetVersion;
  welcome.seat = 2;
  ASSERT_TRUE(SendMessageTo(host_side, at_host, welcome));
  ASSERT_EQ(ReadMessage(client, at_client, m), Decoded);
  EXPECT_EQ(m.type, MsgWelcome);
  EXPECT_EQ(m.seat, 2);

  // A hand-made client's bytes: an unknown type. The host answers with the
  // reason and closes; the client reads the reason, then the close.
  const char bad[] = {1, 0, 99};
  ASSERT_EQ(send(client, bad, sizeof bad, 0), int(sizeof bad));
  ASSERT_EQ(ReadMessage(host_side, at_host, m), UnknownType);
  ASSERT_TRUE(SendMessageTo(host_side, at_host, ByeMessage(ByeMalformed)));
  CloseSocket(host_side);
  ASSERT_EQ(ReadMessage(client, at_client, m), Decoded);
  EXPECT_EQ(m.type, MsgBye);
  EXPECT_EQ(m.reason, ByeMalformed);
  EXPECT_STREQ(m.text, NetReasonText(ByeMalformed));
  ASSERT_TRUE(WaitForEvent(client, FD_CLOSE));
  EXPECT_FALSE(ReceiveWaiting(client, at_client, NetClockNow()));
  CloseSocket(client);
  CloseSocket(listener);
}

TEST_F(NetSocket, APeerThatGoesIsNoticed) {
  SOCKET listener, client, host_side;
  Connect(listener, client, host_side);
  CloseSocket(client);
  NetLink link;
  ResetLink(link, NetClockNow());
  ASSERT_TRUE(WaitForEvent(host_side, FD_CLOSE));
  EXPECT_FALSE(ReceiveWaiting(host_side, link, NetClockNow()));
  CloseSocket(host_side);
  CloseSocket(listener);
}

TEST_F(NetSocket, AConnectionToNoGameFails) {
  SOCKET listener = ListenForPlayers(window, SocketEventMessage, 0);
  uint16_t port = LocalPort(listener);
  CloseSocket(listener);
  SOCKET client = ConnectToHost(window, SocketEventMessage, Loopback, port);
  ASSERT_NE(client, INVALID_SOCKET);
  SocketEvent seen;
  ASSERT_TRUE(WaitForEvent(client, FD_CONNECT, &seen));
  EXPECT_NE(seen.error, 0);
  CloseSocket(client);
}

TEST_F(NetSocket, AnAnnouncementIsHeard) {
  SOCKET hearer = ListenForAnnouncements(window, SocketEventMessage, 0);
  ASSERT_NE(hearer, INVALID_SOCKET);
  SOCKET announcer = OpenAnnouncer();
  ASSERT_NE(announcer, INVALID_SOCKET);
  NetMessage m = MakeMessage(MsgAnnounce);
  m.port = NetGamePort;
  m.seat_count = 2;
  std::strcpy(m.game, "Freitagsrunde");
  std::strcpy(m.name, "Anna");
  ASSERT_TRUE(Announce(announcer, m, Loopback, LocalPort(hearer)));
  ASSERT_TRUE(WaitForEvent(hearer, FD_READ));
  NetMessage heard;
  uint32_t from = 0;
  ASSERT_TRUE(ReceiveAnnouncement(hearer, heard, from));
  EXPECT_STREQ(heard.game, "Freitagsrunde");
  EXPECT_EQ(heard.seat_count, 2);
  EXPECT_EQ(from, Loopback);
  // A datagram that is no announcement is passed over.
  ASSERT_TRUE(Announce(announcer, MakeMessage(MsgRoll), Loopback, LocalPort(hearer)));
  ASSERT_TRUE(WaitForEvent(hearer, FD_READ));
  EXPECT_FALSE(ReceiveAnnouncement(hearer, heard, from));
  CloseSocket(announcer);
  CloseSocket(hearer);
}

// A port a game listens on is taken: the next one that is free is offered,
// and a free port is offered as it is.
TEST_F(NetSocket, AFreePortIsFoundPastATakenOne) {
  SOCKET taken = ListenForPlayers(window, SocketEventMessage, 0);
  ASSERT_NE(taken, INVALID_SOCKET);
  uint16_t port = LocalPort(taken);
  uint16_t offered = FreePortFrom(port);
  EXPECT_GT(offered, port);
  EXPECT_LT(offered, port + FreePortsTried);
  SOCKET next = ListenForPlayers(window, SocketEventMessage, offered);
  EXPECT_NE(next, INVALID_SOCKET);
  CloseSocket(next);
  CloseSocket(taken);
  EXPECT_EQ(FreePortFrom(port), port);
}
