#include "Hint.h"

#include <algorithm>

#include "Advice.h"
#include "Flow.h"
#include "Gdi.h"
#include "HintText.h"
#include "Layout.h"
#include "Mouse.h"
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

// The moment the hint is for; when the game leaves it the hint goes.
// In multi-column mode a preview moves CurrentColumn within the moment.
struct Moment {
  int column, entries, roll, throw_index, phase;
};

Moment Now() {
  const GameState& gs = g_view.game;
  return {gs.MultiColumn ? 0 : gs.CurrentColumn, gs.FilledCount[gs.CurrentColumn], gs.RollCount,
          ThrowOf(gs), gs.phase};
}

Moment g_shown_for;

bool SameMoment(const Moment& a, const Moment& b) {
  return a.column == b.column && a.entries == b.entries && a.roll == b.roll &&
         a.throw_index == b.throw_index && a.phase == b.phase;
}

INT_PTR CALLBACK HintProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: SetTimer(dialog, HintWatchTimerId, WatchInterval, nullptr); return TRUE;
    case WM_TIMER:
      if (!SameMoment(Now(), g_shown_for)) DestroyWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wparam) != IDOK && LOWORD(wparam) != IDCANCEL) return FALSE;
      DestroyWindow(dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, HintWatchTimerId);
      g_view.hint = nullptr;
      return TRUE;
    default: return FALSE;
  }
}

bool HintAvailable() {
  const GameState& gs = g_view.game;
  return g_view.table.count && CurrentFlowState(gs) == Choosing &&
         !ComputerToMove(gs, g_view.players) && !RemoteToMove() && !g_view.mouse.dragging;
}

// The dice to hold lit, the others plain, wherever they lie.
void LightDice(int hold) {
  GameDC dc;
  for (int n = 1; n <= DiceCount; ++n) {
    const Die& d = g_view.game.dice[n - 1];
    Place at = d.in_cup ? CupDieTopLeft(n) : Place{d.x - DieWidth / 2, d.y - DieHeight / 2};
    DrawDieFace(dc, d.value, at.x, at.y, (hold >> (n - 1)) & 1);
  }
}

void ShowText(HWND window, const char* text) {
  if (!g_view.hint) {
    auto module = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    g_view.hint = CreateDialogParamA(module, MAKEINTRESOURCEA(HintDialog), window, HintProc, 0);
    if (!g_view.hint) return;
    // Beside the roll button, but inside the game's window.
    RECT own, client;
    GetWindowRect(g_view.hint, &own);
    GetClientRect(window, &client);
    POINT origin = {std::min<LONG>(HintAt.x, client.right - (own.right - own.left)), HintAt.y};
    ClientToScreen(window, &origin);
    SetWindowPos(g_view.hint, nullptr, origin.x, origin.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SetDlgItemTextA(g_view.hint, HintText, text);
  ShowWindow(g_view.hint, SW_SHOWNOACTIVATE);
}

}  // namespace

void ShowHint(HWND window) {
  if (!HintAvailable()) {
    MessageBeep(0);
    return;
  }
  const GameState& gs = g_view.game;
  static TurnPlan plan;
  PlanTurn(gs, g_view.table, plan);
  Choice ranked[MaxChoices];
  int count = RankMoment(gs, plan, ranked);
  if (count == 0) return;
  if (ranked[0].enter)
    PreviewCell(ranked[0].column, ranked[0].row);
  else
    LightDice(DiceToHold(gs, ranked[0].keep));
  char text[512];
  FormatHint(ranked, count, AdviceIsEstimate(gs), text, sizeof text);
  g_shown_for = Now();
  ShowText(window, text);
}
