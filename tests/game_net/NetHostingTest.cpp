// The host's connections under Wine, with hand-made clients on the loopback
// address: a player joins and sees the seats, a full game turns one away,
// the start reaches the player, a move out of turn is refused while the
// connection stays, an allowed one reaches the game, malformed bytes end the
// connection with their reason and lose the player, a connection that
// never says Hello is dropped and gives way to a player, a player's
// flood of previews costs no other client its place, and what a player sent
// before closing is all taken.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "NetHosting.h"
#include "NetJoining.h"
#include "NetTestPlay.h"
#include "SocketFixture.h"

namespace {

GameState g_game;
Hosting g_hosting;
Joining g_joining;
int g_lobby_changes;
std::vector<NetMessage> g_moves;
std::vector<int> g_lost;
bool g_ready;  // false: the host takes nothing, as while its cup moves

bool Ready(const NetMessage&) { return g_ready; }
void LobbyChanged() { ++g_lobby_changes; }
void Moved(int seat, const NetMessage& m) {
  NetMessage seen = m;
  seen.seat = uint8_t(seat);
  g_moves.push_back(seen);
}
void Lost(int seat) { g_lost.push_back(seat); }
bool AMoveCame() { return !g_moves.empty(); }
bool AnyLobbyChange() { return g_lobby_changes > 0; }
void HostSocketEvent(WPARAM wparam, LPARAM lparam) {
  OnHostingSocket(g_hosting, wparam, lparam, g_game);
}

NetMessage Hello(const char* name) {
  NetMessage m = MakeMessage(MsgHello);
  std::strcpy(m.name, name);
  return m;
}

struct Client {
  SOCKET socket;
  NetLink link;
};

class NetHosting : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window = OpenEventWindow());
    g_forward_socket_event = HostSocketEvent;
    g_lobby_changes = 0;
    g_moves.clear();
    g_lost.clear();
    g_ready = true;
    InitGameState(g_game);
    Open(2, Moved);
  }

  // A game of `seats`, Anna's and the rest free for players.
  void Open(int seats, void (*moved)(int, const NetMessage&)) {
    NetLobby lobby;
    const NetSeatKind kinds[] = {SeatFree, SeatFree, SeatFree};
    OpenLobby(lobby, "Runde", "Anna", kinds, seats);
    ASSERT_TRUE(OpenHosting(g_hosting, window, SocketEventMessage, lobby, 0,
                            HostingEvents{Ready, LobbyChanged, moved, Lost, nullptr}));
  }
  void TearDown() override {
    CloseHosting(g_hosting);
    CloseEventWindow(window);
  }

  Client Join() {
    Client c = {ConnectClient(window, HostingPort(g_hosting)), {}};
    ResetLink(c.link, NetClockNow());
    return c;
  }

  void Send(Client& c, const NetMessage& m) { ASSERT_TRUE(SendMessageTo(c.socket, c.link, m)); }

  // The next message the client gets that is no KeepAlive.
  NetMessage Next(Client& c) {
    NetMessage m = MakeMessage(NetType(0));
    while (ReadMessage(c.socket, c.link, m) == Decoded && m.type == MsgKeepAlive) continue;
    return m;
  }

  // A client that said Hello and got its Welcome and the seats.
  Client Seated(const char* name) {
    Client c = Join();
    EXPECT_NE(c.socket, INVALID_SOCKET);
    Send(c, Hello(name));
    EXPECT_EQ(Next(c).type, MsgWelcome);
    EXPECT_EQ(Next(c).type, MsgLobby);
    return c;
  }

  HWND window = nullptr;
};

}  // namespace

