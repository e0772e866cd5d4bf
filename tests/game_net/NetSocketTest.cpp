// The sockets over the loopback address, their events arriving as window
// messages: a player joins, a malformed frame ends the connection with its
// reason, a closed peer is noticed, a connection to nowhere fails, and an
// announcement is heard.
#include <gtest/gtest.h>

#include <cstring>

#include "NetSocket.h"

namespace {

constexpr UINT SocketEvent = WM_APP + 1;
constexpr DWORD WaitMs = 5000;
const uint32_t Loopback = htonl(INADDR_LOOPBACK);

// The socket events of a test, as the window receives them.
struct Seen {
  SOCKET socket;
  int event, error;
};
Seen g_last;

LRESULT CALLBACK EventWindow(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == SocketEvent) {
    g_last = {SOCKET(wparam), WSAGETSELECTEVENT(lparam), WSAGETSELECTERROR(lparam)};
    return 0;
  }
  return DefWindowProcA(window, message, wparam, lparam);
}

class NetSocket : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(StartNetwork());
    WNDCLASSA wc = {};
    wc.lpfnWndProc = EventWindow;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NetSocketTest";
    RegisterClassA(&wc);
    window =
        CreateWindowA("NetSocketTest", "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    DestroyWindow(window);
    StopNetwork();
  }

  // Serves messages until `socket` reports `event`; false after WaitMs.
  bool WaitFor(SOCKET socket, int event) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < WaitMs) {
      MSG msg;
      g_last = {INVALID_SOCKET, 0, 0};
      if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        Sleep(5);
        continue;
      }
      DispatchMessageA(&msg);
      if (g_last.socket == socket && g_last.event == event) return true;
    }
    return false;
  }

  // Serves messages until a whole message came in on `socket`.
  NetDecodeResult Read(SOCKET socket, NetLink& link, NetMessage& m) {
    NetDecodeResult r = NextMessage(link, m);
    while (r == NeedMore) {
      if (!WaitFor(socket, FD_READ)) return NeedMore;
      if (!ReceiveWaiting(socket, link, NetClockNow())) return NeedMore;
      r = NextMessage(link, m);
    }
    return r;
  }

  // A listener and a client connected to it, and the host's side of it.
  void Connect(SOCKET& listener, SOCKET& client, SOCKET& host_side) {
    listener = ListenForPlayers(window, SocketEvent, 0);
    ASSERT_NE(listener, INVALID_SOCKET);
    client = ConnectToHost(window, SocketEvent, Loopback, LocalPort(listener));
    ASSERT_NE(client, INVALID_SOCKET);
    ASSERT_TRUE(WaitFor(listener, FD_ACCEPT));
    host_side = AcceptPlayer(listener, window, SocketEvent);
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
  ASSERT_TRUE(QueueMessage(at_client, hello, NetClockNow()));
  ASSERT_TRUE(SendWaiting(client, at_client));
  NetMessage m;
  ASSERT_EQ(Read(host_side, at_host, m), Decoded);
  EXPECT_STREQ(m.name, "Bert");

  NetMessage welcome = MakeMessage(MsgWelcome);
  welcome.version = NetVersion;
  welcome.seat = 2;
  ASSERT_TRUE(QueueMessage(at_host, welcome, NetClockNow()));
  ASSERT_TRUE(SendWaiting(host_side, at_host));
  ASSERT_EQ(Read(client, at_client, m), Decoded);
  EXPECT_EQ(m.type, MsgWelcome);
  EXPECT_EQ(m.seat, 2);

  // A hand-made client's bytes: an unknown type. The host answers with the
  // reason and closes; the client reads the reason, then the close.
  const char bad[] = {1, 0, 99};
  ASSERT_EQ(send(client, bad, sizeof bad, 0), int(sizeof bad));
  ASSERT_EQ(Read(host_side, at_host, m), UnknownType);
  ASSERT_TRUE(QueueMessage(at_host, ByeMessage(ByeMalformed), NetClockNow()));
  ASSERT_TRUE(SendWaiting(host_side, at_host));
  CloseSocket(host_side);
  ASSERT_EQ(Read(client, at_client, m), Decoded);
  EXPECT_EQ(m.type, MsgBye);
  EXPECT_EQ(m.reason, ByeMalformed);
  EXPECT_STREQ(m.text, NetReasonText(ByeMalformed));
  ASSERT_TRUE(WaitFor(client, FD_CLOSE));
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
  ASSERT_TRUE(WaitFor(host_side, FD_CLOSE));
  EXPECT_FALSE(ReceiveWaiting(host_side, link, NetClockNow()));
  CloseSocket(host_side);
  CloseSocket(listener);
}

TEST_F(NetSocket, AConnectionToNoGameFails) {
  SOCKET listener = ListenForPlayers(window, SocketEvent, 0);
  uint16_t port = LocalPort(listener);
  CloseSocket(listener);
  SOCKET client = ConnectToHost(window, SocketEvent, Loopback, port);
  ASSERT_NE(client, INVALID_SOCKET);
  ASSERT_TRUE(WaitFor(client, FD_CONNECT));
  EXPECT_NE(g_last.error, 0);
  CloseSocket(client);
}

TEST_F(NetSocket, AnAnnouncementIsHeard) {
  SOCKET hearer = ListenForAnnouncements(window, SocketEvent, 0);
  ASSERT_NE(hearer, INVALID_SOCKET);
  SOCKET announcer = OpenAnnouncer();
  ASSERT_NE(announcer, INVALID_SOCKET);
  NetMessage m = MakeMessage(MsgAnnounce);
  m.port = NetGamePort;
  m.seat_count = 2;
  std::strcpy(m.game, "Freitagsrunde");
  std::strcpy(m.name, "Anna");
  ASSERT_TRUE(Announce(announcer, m, Loopback, LocalPort(hearer)));
  ASSERT_TRUE(WaitFor(hearer, FD_READ));
  NetMessage heard;
  uint32_t from = 0;
  ASSERT_TRUE(ReceiveAnnouncement(hearer, heard, from));
  EXPECT_STREQ(heard.game, "Freitagsrunde");
  EXPECT_EQ(heard.seat_count, 2);
  EXPECT_EQ(from, Loopback);
  // A datagram that is no announcement is passed over.
  ASSERT_TRUE(Announce(announcer, MakeMessage(MsgRoll), Loopback, LocalPort(hearer)));
  ASSERT_TRUE(WaitFor(hearer, FD_READ));
  EXPECT_FALSE(ReceiveAnnouncement(hearer, heard, from));
  CloseSocket(announcer);
  CloseSocket(hearer);
}
