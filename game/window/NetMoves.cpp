#include "NetMoves.h"

#include "NetHosting.h"
#include "NetJoining.h"
#include "NetReferee.h"
#include "Players.h"
#include "View.h"
#include "WindowIds.h"

namespace {

NetPlayState& g_net = g_view.net;

bool Sends() { return g_net.playing && !g_net.replaying; }

// The host sends its moves to every client, a client to the host.
void Send(const NetMessage& m) {
  if (g_net.role == HostRole)
    SendToClients(m, -1);
  else
    SendToHost(m);
}

void PostToWindow(UINT message) {
  if (g_net.role != NoNetwork) PostMessageA(g_view.window.window, message, 0, 0);
}

}  // namespace

// A finished network game waits for its end on every machine: no next game.
bool RemoteToMove() {
  const GameState& gs = g_view.game;
  return g_net.playing && (!g_net.local[CurrentSeat(gs)] || CurrentFlowState(gs) == GameOver);
}

void NetDieHeld(int die, int x, int y) {
  if (!Sends()) return;
  NetMessage m = MakeMessage(MsgHold);
  m.die = uint8_t(die);
  m.x = int16_t(x);
  m.y = int16_t(y);
  Send(m);
}

void NetDieReturned(int die) {
  if (!Sends()) return;
  NetMessage m = MakeMessage(MsgUnhold);
  m.die = uint8_t(die);
  Send(m);
}

void NetRollRequested() {
  if (Sends()) Send(MakeMessage(MsgRoll));
}

void NetPreviewShown(int col, int row) {
  if (!Sends()) return;
  NetMessage m = MakeMessage(MsgPreview);
  m.column = uint8_t(col);
  m.row = uint8_t(row);
  Send(m);
}

void NetEntryMade(const FlowStep& step) {
  if (!Sends() || !step.entry_row) return;
  NetMessage m = MakeMessage(MsgEnter);
  m.column = uint8_t(step.entry_column);
  m.row = uint8_t(step.entry_row);
  Send(g_net.role == HostRole ? ConfirmedMove(m, step) : m);
  if (g_net.role == HostRole) SendToClients(TurnMessage(g_view.game), -1);
}

bool NetThrowAwaited() {
  if (!g_net.playing || g_net.role != ClientRole) return false;
  g_net.throw_awaited = true;
  PostToWindow(NetResumeMessage);
  return true;
}

void NetThrowMade() {
  if (g_net.playing && g_net.role == HostRole) SendToClients(DiceMessage(g_view.game), -1);
}

void NetCupSettled() { PostToWindow(NetResumeMessage); }

void NetGameEnded() {
  if (g_net.playing) PostToWindow(NetGameOverMessage);
}
