/*
 * Builds the hint for a person's turn. It plans the turn, ranks the choices and shows the best one
 * on the table. The ranked text goes into a modeless dialog beside the roll button. The dialog
 * checks every 200 ms and destroys itself once the game has moved past the moment the hint was
 * made for. WM_DESTROY clears g_play.hint.window, so the next hint creates a new dialog.
 */
#include "Hint.h"

#include <algorithm>

#include "Advice.h"
#include "Flow.h"
#include "Gdi.h"
#include "HintText.h"
#include "Layout.h"
#include "Moves.h"
#include "NetMoves.h"
#include "Screen.h"
#include "View.h"
#include "WindowIds.h"

namespace {

constexpr int HintText = 1070;
constexpr UINT WatchInterval = 200;
// The hint stands right of the roll button, over the lifted cup, clear of
// the dice.
constexpr Place HintAt = {ButtonPos.x + ButtonWidth + 4, 0};

INT_PTR CALLBACK HintProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: SetTimer(dialog, HintWatchTimerId, WatchInterval, nullptr); return TRUE;
    case WM_TIMER:
      // The hint lasts only while the game stays at the moment it was made for.
      if (!SameMoment(MomentOf(g_play.game), g_play.hint.shown_for)) DestroyWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return FALSE;
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, HintWatchTimerId);
      g_play.hint.window = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

bool HintAvailable() {
  const GameState& gs = g_play.game;
  // Needs a non-empty table, a person choosing on this machine, and no die being dragged.
  return g_program.table.count && CurrentFlowState(gs) == Choosing &&
         !ComputerToMove(gs, g_play.players) && !RemoteToMove() && !g_play.mouse.dragging;
}

// The dice to hold lit, the others plain, wherever they lie.
void LightDice(int hold) {
  GameDC dc;
  for (int n = 1; n <= DiceCount; ++n) {
    const Die& d = g_play.game.dice[n - 1];
    Place at = d.in_cup ? CupDieTopLeft(n) : Place{d.x - DieWidth / 2, d.y - DieHeight / 2};
    // Bit n-1 of hold marks die n: hold 5 (binary 101) lights dice 1 and 3.
    DrawDieFace(dc, d.value, at.x, at.y, (hold >> (n - 1)) & 1);
  }
}

void ShowText(HWND window, const char* text) {
  // An open hint window is reused, and only its text changes.
  if (!g_play.hint.window) {
    auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    g_play.hint.window =
        CreateDialogParamA(module, MAKEINTRESOURCEA(HintDialog), window, HintProc, 0);
    if (!g_play.hint.window) return;
    // Beside the roll button, but inside the game's window.
    RECT own, client;
    GetWindowRect(g_play.hint.window, &own);
    GetClientRect(window, &client);
    // The x is clamped so the window's right edge stays inside the client area.
    POINT origin = {std::min<LONG>(HintAt.x, client.right - (own.right - own.left)), HintAt.y};
    ClientToScreen(window, &origin);
    SetWindowPos(g_play.hint.window, nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetDlgItemTextA(g_play.hint.window, HintText, text);
  ShowWindow(g_play.hint.window, SW_SHOWNOACTIVATE);
}

}  // namespace

void ShowHint(HWND window) {
  if (!HintAvailable()) {
    MessageBeep(0);
    return;
  }
  const GameState& gs = g_play.game;
  PlanTurn(gs, g_program.table, g_play.hint.plan);
  Choice ranked[MaxChoices];
  int count = RankMoment(gs, g_play.hint.plan, ranked);
  // With nothing ranked, neither the table nor the hint window changes.
  if (count == 0) return;
  if (ranked[0].enter)
    MakePreview(ranked[0].column, ranked[0].row, PersonMoves);
  else
    LightDice(DiceToHold(gs, ranked[0].keep));
  char text[512];
  FormatHint(ranked, count, AdviceIsEstimate(gs), text, sizeof text);
  // Stored before the window shows, so its first timer tick compares against this moment.
  g_play.hint.shown_for = MomentOf(gs);
  ShowText(window, text);
}
