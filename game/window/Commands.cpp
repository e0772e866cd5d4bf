#include "Commands.h"

#include "Animation.h"
#include "Dialogs.h"
#include "Mouse.h"
#include "Pictures.h"
#include "SheetText.h"
#include "Sound.h"
#include "Window.h"

namespace {

constexpr WPARAM EnterKey = VK_RETURN;
constexpr WPARAM EscapeChar = 27;
constexpr DWORD HelpTopicsContext = 1;

void AskToQuit(HWND window) {
  if (!g_game.InProgress ||
      MessageBoxA(window, "Quaderon beenden?", "Quaderon", MB_ICONQUESTION | MB_YESNO) == IDYES)
    DestroyWindow(window);
}

}  // namespace

void ShowHelp(HWND window, DWORD context) {
  if (!WinHelpA(window, "Quaderon.HLP", HELP_CONTEXT, context))
    MessageBoxA(GetFocus(), "Unable to activate help", "Quaderon", MB_ICONERROR);
}

void StartNewRound() {
  NewRound(g_game);
  g_anim.cup_frame = 0;
  // A cup phase that runs goes on over the reset table, without held dice.
  if (CupPhaseRunning()) TakeTraySnapshot();
  RepaintWindow();
}

void ApplyColumnCount(int count) {
  if (ChangeColumnCount(g_game, count)) StartNewRound();
}

void RedrawPlayerNames() {
  HDC dc = GetGameDC(g_window.window);
  DrawPlayerNames(dc);
  ReleaseDC(g_window.window, dc);
}

bool OnMenuCommand(HWND window, int id) {
  switch (id) {
    case CmdNewRound:
      ShowNewRoundDialog(window, g_game.InProgress);
      StartNewRound();
      return true;
    case CmdSettings:
      // Other players take other columns: the round starts anew.
      if (ShowSettingsDialog(window, g_game, g_settings, WaveDeviceCount()))
        StartNewRound();
      else
        RedrawPlayerNames();
      return true;
    case CmdQuit: AskToQuit(window); return true;
    case CmdColumns: ApplyColumnCount(ShowColumnsDialog(window, g_game)); return true;
    case CmdHelpTopics: ShowHelp(window, HelpTopicsContext); return true;
    case CmdInfo: ShowInfoDialog(window); return true;
    // Network play, background pictures and statistics come in a later version.
    case CmdNetwork:
    case CmdBackground:
    case CmdShowStatistics:
    case CmdClearStatistics: return true;
    default: return false;
  }
}

void OnKeyDown(WPARAM key) {
  if (key == EnterKey && !g_mouse.dragging) PressRollButtonDown();
}

void OnKeyUp(WPARAM key) {
  if (key != EnterKey || !ReleaseRollButton(g_game)) return;
  HDC dc = GetGameDC(g_window.window);
  DrawRollButton(dc, false);
  ReleaseDC(g_window.window, dc);
  ApplyFlowStep(RequestRoll(g_game));
}

void OnChar(HWND window, WPARAM ch) {
  if (ch == EscapeChar) DestroyWindow(window);
}
