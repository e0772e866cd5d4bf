#include "NetPlay.h"

#include <cstdio>
#include <cstring>

#include "Mouse.h"
#include "Moves.h"
#include "NetHosting.h"
#include "NetJoining.h"
#include "NetMoves.h"
#include "NetReferee.h"
#include "NetSocket.h"
#include "Screen.h"
#include "Sums.h"
#include "TestHooks.h"
#include "Turns.h"
#include "View.h"
#include "WindowIds.h"

namespace {

constexpr int NoticeSize = 200;

NetPlayState& g_net = g_view.net;
GameState& g_game = g_view.game;
char g_saved_name[NameMax + 1];
PlayerKind g_local_kind;
NetReason g_end_reason;
char g_notice[NoticeSize];

bool IsPlay(uint8_t type) {
  return type == MsgRoll || type == MsgHold || type == MsgUnhold || type == MsgPreview ||
         type == MsgEnter || type == MsgEntered || type == MsgGameOver;
}

// A move waits while this machine's cup moves or a die is in the hand.
bool CupStill() { return g_game.phase == NoPhase && !CupPhaseRunning() && !g_view.mouse.dragging; }

bool Ready(const NetMessage& m) {
  if (m.type == MsgDice) return g_net.throw_awaited;
  return !IsPlay(m.type) || CupStill();
}

void RefreshDialog() {
  if (g_net.dialog) SendMessageA(g_net.dialog, NetDialogRefresh, 0, 0);
}

// Message boxes wait for the window's own loop, not inside a socket event.
void Notice(const char* text) {
  std::snprintf(g_notice, sizeof g_notice, "%s", text);
  PostMessageA(g_view.window.window, NetNoticeMessage, 0, 0);
}

const char* SeatNameOf(int seat) { return SeatName(g_game, g_view.players, seat); }

void StartPlaying(const NetMessage& start, int seat) {
  g_net.saved_players = g_view.players;
  g_net.saved_player_count = g_game.PlayerCount;
  std::memcpy(g_saved_name, g_game.PlayerName, sizeof g_saved_name);
  StartNewRound();
  Players players;
  StartedPlayers(start, players);
  for (int i = 0; i < SheetColumns; ++i) {
    // The host plays the computer's seats; every machine plays its own seat.
    bool computer = IsComputer(players.seat[i].kind) && g_net.role == HostRole;
    g_net.local[i] = i < start.seat_count && (i == seat || computer);
    if (!g_net.local[i]) players.seat[i].kind = HumanPlayer;
  }
  players.seat[seat].kind = g_local_kind;
  g_view.players = players;
  std::memcpy(g_game.PlayerName, start.seats[0].name, sizeof g_game.PlayerName);
  g_view.mind = ComputerMind();
  g_net.playing = true;
  g_net.throw_awaited = false;
  FlowStep step = StartNetworkGame(g_game, start.seat_count);
  RepaintWindow();
  ApplyFlowStep(step);
  if (g_net.dialog) PostMessageA(g_net.dialog, NetDialogClose, 0, 0);
}

// This machine's own players come back, on an empty sheet.
void StopPlaying() {
  bool was_playing = g_net.playing;
  g_net.playing = false;
  g_net.role = NoNetwork;
  if (!was_playing) return;
  g_view.players = g_net.saved_players;
  g_game.PlayerCount = g_net.saved_player_count;
  SetColumnCount(g_game, g_game.ColumnCount);
  std::memcpy(g_game.PlayerName, g_saved_name, sizeof g_game.PlayerName);
  g_view.mind = ComputerMind();
  StartNewRound();
}

// Another machine's move, played here as if made here; false when it does
// not fit this machine's game.
bool PlayMove(const NetMessage& received, FlowStep& step) {
  step = FlowStep();
  if (received.type == MsgTurn)
    return received.seat == CurrentSeat(g_game) && received.column == g_game.CurrentColumn;
  NetMessage m = received;
  if (m.type == MsgEntered) m.type = MsgEnter;
  if (CheckMove(g_game, CurrentSeat(g_game), m) != NoReason) return false;
  g_net.replaying = true;
  switch (m.type) {
    case MsgRoll:
      PressRollButtonDown();
      ReleaseRollButtonUp();
      step = RequestRoll(g_game);
      ApplyFlowStep(step);
      break;
    case MsgHold: PlaceDie(m.die, m.x, m.y); break;
    case MsgUnhold: MoveDieIn(m.die); break;
    case MsgPreview:
      if (m.row)
        PreviewCell(m.column, m.row);
      else
        ClearPreviewCell();
      break;
    case MsgEnter:
      SelectPreview(g_game, m.column, m.row);
      step = EnterSelectedRow(g_game);
      ApplyFlowStep(step);
      break;
  }
  g_net.replaying = false;
  return received.type != MsgEntered || step.entry_value == received.value;
}

// --- the host ---

void HostLobbyChanged() { RefreshDialog(); }

void HostMove(int seat, const NetMessage& m) {
  FlowStep step;
  PlayMove(m, step);
  SendToClients(ConfirmedMove(m, step), seat);
  if (m.type == MsgEnter) SendToClients(TurnMessage(g_game), -1);
}

// The others hear of it at once; the host's question waits for the window's
// own loop. A player who goes after the last entry, while the cup still
// closes, is no loss.
void HostLost(int seat) {
  if (!g_net.playing || IsGameComplete(g_game)) return;
  NetMessage m = MakeMessage(MsgPlayerLost);
  m.seat = uint8_t(seat);
  SendToClients(m, seat);
  PostMessageA(g_view.window.window, NetLostMessage, WPARAM(seat), 0);
}

const HostingEvents HostEvents = {Ready, HostLobbyChanged, HostMove, HostLost};

void DecideOnLostSeat(int seat) {
  if (!g_net.playing || g_net.role != HostRole || IsGameComplete(g_game)) return;
  char text[NoticeSize];
  std::snprintf(text, sizeof text,
                "Die Verbindung zu %s ist verloren.\n\nSoll der Computer f\xFCr %s weiterspielen?",
                SeatNameOf(seat), SeatNameOf(seat));
  bool computer =
      MessageBoxA(g_view.window.window, text, "Netzwerk", MB_ICONQUESTION | MB_YESNO) == IDYES;
  NetMessage decision = MakeMessage(MsgDecision);
  decision.seat = uint8_t(seat);
  decision.reason = uint8_t(computer ? ComputerTakesSeat : GameEnds);
  SendToClients(decision, -1);
  if (!computer) {
    CloseHosting();
    return StopPlaying();
  }
  g_net.local[seat] = true;
  g_view.players.seat[seat].kind = g_view.table.count ? StrongComputer : EasyComputer;
}

// --- a client ---

void OutOfStep() {
  SendToHost(ByeMessage(ByeOutOfStep));
  LeaveGame();
  char text[NoticeSize];
  std::snprintf(text, sizeof text, "Das Netzwerkspiel ist beendet: %s",
                NetReasonText(ByeOutOfStep));
  Notice(text);
  StopPlaying();
}

void TakeThrow(const NetMessage& m) {
  g_net.throw_awaited = false;
  if (!TakeHostDice(g_game, m)) return OutOfStep();
  FlowStep step = FlowStep();
  step.start = OpeningPhase;
  ApplyFlowStep(step);
}

void ClientHeard(const ClientAnswer& a, const NetMessage& m) {
  char text[NoticeSize];
  FlowStep step;
  switch (a.event) {
    case ClientWelcomed:
    case ClientLobby: RefreshDialog(); break;
    case ClientStarted: StartPlaying(m, m.seat); break;
    case ClientMove:
      if (!PlayMove(m, step)) OutOfStep();
      break;
    case ClientDice: TakeThrow(m); break;
    case ClientPlayerLost:
      std::snprintf(text, sizeof text,
                    "Die Verbindung zu %s ist verloren. Der Gastgeber entscheidet, ob der "
                    "Computer f\xFCr %s weiterspielt.",
                    SeatNameOf(m.seat), SeatNameOf(m.seat));
      Notice(text);
      break;
    case ClientDecision:
      if (m.reason != ComputerTakesSeat) break;
      std::snprintf(text, sizeof text, "Der Computer spielt f\xFCr %s weiter.", SeatNameOf(m.seat));
      Notice(text);
      break;
    case ClientGameOver: LeaveGame(); break;
    default: break;
  }
}

void ClientEnded(NetReason reason) {
  g_end_reason = reason;
  RefreshDialog();
  if (!g_net.playing) {
    g_net.role = NoNetwork;
    return;
  }
  char text[NoticeSize];
  std::snprintf(text, sizeof text, "Das Netzwerkspiel ist beendet.\n\n%s", NetReasonText(reason));
  Notice(text);
  StopPlaying();
}

const JoiningEvents ClientEvents = {Ready, ClientHeard, ClientEnded};

// --- both ---

void ShowGameOver() {
  if (!g_net.playing) return;
  if (g_net.role == HostRole) {
    NetMessage over = MakeMessage(MsgGameOver);
    over.seat_count = uint8_t(g_game.PlayerCount);
    for (int i = 0; i < g_game.PlayerCount; ++i) over.totals[i] = ColumnTotal(g_game, i);
    SendToClients(over, -1);
  }
  RecordSheet(g_game);
  char text[NoticeSize] = "Das Netzwerkspiel ist zu Ende.\n";
  for (int i = 0; i < g_game.PlayerCount; ++i) {
    size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "\n%s: %d", SeatNameOf(i),
                  int(ColumnTotal(g_game, i)));
  }
  MessageBoxA(g_view.window.window, text, "Netzwerk", MB_ICONINFORMATION);
  if (g_net.role == HostRole) CloseHosting();
  LeaveGame();
  StopPlaying();
}

