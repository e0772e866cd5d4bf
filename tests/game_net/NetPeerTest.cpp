// The game's test build against a hand-made peer on the loopback address,
// under Wine: a host that floods a joined client with notices of lost
// players and decisions; a client that goes just before the end of the
// game, so that the game ends while the host's question shows; a client
// idle on turn; a host that goes right after the last entry, or right after
// a burst of messages more than the program reads at once. The peer
// speaks the protocol with the game's own messages and sockets; the program
// runs at a fast tempo and records what it sends to all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GuiDriver.h"
#include "NetHost.h"
#include "NetReferee.h"
#include "NetTestPlay.h"
#include "Players.h"
#include "SocketFixture.h"
#include "TempDir.h"

namespace {

using namespace guidrv;

constexpr int CmdNetwork = 40013, CmdShowStatistics = 40017;
constexpr int HostNameEdit = 1202, HostKindBox = 1203, FirstSeatBox = 1204, OpenButton = 1207,
              StartButton = 1208, AddressEdit = 1211, JoinNameEdit = 1212, JoinKindBox = 1213,
              JoinButton = 1214;
constexpr int NetworkSeat = 0, EasySeat = 1, NoSeat = 3, PersonKind = 0, EasyKind = 1;
constexpr int FloodRounds = 50;
// The test build's tempo with a player idle after a second and a half.
constexpr char IdleTempo[] = "8,1,1500";
// The cup at its usual pace: its first shaking outlasts a burst and a close.
constexpr char ShakingTempo[] = "8,55";
// KeepAlives enough to fill the program's buffer for one frame twice over.
constexpr int BurstKeepAlives = 2 * NetMaxFrame / (NetLengthBytes + 1);
constexpr DWORD StartMs = 20000, BoxMs = 3000, QuietMs = 1500, GameMs = 60000;

struct Peer {
  SOCKET socket = INVALID_SOCKET;
  NetLink link;
};

std::string WindowsPath(const char* path) {
  std::string p = std::string("Z:") + path;
  std::replace(p.begin(), p.end(), '/', '\\');
  return p;
}

NetMessage Seated(NetType type, int seat, int reason = 0) {
  NetMessage m = MakeMessage(type);
  m.seat = uint8_t(seat);
  m.reason = uint8_t(reason);
  return m;
}

// The message boxes the program shows now.
std::vector<HWND> BoxesOf(DWORD pid) {
  std::vector<HWND> boxes;
  for (HWND w : TopWindows(pid, true))
    if (IsMessageBox(w)) boxes.push_back(w);
  return boxes;
}

// What the person at the program saw: every box's text in its order, the
// most boxes open at once, and whether the window always answered.
struct BoxesSeen {
  std::vector<HWND> known, answered;
  std::vector<std::string> texts;
  size_t most_at_once = 0;
  bool window_answered = true;
};

// The button a box is answered with: 0 leaves it open.
using Answer = std::function<int(const std::string& text)>;

// Watches the program's boxes until `done` holds, or none showed for
// `quiet_ms`, answering each as `answer` says.
void WatchBoxes(
    DWORD pid, HWND window, BoxesSeen& seen, const Answer& answer, DWORD quiet_ms,
    const std::function<bool()>& done = [] { return false; }) {
  DWORD quiet_since = GetTickCount();
  while (GetTickCount() - quiet_since < quiet_ms && !done()) {
    std::vector<HWND> boxes = BoxesOf(pid);
    seen.most_at_once = std::max(seen.most_at_once, boxes.size());
    DWORD_PTR result;
    if (!SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &result))
      seen.window_answered = false;
    if (!boxes.empty()) quiet_since = GetTickCount();
    for (HWND box : boxes) {
      MessageBoxInfo info;
      if (!ReadMessageBox(box, info)) continue;
      if (std::find(seen.known.begin(), seen.known.end(), box) == seen.known.end()) {
        seen.known.push_back(box);
        seen.texts.push_back(info.text);
      }
      int id = answer(info.text);
      if (id && std::find(seen.answered.begin(), seen.answered.end(), box) == seen.answered.end()) {
        seen.answered.push_back(box);
        AnswerMessageBox(box, id);
      }
    }
    WaitUntil([] { return false; }, 20);
  }
}

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

class HandMadePeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_ = OpenEventWindow());
    dir_ = MakeTempDir();
    record_ = dir_ + "\\record";
    SetEnvironmentVariableA("QUADERON_TEST_TEMPO", "8,1");
    SetEnvironmentVariableA("QUADERON_NET_RECORD", record_.c_str());
  }
  void TearDown() override {
    CloseSocket(peer_.socket);
    CloseSocket(listener_);
    peer_ = Peer();
    listener_ = INVALID_SOCKET;
    EndProgram(program_);
    program_ = Program();
    CloseEventWindow(window_);
  }

  bool Start(uint16_t port) {
    std::string line = "\"" + WindowsPath(TEST_BUILD_EXE) + "\" /port:" + std::to_string(port);
    if (!StartProgram(line, dir_, program_)) return false;
    game_ = WaitForWindow(program_.pid, "Quaderon", "Quaderon", StartMs);
    if (!game_) return false;
    PostMessageA(game_, WM_COMMAND, CmdNetwork, 0);
    dialog_ = WaitForWindow(program_.pid, "#32770", "Netzwerk", StartMs);
    return dialog_ != nullptr;
  }

  bool Send(const NetMessage& m) { return SendMessageTo(peer_.socket, peer_.link, m); }

  // The next message from the program that is no KeepAlive; type 0 when
  // none came or the connection closed. What came while the boxes were
  // watched is read first: its socket event was served then.
  NetMessage Next() {
    NetMessage m;
    for (;;) {
      ReceiveWaiting(peer_.socket, peer_.link, NetClockNow());
      if (ReadMessage(peer_.socket, peer_.link, m) != Decoded) return MakeMessage(NetType(0));
      if (m.type != MsgKeepAlive) return m;
    }
  }

  NetMessage NextOf(NetType type) {
    NetMessage m;
    do m = Next();
    while (m.type && m.type != type);
    return m;
  }

  // The program joins this test's game as "Bert", played by `kind`, and is
  // given seat 1 of the host "Wirt", Bert and a third seat of `third`.
  bool JoinedAndStarted(int kind, NetSeatKind third, const char* third_name) {
    listener_ = ListenForPlayers(window_, SocketEventMessage, 0);
    const uint16_t port = LocalPort(listener_);
    if (!Start(port)) return false;
    SetText(GetDlgItem(dialog_, JoinNameEdit), "Bert");
    SetText(GetDlgItem(dialog_, AddressEdit), ("127.0.0.1:" + std::to_string(port)).c_str());
    SendMessageA(GetDlgItem(dialog_, JoinKindBox), CB_SETCURSEL, kind, 0);
    Click(GetDlgItem(dialog_, JoinButton));
    if (!WaitForEvent(listener_, FD_ACCEPT)) return false;
    peer_.socket = AcceptPlayer(listener_, window_, SocketEventMessage);
    ResetLink(peer_.link, NetClockNow());
    if (NextOf(MsgHello).type != MsgHello) return false;
    NetMessage welcome = Seated(MsgWelcome, 1);
    welcome.version = NetVersion;
    NetMessage start = Seated(MsgStart, 1);
    start.seat_count = 3;
    start.seats[0] = {SeatHost, "Wirt"};
    start.seats[1] = {SeatRemote, "Bert"};
    start.seats[2].kind = uint8_t(third);
    std::snprintf(start.seats[2].name, sizeof start.seats[2].name, "%s", third_name);
    return Send(welcome) && Send(start) && WaitUntil([&] { return !IsWindow(dialog_); }, StartMs);
  }

  // The hand-made host closes its end of the connection.
  void HangUp() {
    CloseSocket(peer_.socket);
    peer_.socket = INVALID_SOCKET;
  }

  // The host's game of three seats begun: the first throws its cup makes.
  std::vector<NetMessage> HostsGameStarted(GameState& gs) {
    InitGameState(gs);
    StartNetworkGame(gs, 3);
    std::vector<NetMessage> throws;
    RunHostPhases(gs, throws);
    return throws;
  }

  bool SendAll(const std::vector<NetMessage>& messages) {
    for (const NetMessage& m : messages)
      if (!Send(m)) return false;
    return true;
  }

  // The host's game `gs` goes on after a move: the turn when it was an
  // entry, and the throws its cup makes.
  bool HostGoesOn(GameState& gs, const NetMessage& move) {
    std::vector<NetMessage> out;
    if (move.type == MsgEnter) out.push_back(TurnMessage(gs));
    RunHostPhases(gs, out);
    return SendAll(out);
  }

  // The host's own seats enter their next empty row at once.
  bool HostEnters(GameState& gs) {
    NetMessage enter = MakeMessage(MsgEnter);
    enter.column = uint8_t(gs.CurrentColumn);
    for (int row = RowCount; row >= 1; --row)
      if (gs.sheet.cells[gs.CurrentColumn][row] == EMPTY_CELL) enter.row = uint8_t(row);
    FlowStep step = ApplyMove(gs, enter);
    return Send(ConfirmedMove(enter, step)) && HostGoesOn(gs, enter);
  }

  // Plays the host's side of the game to its last entry: the program's
  // moves for Bert are checked and played, the others' made here.
  bool HostPlaysToTheEnd(GameState& gs) {
    while (!IsGameComplete(gs)) {
      if (CurrentSeat(gs) != 1) {
        if (!HostEnters(gs)) return false;
        continue;
      }
      NetMessage m = Next();
      if (!m.type || CheckMove(gs, 1, m) != NoReason) return false;
      ApplyMove(gs, m);
      if (!HostGoesOn(gs, m) || !Send(MakeMessage(MsgKeepAlive))) return false;
    }
    return true;
  }

  // The program opens a game as "Wirt" (the computer playing), with a seat
  // for a player over the network and one for the computer.
  bool HostOpened(uint16_t& port) {
    SOCKET probe = ListenForPlayers(window_, SocketEventMessage, 0);
    port = LocalPort(probe);
    CloseSocket(probe);
    if (!Start(port)) return false;
    SetText(GetDlgItem(dialog_, HostNameEdit), "Wirt");
    const int seats[] = {NetworkSeat, EasySeat, NoSeat};
    SendMessageA(GetDlgItem(dialog_, HostKindBox), CB_SETCURSEL, EasyKind, 0);
    for (int i = 0; i < 3; ++i)
      SendMessageA(GetDlgItem(dialog_, FirstSeatBox + i), CB_SETCURSEL, seats[i], 0);
    Click(GetDlgItem(dialog_, OpenButton));
    return true;
  }

  // Bert, made here, joins the game the program opened; the program starts
  // it and tells Bert his seat in `started`.
  bool BertJoinsAndTheProgramStarts(NetMessage& started) {
    uint16_t port;
    if (!HostOpened(port) || !WaitUntil(
                                 [&] {
                                   peer_.socket = ConnectClient(window_, port);
                                   return peer_.socket != INVALID_SOCKET;
                                 },
                                 StartMs))
      return false;
    ResetLink(peer_.link, NetClockNow());
    NetMessage hello = MakeMessage(MsgHello);
    hello.version = NetVersion;
    std::snprintf(hello.name, sizeof hello.name, "Bert");
    if (!Send(hello) || NextOf(MsgWelcome).type != MsgWelcome) return false;
    HWND start = GetDlgItem(dialog_, StartButton);
    if (!WaitUntil([&] { return IsWindowEnabled(start) != 0; }, StartMs)) return false;
    Click(start);
    started = NextOf(MsgStart);
    return started.type == MsgStart;
  }

  // The record holds `line` (a message's bytes or "sheet").
  bool Recorded(const std::string& line) {
    std::ifstream in(record_);
    std::string l;
    while (std::getline(in, l))
      if (l.compare(0, line.size(), line) == 0) return true;
    return false;
  }

  // The lines of the record after the sheet was written.
  std::vector<std::string> RecordAfterSheet() {
    std::ifstream in(record_);
    std::vector<std::string> after;
    bool sheet = false;
    for (std::string l; std::getline(in, l);) {
      if (sheet) after.push_back(l);
      sheet = sheet || l.compare(0, 5, "sheet") == 0;
    }
    return after;
  }

  bool StaysUsable() {
    PostMessageA(game_, WM_COMMAND, CmdShowStatistics, 0);
    HWND stats = WaitForWindow(program_.pid, "#32770", "Statistik", 5000);
    if (!stats) return false;
    PostClose(stats);
    return WaitUntil([&] { return !IsWindow(stats); }, 5000);
  }

  HWND window_ = nullptr, game_ = nullptr, dialog_ = nullptr;
  SOCKET listener_ = INVALID_SOCKET;
  Peer peer_;
  Program program_;
  std::string dir_, record_;
};

}  // namespace

