/*
 * Ties a joining connection to the window. JoinClientSide starts it and installs Side, the table
 * the shared network code calls to send local moves, await the host's dice, and pass on socket
 * messages, ticks and leaving. Heard dispatches what the host sends. Ended clears the role when no
 * game is being played, or else stops the game with a German notice unless it is complete. A move
 * or throw that cannot be applied ends the connection as out of step.
 */
#include "ClientPlay.h"

#include <cstdio>

#include "Moves.h"
#include "NetGame.h"
#include "NetMoves.h"
#include "NetReferee.h"
#include "Turns.h"
#include "View.h"
#include "WindowIds.h"

namespace {

Joining& Connection() { return g_play.net.joining; }

// Moves made here go to the host; the host's own come from it.
void Tell(const NetMessage& move, const FlowStep&, bool remote, int) {
  // Remote moves came from the host and are not sent back.
  if (!remote) SendToHost(Connection(), move);
}

bool ThrowAwaited() {
  // Marks that dice must come from the host and posts NetResumeMessage, so waiting resumes from
  // the message loop.
  g_play.net.throw_awaited = true;
  PostMessageA(g_program.window.window, NetResumeMessage, 0, 0);
  return true;
}

void NoThrow() {}

void Socket(WPARAM wparam, LPARAM lparam) { OnJoiningMessage(Connection(), wparam, lparam); }
void Tick(uint32_t now) { OnJoiningTick(Connection(), now); }
void Resume() { ResumeJoining(Connection()); }
void Leave() { LeaveGame(Connection()); }
NetMessage Lobby() { return JoinedClient(Connection()).lobby; }

const NetSide Side = {Tell, ThrowAwaited, NoThrow, Socket, Tick, Resume, Leave, Lobby};

// The bye goes out before leaving so the host gets the reason; then play stops locally.
void OutOfStep() {
  SendToHost(Connection(), ByeMessage(ByeOutOfStep));
  LeaveGame(Connection());
  char text[BoxTextSize];
  std::snprintf(text, sizeof text, "Das Netzwerkspiel ist beendet: %s",
                NetReasonText(ByeOutOfStep));
  Notice(text);
  StopPlaying();
}

void TakeThrow(const NetMessage& m) {
  g_play.net.throw_awaited = false;
  // Host dice that do not fit the game end the connection; otherwise the turn's flow restarts at
  // OpeningPhase.
  if (!TakeHostDice(g_play.game, m)) return OutOfStep();
  FlowStep step = FlowStep();
  step.start = OpeningPhase;
  ApplyFlowStep(step);
}

void Heard(const ClientAnswer& a, const NetMessage& m) {
  char text[BoxTextSize];
  switch (a.event) {
    case ClientWelcomed:
    case ClientLobby: RefreshNetDialog(); break;
    case ClientStarted: StartPlaying(m, m.seat, false); break;
    case ClientMove:
      if (!MakeMove(m, HostMoves)) OutOfStep();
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
    case ClientGameOver: LeaveGame(Connection()); break;
    default: break;
  }
}

void Ended(NetReason reason) {
  g_play.net.end_reason = reason;
  RefreshNetDialog();
  // Ending before any game started only clears the network role, with no notice.
  if (!g_play.net.playing) {
    g_play.net.role = NoNetwork;
    g_play.net.side = nullptr;
    return;
  }
  // After the last entry the host may close at once: the totals show all
  // the same, and their box ends the game here.
  if (IsGameComplete(g_play.game)) return;
  char text[BoxTextSize];
  std::snprintf(text, sizeof text, "Das Netzwerkspiel ist beendet.\n\n%s", NetReasonText(reason));
  Notice(text);
  StopPlaying();
}

const JoiningEvents Events = {ReadyForMessage, Heard, Ended};

}  // namespace

bool JoinClientSide(const char* host, uint16_t port, const char* name, PlayerKind kind) {
  g_play.net.local_kind = kind;
  g_play.net.end_reason = NoReason;
  // Role and Side are set only after JoinGame succeeds, so a failed join leaves the role as it
  // was.
  if (!JoinGame(Connection(), g_program.window.window, NetSocketMessage, host, port, name, Events))
    return false;
  g_play.net.role = ClientRole;
  g_play.net.side = &Side;
  return true;
}