void Resume() {
  if (g_net.role == HostRole) ResumeHosting(g_game);
  if (g_net.role == ClientRole) ResumeJoining();
}

void Tick() {
  uint32_t now = NetClockNow();
  if (g_net.role == HostRole) OnHostingTick(now);
  if (g_net.role == ClientRole) OnJoiningTick(now);
}

bool g_network_started;

// Winsock and the tick, from the first use until the window goes.
bool StartTheNetwork() {
  if (g_network_started) return true;
  if (!StartNetwork()) return false;
  SetTimer(g_view.window.window, NetTimerId, NetTickMs, nullptr);
  g_network_started = true;
  return true;
}

}  // namespace

bool NetworkReady() { return StartTheNetwork(); }

bool OpenNetGame(const NetLobby& lobby, PlayerKind kind) {
  if (!StartTheNetwork()) return false;
  g_local_kind = kind;
  if (!OpenHosting(g_view.window.window, NetSocketMessage, lobby, GamePort(), HostEvents)) {
    CloseHosting();
    return false;
  }
  g_net.role = HostRole;
  return true;
}

bool JoinNetGame(const char* host, uint16_t port, const char* name, PlayerKind kind) {
  if (!StartTheNetwork()) return false;
  g_local_kind = kind;
  g_end_reason = NoReason;
  if (!JoinGame(g_view.window.window, NetSocketMessage, host, port, name, ClientEvents))
    return false;
  g_net.role = ClientRole;
  return true;
}

