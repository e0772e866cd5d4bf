/*
 * Ties the network game into the window: Winsock and the tick timer set up once, socket events,
 * resumes and ticks handed to the current side's table, and queued boxes shown one at a time from
 * the window's own loop.
 */
#include "NetPlay.h"

#include "ClientPlay.h"
#include "HostPlay.h"
#include "HostSeats.h"
#include "NetGame.h"
#include "NetMoves.h"
#include "NetSocket.h"
#include "View.h"
#include "WindowIds.h"

namespace {

// Winsock and the tick, from the first use until the window goes.
bool StartTheNetwork() {
  if (g_program.network_started) return true;
  if (!StartNetwork()) return false;
  // The tick timer runs only while Winsock is up; StopNetPlay stops both.
  SetTimer(g_program.window.window, NetTimerId, NetTickMs, nullptr);
  g_program.network_started = true;
  return true;
}

void Show(const WaitingBox& box) {
  switch (box.kind) {
    case NoticeBox:
      MessageBoxA(g_program.window.window, box.text, "Netzwerk", MB_ICONWARNING);
      break;
    case LostSeatBox:
    case IdleSeatBox: DecideOnSeat(box); break;
    case TotalsBox: ShowTotals(box); break;
  }
}

// A box's own message loop brings the messages of the next: they find a
// box showing and leave the next one to this loop, after the close.
void ShowWaitingBoxes() {
  BoxQueue& boxes = g_play.net.boxes;
  // A box already showing means this call came from inside its loop; the outer call takes the rest
  // after that box closes.
  if (boxes.showing) return;
  boxes.showing = true;
  WaitingBox box;
  while (TakeBox(boxes, box)) Show(box);
  boxes.showing = false;
}

}  // namespace

bool NetworkReady() { return StartTheNetwork(); }

bool OpenNetGame(const NetLobby& lobby, PlayerKind kind, uint16_t port) {
  return StartTheNetwork() && OpenHostSide(lobby, kind, port);
}

bool JoinNetGame(const char* host, uint16_t port, const char* name, PlayerKind kind) {
  return StartTheNetwork() && JoinClientSide(host, port, name, kind);
}

void StartNetGame() { StartHostGame(); }

void LeaveNetGame() {
  // The side's leave gives up the connections without an event; then this machine's own players
  // come back.
  if (g_play.net.side) g_play.net.side->leave();
  StopPlaying();
}

NetMessage NetLobbyShown() { return g_play.net.side ? g_play.net.side->lobby() : NetMessage(); }

bool CanStartShown() { return HostCanStart(); }

NetReason NetEndReason() { return g_play.net.end_reason; }

bool OnNetMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  const NetSide* side = g_play.net.side;
  switch (message) {
    case NetSocketMessage:
      if (side) side->socket(wparam, lparam);
      // The network's messages count as handled even when no side is set.
      return true;
    case NetResumeMessage:
      if (side) side->resume();
      return true;
    case NetGameOverMessage: EndNetGame(); return true;
    case NetBoxMessage: ShowWaitingBoxes(); return true;
    case WM_TIMER:
      // Other timers belong to the window.
      if (wparam != NetTimerId) return false;
      if (side) side->tick(NetClockNow());
      return true;
    default: return false;
  }
}

void StopNetPlay() {
  LeaveNetGame();
  // Winsock and the timer outlast single games; only the window's end stops them.
  if (!g_program.network_started) return;
  KillTimer(g_program.window.window, NetTimerId);
  StopNetwork();
  g_program.network_started = false;
}
