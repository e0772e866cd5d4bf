#include "HostPlay.h"

#include "HostSeats.h"
#include "Moves.h"
#include "NetGame.h"
#include "NetMoves.h"
#include "NetReferee.h"
#include "NetSocket.h"
#include "Sums.h"
#include "View.h"
#include "WindowIds.h"

namespace {

Hosting& Connections() { return g_play.net.hosting; }

void SendToAll(const NetMessage& m) { SendToClients(Connections(), m, -1); }

NetMessage GameOverMessage() {
  const GameState& gs = g_play.game;
  NetMessage over = MakeMessage(MsgGameOver);
  over.seat_count = uint8_t(gs.PlayerCount);
  for (int i = 0; i < gs.PlayerCount; ++i) over.totals[i] = ColumnTotal(gs, i);
  return over;
}

// A move goes to every client but its maker, an entry with its value, then
// whose turn it is. The last entry's GameOver goes with it, before anything
// this machine's player does next can end the connections.
void Tell(const NetMessage& move, const FlowStep& step, bool remote, int seat) {
  SendToClients(Connections(), ConfirmedMove(move, step), remote ? seat : -1);
  if (move.type != MsgEnter) return;
  SendToAll(TurnMessage(g_play.game));
  if (IsGameComplete(g_play.game)) SendToAll(GameOverMessage());
}

bool NoThrowAwaited() { return false; }

void ThrowMade() { SendToAll(DiceMessage(g_play.game)); }

void Socket(WPARAM wparam, LPARAM lparam) {
  OnHostingSocket(Connections(), wparam, lparam, g_play.game);
}
void Tick(uint32_t now) {
  OnHostingTick(Connections(), now);
  if (g_play.net.playing) AskAboutIdleSeat(now);
}
void Resume() { ResumeHosting(Connections(), g_play.game); }
void Leave() { CloseHosting(Connections()); }
NetMessage Lobby() { return LobbyMessage(HostingLobby(Connections())); }

const NetSide Side = {Tell, NoThrowAwaited, ThrowMade, Socket, Tick, Resume, Leave, Lobby};

void Moved(int, const NetMessage& m) { MakeMove(m, ClientMoves); }

// A player who goes after the last entry, while the cup still closes, is no
// loss.
void Lost(int seat) {
  if (g_play.net.playing && !IsGameComplete(g_play.game)) AskAboutLostSeat(seat);
}

HostingEvents Events() {
  return {ReadyForMessage, RefreshNetDialog, Moved, Lost, g_program.options.recorder.sent};
}

}  // namespace

bool OpenHostSide(const NetLobby& lobby, PlayerKind kind, uint16_t port) {
  g_play.net.local_kind = kind;
  if (!OpenHosting(Connections(), g_program.window.window, NetSocketMessage, lobby, port,
                   Events())) {
    CloseHosting(Connections());
    return false;
  }
  Connections().host.idle_ms = g_program.options.idle_ms;
  g_play.net.role = HostRole;
  g_play.net.side = &Side;
  return true;
}

bool HostCanStart() { return g_play.net.role == HostRole && CanStart(HostingLobby(Connections())); }

void StartHostGame() {
  if (!HostCanStart()) return;
  NetMessage start;
  StartHosting(Connections(), start);
  StartPlaying(start, 0, true);
}
