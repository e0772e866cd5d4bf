/*
 * Routes the play's network calls to the table of the side this machine runs, and posts window
 * messages for the cup's end and the game's end so both are handled from the window loop.
 */
#include "NetMoves.h"

#include "Players.h"
#include "View.h"
#include "WindowIds.h"

namespace {

// Null unless a network game is being played, so the calls below do nothing outside one.
const NetSide* PlayingSide() { return g_play.net.playing ? g_play.net.side : nullptr; }

void PostToWindow(UINT message) {
  if (g_play.net.side) PostMessageA(g_program.window.window, message, 0, 0);
}

}  // namespace

// A finished network game waits for its end on every machine: no next game.
bool RemoteToMove() {
  const GameState& gs = g_play.game;
  return g_play.net.playing &&
         (!g_play.net.local[CurrentSeat(gs)] || CurrentFlowState(gs) == GameOver);
}

void TellMove(const NetMessage& move, const FlowStep& step, bool remote, int seat) {
  if (const NetSide* side = PlayingSide()) side->tell(move, step, remote, seat);
}

bool NetThrowAwaited() {
  const NetSide* side = PlayingSide();
  return side && side->throw_awaited();
}

void NetThrowMade() {
  if (const NetSide* side = PlayingSide()) side->throw_made();
}

void NetCupSettled() { PostToWindow(NetResumeMessage); }

void NetGameEnded() {
  if (g_play.net.playing) PostToWindow(NetGameOverMessage);
}