TEST_F(HandMadePeer, AHostFloodingAClientWithNoticesGetsOneBoxAtATimeAndTheConnectionEnds) {
  const struct Flood {
    const char* what;
    std::vector<NetMessage> round;   // sent FloodRounds times
    std::vector<const char*> boxes;  // the texts the person reads, in order
  } floods[] = {
      {"another player's seat",
       {Seated(MsgPlayerLost, 2), Seated(MsgDecision, 2, ComputerTakesSeat)},
       {"Zora ist verloren", "spielt f\xFCr Zora weiter", "beendet"}},
      {"the client's own seat",
       {Seated(MsgPlayerLost, 1), Seated(MsgDecision, 1, ComputerTakesSeat)},
       {"beendet"}},
      {"a decision before the loss", {Seated(MsgDecision, 2, GameEnds)}, {"beendet"}},
  };
  for (const Flood& flood : floods) {
    SCOPED_TRACE(flood.what);
    ASSERT_TRUE(JoinedAndStarted(PersonKind, SeatRemote, "Zora"));
    for (int i = 0; i < FloodRounds; ++i)
      for (const NetMessage& m : flood.round) Send(m);
    EXPECT_EQ(NextOf(MsgBye).reason, ByeUnexpected);
    BoxesSeen seen;
    WatchBoxes(
        program_.pid, game_, seen, [](const std::string&) { return IDOK; }, BoxMs);
    EXPECT_EQ(seen.most_at_once, 1u);
    EXPECT_TRUE(seen.window_answered);
    ASSERT_EQ(seen.texts.size(), flood.boxes.size());
    for (size_t i = 0; i < seen.texts.size(); ++i)
      EXPECT_TRUE(Has(seen.texts[i], flood.boxes[i])) << seen.texts[i];
    EXPECT_TRUE(StaysUsable());
    TearDown();
    SetUp();
  }
}

