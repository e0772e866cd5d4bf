#include "HostPlay.h"

#include <cstdio>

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

// A move goes to every client but its maker, an entry with its value, then
// whose turn it is.
void Tell(const NetMessage& move, const FlowStep& step, bool remote, int seat) {
  SendToClients(Connections(), ConfirmedMove(move, step), remote ? seat : -1);
  if (move.type == MsgEnter) SendToAll(TurnMessage(g_play.game));
}

bool NoThrowAwaited() { return false; }

void ThrowMade() { SendToAll(DiceMessage(g_play.game)); }

void GameOver() {
  const GameState& gs = g_play.game;
  NetMessage over = MakeMessage(MsgGameOver);
  over.seat_count = uint8_t(gs.PlayerCount);
  for (int i = 0; i < gs.PlayerCount; ++i) over.totals[i] = ColumnTotal(gs, i);
  SendToAll(over);
}

void Socket(WPARAM wparam, LPARAM lparam) {
  OnHostingSocket(Connections(), wparam, lparam, g_play.game);
}
void Tick(uint32_t now) { OnHostingTick(Connections(), now); }
void Resume() { ResumeHosting(Connections(), g_play.game); }
void Leave() { CloseHosting(Connections()); }
NetMessage Lobby() { return LobbyMessage(HostingLobby(Connections())); }

const NetSide Side = {Tell, NoThrowAwaited, ThrowMade, GameOver, Socket,
                      Tick, Resume,         Leave,     Lobby};

void Moved(int, const NetMessage& m) { MakeMove(m, ClientMoves); }

// The others hear of it at once; the host's question waits for the window's
// own loop. A player who goes after the last entry, while the cup still
// closes, is no loss.
void Lost(int seat) {
  if (!g_play.net.playing || IsGameComplete(g_play.game)) return;
  NetMessage m = MakeMessage(MsgPlayerLost);
  m.seat = uint8_t(seat);
  SendToClients(Connections(), m, seat);
  PostMessageA(g_program.window.window, NetLostMessage, WPARAM(seat), 0);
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

void DecideOnLostSeat(int seat) {
  if (!g_play.net.playing || g_play.net.role != HostRole || IsGameComplete(g_play.game)) return;
  char text[NoticeSize];
  std::snprintf(text, sizeof text,
                "Die Verbindung zu %s ist verloren.\n\nSoll der Computer f\xFCr %s weiterspielen?",
                SeatNameOf(seat), SeatNameOf(seat));
  bool computer =
      MessageBoxA(g_program.window.window, text, "Netzwerk", MB_ICONQUESTION | MB_YESNO) == IDYES;
  NetMessage decision = MakeMessage(MsgDecision);
  decision.seat = uint8_t(seat);
  decision.reason = uint8_t(computer ? ComputerTakesSeat : GameEnds);
  SendToAll(decision);
  if (!computer) {
    CloseHosting(Connections());
    return StopPlaying();
  }
  g_play.net.local[seat] = true;
  g_play.players.seat[seat].kind = g_program.table.count ? StrongComputer : EasyComputer;
}