TEST_F(NetHosting, AHandMadeClientIsRefusedAndTheGameGoesOn) {
  Client bert = Join();
  ASSERT_NE(bert.socket, INVALID_SOCKET);
  Send(bert, Hello("Bert"));
  NetMessage m = Next(bert);
  ASSERT_EQ(m.type, MsgWelcome);
  EXPECT_EQ(m.seat, 1);
  m = Next(bert);
  ASSERT_EQ(m.type, MsgLobby);
  EXPECT_STREQ(m.seats[1].name, "Bert");
  EXPECT_EQ(g_lobby_changes, 1);

  Client late = Join();
  Send(late, Hello("Carla"));
  m = Next(late);
  EXPECT_EQ(m.type, MsgBye);
  EXPECT_EQ(m.reason, ByeFull);
  ASSERT_TRUE(WaitForEvent(late.socket, FD_CLOSE));
  CloseSocket(late.socket);

  NetMessage start;
  ASSERT_EQ(StartHosting(g_hosting, start), 2);
  m = Next(bert);
  ASSERT_EQ(m.type, MsgStart);
  EXPECT_EQ(m.seat, 1);
  EXPECT_STREQ(m.seats[0].name, "Anna");
  g_game = HostGame(2, 3);  // Anna's turn

  NetMessage hold = MakeMessage(MsgHold);
  hold.die = 2;
  hold.x = 680;
  hold.y = 500;
  Send(bert, hold);
  m = Next(bert);
  EXPECT_EQ(m.type, MsgRefused);
  EXPECT_EQ(m.refused, MsgHold);
  EXPECT_EQ(m.reason, RefusedNotYourTurn);
  EXPECT_TRUE(g_moves.empty());

  g_game.CurrentColumn = 1;  // Bert's turn: the same move is taken
  Send(bert, hold);
  Send(bert, MakeMessage(MsgKeepAlive));
  ASSERT_TRUE(ServeUntil(AMoveCame));
  ASSERT_EQ(g_moves.size(), 1u);
  EXPECT_EQ(g_moves[0].seat, 1);
  EXPECT_EQ(g_moves[0].die, 2);

  const char bad[] = {2, 0, MsgUnhold, 9};
  ASSERT_EQ(send(bert.socket, bad, sizeof bad, 0), int(sizeof bad));
  m = Next(bert);
  EXPECT_EQ(m.type, MsgBye);
  EXPECT_EQ(m.reason, ByeMalformed);
  ASSERT_TRUE(WaitForEvent(bert.socket, FD_CLOSE));
  EXPECT_EQ(g_lost, std::vector<int>{1});
  CloseSocket(bert.socket);
}

TEST_F(NetHosting, AConnectionWithoutHelloIsDropped) {
  Client mute = Join();
  ASSERT_NE(mute.socket, INVALID_SOCKET);
  OnHostingTick(g_hosting, NetClockNow() + ConnectMs);
  ASSERT_TRUE(WaitForEvent(mute.socket, FD_CLOSE));
  EXPECT_EQ(g_lobby_changes, 0);
  CloseSocket(mute.socket);
}

// The host gives an idle player's seat to the computer: the connection
// ends with its reason, and no loss is reported, since the host chose it.
TEST_F(NetHosting, AnIdlePlayersConnectionEndsWithItsReason) {
  Client bert = Join();
  Send(bert, Hello("Bert"));
  ASSERT_EQ(Next(bert).type, MsgWelcome);
  ASSERT_EQ(Next(bert).type, MsgLobby);
  NetMessage start;
  StartHosting(g_hosting, start);
  ASSERT_EQ(Next(bert).type, MsgStart);

  DropSeat(g_hosting, 1, ByeSilent);
  NetMessage m = Next(bert);
  EXPECT_EQ(m.type, MsgBye);
  EXPECT_EQ(m.reason, ByeSilent);
  ASSERT_TRUE(WaitForEvent(bert.socket, FD_CLOSE));
  EXPECT_TRUE(g_lost.empty());
  CloseSocket(bert.socket);
}

namespace {

std::vector<int> g_heard;
NetReason g_ended;

void Heard(const ClientAnswer& a, const NetMessage&) { g_heard.push_back(a.event); }
void Ended(NetReason reason) { g_ended = reason; }
bool JoiningEnded() { return g_ended != NoReason; }
bool HeardTwo() { return g_heard.size() >= 2; }
bool HeardFour() { return g_heard.size() >= 4; }

void BothSides(WPARAM wparam, LPARAM lparam) {
  OnHostingSocket(g_hosting, wparam, lparam, g_game);
  OnJoiningMessage(g_joining, wparam, lparam);
}

// The game's own client joins the host at `address` and is seated.
bool JoinAsBert(HWND window, const char* address) {
  g_forward_socket_event = BothSides;
  g_heard.clear();
  g_ended = NoReason;
  return JoinGame(g_joining, window, SocketEventMessage, address, HostingPort(g_hosting), "Bert",
                  JoiningEvents{Ready, Heard, Ended}) &&
         ServeUntil(AnyLobbyChange);
}

}  // namespace