// Bert enters his last row and goes; the computer's last entry ends the
// game while the host's question about Bert's seat shows. Its "Ja" then
// changes nothing: no decision goes out after the game's end.
TEST_F(HandMadePeer, TheHostsQuestionChangesNothingWhenTheGameEndedWhileItShowed) {
  NetMessage started;
  ASSERT_TRUE(BertJoinsAndTheProgramStarts(started));

  int row = 0;
  while (row < RowCount) {
    NetMessage m = Next();
    ASSERT_NE(m.type, 0) << "after row " << row;
    if (m.type == MsgTurn && m.seat == started.seat) {
      ASSERT_TRUE(Send(MakeMessage(MsgRoll)));
      ASSERT_EQ(NextOf(MsgDice).type, MsgDice);
      NetMessage enter = MakeMessage(MsgEnter);
      enter.column = m.column;
      enter.row = uint8_t(++row);
      ASSERT_TRUE(Send(enter));
    }
  }
  HangUp();

  // The question stays open until the game has ended; then "Ja", and every
  // box after it is read.
  BoxesSeen seen;
  auto ended = [&] { return Recorded("sheet"); };
  WatchBoxes(
      program_.pid, game_, seen, [](const std::string&) { return 0; }, GameMs, ended);
  ASSERT_TRUE(ended());
  WatchBoxes(
      program_.pid, game_, seen,
      [](const std::string& text) { return Has(text, "verloren") ? IDYES : IDOK; }, QuietMs);
  EXPECT_EQ(seen.most_at_once, 1u);
  ASSERT_EQ(seen.texts.size(), 2u);
  EXPECT_TRUE(Has(seen.texts[0], "Bert ist verloren")) << seen.texts[0];
  EXPECT_TRUE(Has(seen.texts[1], "zu Ende")) << seen.texts[1];
  for (const std::string& line : RecordAfterSheet())
    EXPECT_NE(line.compare(0, 8, "03 00 10"), 0) << "a decision after the end: " << line;
  EXPECT_TRUE(StaysUsable());
}

