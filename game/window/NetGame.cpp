/*
 * Ties the network game to the local one. It decides when a received message may be applied,
 * starts and stops a network game, and queues message boxes for later. StartPlaying saves the
 * local players, their count and the name in g_play.net, and StopPlaying puts them back only if a
 * game was playing. Each box carries the number of the game it belongs to (games_started), so a
 * box shown after its game ended leaves the current state alone.
 */
#include "NetGame.h"

#include <cstdio>
#include <cstring>

#include "NetLobby.h"
#include "NetMoves.h"
#include "NetReferee.h"
#include "Screen.h"
#include "Sums.h"
#include "Turns.h"
#include "View.h"
#include "WindowIds.h"

namespace {

bool CupStill() {
  // The cup is still when no phase runs, no cup animation runs and no die is being dragged.
  return g_play.game.phase == NoPhase && !CupPhaseRunning() && !g_play.mouse.dragging;
}

// The messages that the cup or the hand can make wait.
bool WaitsForCup(uint8_t type) {
  return IsMove(NetType(type)) || type == MsgEntered || type == MsgGameOver;
}

}  // namespace

bool ReadyForMessage(const NetMessage& m) {
  // Dice are taken only while a throw is awaited, whatever the cup is doing.
  if (m.type == MsgDice) return g_play.net.throw_awaited;
  return !WaitsForCup(m.type) || CupStill();
}

void RefreshNetDialog() {
  if (g_play.net.dialog) SendMessageA(g_play.net.dialog, NetDialogRefresh, 0, 0);
}

WaitingBox GameBox(BoxKind kind, int seat, const char* text) {
  return MakeBox(kind, seat, g_play.net.games_started, text);
}

void ShowLater(const WaitingBox& box) {
  QueueBox(g_play.net.boxes, box);
  // The box waits in the queue, and the posted NetBoxMessage has the window show it later, outside
  // the current message.
  PostMessageA(g_program.window.window, NetBoxMessage, 0, 0);
}

void Notice(const char* text) { ShowLater(GameBox(NoticeBox, -1, text)); }

bool SameGame(const WaitingBox& box) {
  // A box belongs to the running game only while one plays and its number matches.
  return g_play.net.playing && box.game == g_play.net.games_started;
}

const char* SeatNameOf(int seat) { return SeatName(g_play.game, g_play.players, seat); }

void StartPlaying(const NetMessage& start, int seat, bool plays_computers) {
  NetPlayState& net = g_play.net;
  // Saved before StartNewRound and before the players are replaced, for StopPlaying to restore.
  net.saved_players = g_play.players;
  net.saved_player_count = g_play.game.PlayerCount;
  std::memcpy(net.saved_name, g_play.game.PlayerName, sizeof net.saved_name);
  StartNewRound();
  Players players;
  StartedPlayers(start, players);
  for (int i = 0; i < SheetColumns; ++i) {
    bool computer = IsComputer(players.seat[i].kind) && plays_computers;
    // A seat is played here if it is this machine's own seat, or a computer seat when
    // plays_computers is set, and only within seat_count. Every other seat becomes HumanPlayer, so
    // no computer player here moves for it.
    net.local[i] = i < start.seat_count && (i == seat || computer);
    if (!net.local[i]) players.seat[i].kind = HumanPlayer;
  }
  players.seat[seat].kind = net.local_kind;
  g_play.players = players;
  // The game's player name becomes seat 0's name, the host's.
  std::memcpy(g_play.game.PlayerName, start.seats[0].name, sizeof g_play.game.PlayerName);
  g_play.mind = ComputerMind();
  ++net.games_started;
  net.playing = true;
  net.throw_awaited = false;
  FlowStep step = StartNetworkGame(g_play.game, start.seat_count);
  RepaintWindow();
  ApplyFlowStep(step);
  // Posting NetDialogClose ends the dialog with IDOK, so its Close keeps the game.
  if (net.dialog) PostMessageA(net.dialog, NetDialogClose, 0, 0);
}

void StopPlaying() {
  NetPlayState& net = g_play.net;
  bool was_playing = net.playing;
  net.playing = false;
  net.role = NoNetwork;
  net.side = nullptr;
  // Role and side are reset even when no game was playing. Only a game that played restores the
  // saved setup.
  if (!was_playing) return;
  g_play.players = net.saved_players;
  g_play.game.PlayerCount = net.saved_player_count;
  // The column count is applied again after PlayerCount is restored.
  SetColumnCount(g_play.game, g_play.game.ColumnCount);
  std::memcpy(g_play.game.PlayerName, net.saved_name, sizeof g_play.game.PlayerName);
  g_play.mind = ComputerMind();
  StartNewRound();
}

void EndNetGame() {
  if (!g_play.net.playing) return;
  const GameState& gs = g_play.game;
  if (g_program.options.recorder.sheet) g_program.options.recorder.sheet(gs);
  char text[BoxTextSize] = "Das Netzwerkspiel ist zu Ende.\n";
  for (int i = 0; i < gs.PlayerCount; ++i) {
    // Each seat's total is added after the text so far. snprintf is bounded by the space left, so
    // a long list is cut off, never overrun.
    size_t used = std::strlen(text);
    std::snprintf(text + used, sizeof text - used, "\n%s: %d", SeatNameOf(i),
                  int(ColumnTotal(gs, i)));
  }
  ShowLater(GameBox(TotalsBox, -1, text));
}

void ShowTotals(const WaitingBox& box) {
  MessageBoxA(g_program.window.window, box.text, "Netzwerk", MB_ICONINFORMATION);
  // A box from an earlier game, or one shown after the game stopped, ends here.
  if (!SameGame(box)) return;
  // The connection may have ended while the box showed.
  if (g_play.net.side) g_play.net.side->leave();
  StopPlaying();
}