// The game's own client against the game's own host: it joins, sees the
// seats and the start and a throw; then the host goes, and the client hears
// why; a host that falls silent is noticed.
TEST_F(NetHosting, AClientJoinsPlaysAndHearsTheHostGo) {
  ASSERT_TRUE(JoinAsBert(window, "127.0.0.1"));
  NetMessage start;
  StartHosting(g_hosting, start);
  NetMessage dice = MakeMessage(MsgDice);
  dice.roll = 1;
  for (uint8_t& d : dice.dice) d = 4;
  SendToClients(g_hosting, dice, -1);
  ASSERT_TRUE(ServeUntil(HeardFour));
  EXPECT_EQ(g_heard, (std::vector<int>{ClientWelcomed, ClientLobby, ClientStarted, ClientDice}));
  EXPECT_EQ(JoinedClient(g_joining).seat, 1);

  CloseHosting(g_hosting);
  ASSERT_TRUE(ServeUntil(JoiningEnded));
  EXPECT_EQ(g_ended, ByeGameEnds);
  EXPECT_FALSE(Joined(g_joining));
}

TEST_F(NetHosting, AHostThatFallsSilentIsNoticed) {
  ASSERT_TRUE(JoinAsBert(window, "localhost"));
  ASSERT_TRUE(ServeUntil(HeardTwo));
  OnJoiningTick(g_joining, NetClockNow() + PeerSilentMs);
  EXPECT_EQ(g_ended, ByeSilent);
  EXPECT_FALSE(Joined(g_joining));
}

namespace {

int Connections() {
  int n = 0;
  for (const NetPeer& p : g_hosting.host.peers) n += p.connected;
  return n;
}

int PeerOfSeat(int seat) {
  for (int i = 0; i < HostingPeers; ++i)
    if (g_hosting.host.peers[i].seat == seat) return i;
  return -1;
}

}  // namespace

// Connections that never say Hello hold every slot; a player who comes then
// takes the place of the one that waited longest and is seated.
TEST_F(NetHosting, SilentConnectionsGiveWayToAPlayer) {
  Client mute[HostingPeers];
  for (int i = 0; i < HostingPeers; ++i) {
    mute[i] = Join();
    ASSERT_NE(mute[i].socket, INVALID_SOCKET);
    static int wanted;
    wanted = i + 1;
    ASSERT_TRUE(ServeUntil([] { return Connections() == wanted; }));
    Sleep(20);  // each waits a little longer than the next
  }
  Client bert = Seated("Bert");
  EXPECT_GE(PeerOfSeat(1), 0);
  // The first is closed, the others still wait.
  NetLink link;
  ResetLink(link, NetClockNow());
  EXPECT_FALSE(ReceiveWaiting(mute[0].socket, link, NetClockNow()));
  for (int i = 1; i < HostingPeers; ++i)
    EXPECT_TRUE(ReceiveWaiting(mute[i].socket, link, NetClockNow())) << i;
  EXPECT_EQ(Connections(), HostingPeers);
  for (Client& c : mute) CloseSocket(c.socket);
  CloseSocket(bert.socket);
}

namespace {

// Windows may tell of a peer's close while its last bytes still wait to be
// read, Wine only once they are read: the close is told here as Windows may.
bool ClosedAsWindowsMayTell(HWND window, SOCKET s) {
  PostMessageA(window, SocketEventMessage, WPARAM(s), WSAMAKESELECTREPLY(FD_CLOSE, 0));
  return WaitForEvent(s, FD_CLOSE);
}

// The window plays a client's move and tells the others, as the game does.
void MovedAndTold(int seat, const NetMessage& m) {
  Moved(seat, m);
  SendToClients(g_hosting, m, seat);
}

NetMessage PreviewOf(int row) {
  NetMessage m = MakeMessage(MsgPreview);
  m.column = 1;
  m.row = uint8_t(row);
  return m;
}

}  // namespace