// The host's last entry is followed at once by its Bye, before any GameOver,
// as when its player ends the game the moment it is over: the program,
// whose computer plays Bert, shows the totals and no end of the connection.
TEST_F(HandMadePeer, AClientShowsTheTotalsWhenTheHostGoesRightAfterTheLastEntry) {
  ASSERT_TRUE(JoinedAndStarted(EasyKind, SeatEasy, "Rechner"));
  GameState gs;
  std::vector<NetMessage> throws = HostsGameStarted(gs);
  ASSERT_TRUE(SendAll(throws));
  // The seats enter in turn: the last entry is the third seat's, made here.
  ASSERT_TRUE(HostPlaysToTheEnd(gs));
  ASSERT_TRUE(Send(ByeMessage(ByeGameEnds)));
  HangUp();

  BoxesSeen seen;
  WatchBoxes(
      program_.pid, game_, seen, [](const std::string&) { return IDOK; }, BoxMs);
  EXPECT_EQ(seen.most_at_once, 1u);
  ASSERT_EQ(seen.texts.size(), 1u);
  EXPECT_TRUE(Has(seen.texts[0], "zu Ende")) << seen.texts[0];
  EXPECT_TRUE(StaysUsable());
}

// The host's first throw, a burst of KeepAlives and a Bye, then it closes,
// while the program's cup still shakes and its dice wait: once the cup
// takes them, all the rest is taken, and the box gives the Bye's reason.
TEST_F(HandMadePeer, AClientTakesAllTheHostSentBeforeItClosed) {
  SetEnvironmentVariableA("QUADERON_TEST_TEMPO", ShakingTempo);
  ASSERT_TRUE(JoinedAndStarted(PersonKind, SeatEasy, "Rechner"));
  GameState gs;
  std::vector<NetMessage> burst = HostsGameStarted(gs);
  ASSERT_EQ(burst.front().type, MsgDice);
  burst.insert(burst.end(), BurstKeepAlives, MakeMessage(MsgKeepAlive));
  burst.push_back(ByeMessage(ByeGameEnds));
  ASSERT_TRUE(SendAll(burst));
  HangUp();

  BoxesSeen seen;
  WatchBoxes(
      program_.pid, game_, seen, [](const std::string&) { return IDOK; }, BoxMs);
  ASSERT_EQ(seen.texts.size(), 1u);
  EXPECT_TRUE(Has(seen.texts[0], NetReasonText(ByeGameEnds))) << seen.texts[0];
  EXPECT_TRUE(StaysUsable());
}

// Bert does not move on his turn: the host asks whether the computer takes
// his seat. "Ja" ends Bert's connection and gives the seat to the computer,
// unless Bert moved while the question showed.
TEST_F(HandMadePeer, TheHostGivesAnIdlePlayersSeatToTheComputerUnlessHeMovedMeanwhile) {
  const struct Case {
    const char* what;
    bool moves;  // Bert rolls while the question shows
  } cases[] = {{"Bert stays idle", false}, {"Bert rolls meanwhile", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetEnvironmentVariableA("QUADERON_TEST_TEMPO", IdleTempo);
    NetMessage started;
    ASSERT_TRUE(BertJoinsAndTheProgramStarts(started));
    NetMessage turn;
    do turn = NextOf(MsgTurn);
    while (turn.type && turn.seat != started.seat);
    ASSERT_EQ(turn.type, MsgTurn);
    ASSERT_TRUE(Send(MakeMessage(MsgKeepAlive)));

    BoxesSeen seen;
    WatchBoxes(
        program_.pid, game_, seen, [](const std::string&) { return 0; }, BoxMs,
        [&] { return !seen.texts.empty(); });
    ASSERT_EQ(seen.texts.size(), 1u);
    EXPECT_TRUE(Has(seen.texts[0], "Bert hat seit")) << seen.texts[0];
    if (c.moves) {
      ASSERT_TRUE(Send(MakeMessage(MsgRoll)));
      ASSERT_EQ(NextOf(MsgDice).type, MsgDice);
      NetMessage enter = MakeMessage(MsgEnter);
      enter.column = turn.column;
      enter.row = 1;
      ASSERT_TRUE(Send(enter));
      ASSERT_EQ(NextOf(MsgTurn).type, MsgTurn) << "the entry was taken";
    }
    WatchBoxes(
        program_.pid, game_, seen, [](const std::string&) { return IDYES; }, QuietMs);
    EXPECT_EQ(seen.most_at_once, 1u);
    EXPECT_EQ(seen.texts.size(), 1u);
    EXPECT_EQ(Recorded("02 00 0f 01"), !c.moves) << "PlayerLost for Bert";
    EXPECT_EQ(Recorded("03 00 10 01 01"), !c.moves) << "the computer takes Bert's seat";
    if (!c.moves) {
      EXPECT_EQ(NextOf(MsgBye).reason, ByeSilent);
    }
    TearDown();
    SetUp();
  }
}