void StartNetGame() {
  if (g_net.role != HostRole || !CanStart(HostingLobby())) return;
  NetMessage start;
  StartHosting(start);
  StartPlaying(start, 0);
}

void LeaveNetGame() {
  if (g_net.role == HostRole) CloseHosting();
  if (g_net.role == ClientRole) LeaveGame();
  StopPlaying();
}

NetMessage NetLobbyShown() {
  if (g_net.role == HostRole) return LobbyMessage(HostingLobby());
  return JoinedClient().lobby;
}

bool CanStartShown() { return g_net.role == HostRole && CanStart(HostingLobby()); }

NetReason NetEndReason() { return g_end_reason; }

bool OnNetMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case NetSocketMessage:
      if (g_net.role == HostRole) OnHostingSocket(wparam, lparam, g_game);
      if (g_net.role == ClientRole) OnJoiningMessage(wparam, lparam);
      return true;
    case NetResumeMessage: Resume(); return true;
    case NetGameOverMessage: ShowGameOver(); return true;
    case NetNoticeMessage:
      MessageBoxA(g_view.window.window, g_notice, "Netzwerk", MB_ICONWARNING);
      return true;
    case NetLostMessage: DecideOnLostSeat(int(wparam)); return true;
    case WM_TIMER:
      if (wparam != NetTimerId) return false;
      Tick();
      return true;
    default: return false;
  }
}

void StopNetPlay() {
  LeaveNetGame();
  if (!g_network_started) return;
  KillTimer(g_view.window.window, NetTimerId);
  StopNetwork();
  g_network_started = false;
}