// Bert, on turn, sends previews as fast as he can while Carla's machine reads
// nothing, as while its cup moves. Carla keeps her place, and once she reads
// she gets fewer previews than were sent, the latest before what the
// host sent after them.
TEST_F(NetHosting, APreviewFloodCostsNoOtherClientItsPlace) {
  CloseHosting(g_hosting);
  Open(3, MovedAndTold);
  Client bert = Seated("Bert"), carla = Seated("Carla");
  NetMessage start;
  ASSERT_EQ(StartHosting(g_hosting, start), 3);
  g_game = HostGame(3, 3);
  g_game.CurrentColumn = 1;
  // A slow network to Carla: her side takes little before it is full.
  int small = 4096;
  setsockopt(carla.socket, SOL_SOCKET, SO_RCVBUF, reinterpret_cast<char*>(&small), sizeof small);
  setsockopt(g_hosting.sockets[PeerOfSeat(2)], SOL_SOCKET, SO_SNDBUF,
             reinterpret_cast<char*>(&small), sizeof small);

  constexpr int Previews = 20000;
  std::vector<char> flood;
  for (int i = 0; i < Previews; ++i) {
    uint8_t frame[NetMaxFrame];
    size_t n = EncodeMessage(PreviewOf(i % RowCount + 1), frame);
    flood.insert(flood.end(), frame, frame + n);
  }
  ASSERT_TRUE(SendAllServing(bert.socket, flood));
  ASSERT_TRUE(ServeUntil([] { return g_moves.size() == size_t(Previews); }))
      << g_moves.size() << " moves, " << g_lost.size() << " lost";
  EXPECT_TRUE(g_lost.empty());
  SendToClients(g_hosting, MakeMessage(MsgRoll), 1);

  int previews = 0;
  NetMessage m, last_preview = MakeMessage(NetType(0));
  for (m = Next(carla); m.type != MsgRoll; m = Next(carla)) {
    ASSERT_NE(m.type, 0) << "after " << previews << " previews";
    if (m.type == MsgPreview) ++previews, last_preview = m;
  }
  EXPECT_LT(previews, Previews);
  EXPECT_EQ(last_preview.row, (Previews - 1) % RowCount + 1);
  EXPECT_TRUE(g_lost.empty());
  CloseSocket(bert.socket);
  CloseSocket(carla.socket);
}

// The game's client, joined to a hand-made host, takes nothing while the
// host sends its Welcome, more KeepAlives than the client reads at once and
// a Bye, and closes: once the client takes messages again, it takes them
// all, and ends with the Bye's reason.
TEST_F(NetHosting, AClientTakesAllTheHostSentBeforeItClosed) {
  constexpr int BurstKeepAlives = 2 * NetMaxFrame / (NetLengthBytes + 1);
  SOCKET listener = ListenForPlayers(window, SocketEventMessage, 0);
  g_forward_socket_event = BothSides;
  g_ended = NoReason;
  ASSERT_TRUE(JoinGame(g_joining, window, SocketEventMessage, "127.0.0.1", LocalPort(listener),
                       "Bert", JoiningEvents{Ready, Heard, Ended}));
  ASSERT_TRUE(WaitForEvent(listener, FD_ACCEPT));
  Client host = {AcceptPlayer(listener, window, SocketEventMessage), {}};
  ResetLink(host.link, NetClockNow());
  ASSERT_EQ(Next(host).type, MsgHello);

  g_ready = false;
  NetMessage welcome = MakeMessage(MsgWelcome);
  welcome.version = NetVersion;
  welcome.seat = 1;
  Send(host, welcome);
  for (int i = 0; i < BurstKeepAlives; ++i) Send(host, MakeMessage(MsgKeepAlive));
  Send(host, ByeMessage(ByeGameEnds));
  CloseSocket(host.socket);
  ASSERT_TRUE(ClosedAsWindowsMayTell(window, g_joining.socket));

  g_ready = true;
  ResumeJoining(g_joining);
  EXPECT_EQ(g_ended, ByeGameEnds);
  EXPECT_TRUE(JoinedClient(g_joining).welcomed);
  CloseSocket(listener);
}

// Bert sends his last previews and his Bye and closes while the host takes
// nothing, more than it reads at once: once it takes messages again, every
// one is answered, then Bert is lost.
TEST_F(NetHosting, AClientsLastMessagesAreAllTakenAfterItClosed) {
  constexpr int LastPreviews = 100;
  Client bert = Seated("Bert");
  NetMessage start;
  ASSERT_EQ(StartHosting(g_hosting, start), 2);
  ASSERT_EQ(Next(bert).type, MsgStart);
  g_game = HostGame(2, 3);
  g_game.CurrentColumn = 1;
  g_ready = false;
  for (int i = 0; i < LastPreviews; ++i) Send(bert, PreviewOf(i % RowCount + 1));
  Send(bert, ByeMessage(ByeLeaving));
  CloseSocket(bert.socket);
  ASSERT_TRUE(ClosedAsWindowsMayTell(window, g_hosting.sockets[PeerOfSeat(1)]));

  g_ready = true;
  ResumeHosting(g_hosting, g_game);
  ASSERT_EQ(g_moves.size(), size_t(LastPreviews));
  EXPECT_EQ(g_moves.back().row, (LastPreviews - 1) % RowCount + 1);
  EXPECT_EQ(g_lost, std::vector<int>{1});
}
