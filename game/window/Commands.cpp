#include "Commands.h"

#include "Dialogs.h"
#include "FileAttributes.h"
#include "Gdi.h"
#include "Help.h"
#include "Hint.h"
#include "Mouse.h"
#include "Moves.h"
#include "NetDialog.h"
#include "NetMoves.h"
#include "Records.h"
#include "SheetText.h"
#include "Sound.h"
#include "Surfaces.h"
#include "Turns.h"
#include "View.h"

namespace {

constexpr WPARAM EnterKey = VK_RETURN;
constexpr WPARAM HintKey = VK_F2;
constexpr WPARAM EscapeChar = 27;

void AskToQuit(HWND window) {
  if (!g_view.game.InProgress ||
      MessageBoxA(window, "Quaderon beenden?", "Quaderon", MB_ICONQUESTION | MB_YESNO) == IDYES)
    DestroyWindow(window);
}

void RedrawPlayerNames() {
  GameDC dc;
  DrawPlayerNames(dc);
}

void ChangeSettings(HWND window) {
  // Other players take other columns: the round starts anew.
  if (ShowSettingsDialog(window, g_view.game, g_view.settings, WaveDeviceCount()))
    StartNewRound();
  else
    RedrawPlayerNames();
}

void ChangePlayers(HWND window) {
  PlayersDialogResult result = ShowPlayersDialog(window, g_view.game, g_view.players);
  if (result.round_reset)
    StartNewRound();
  else
    RedrawPlayerNames();
  if (result.changed && !WritePlayers(g_view.players, PlayersFileName, MakeReplaceable))
    MessageBoxA(window, "Die Spieler konnten nicht gespeichert werden!", "Quaderon",
                MB_ICONWARNING);
}

void ChangeColumns(HWND window) {
  if (ChangeColumnCount(g_view.game, ShowColumnsDialog(window, g_view.game))) StartNewRound();
}

}  // namespace

bool OnMenuCommand(HWND window, int id) {
  switch (id) {
    case CmdNewRound:
      ShowNewRoundDialog(window, g_view.game.InProgress);
      StartNewRound();
      return true;
    case CmdSettings: ChangeSettings(window); return true;
    case CmdPlayers: ChangePlayers(window); return true;
    case CmdHint: ShowHint(window); return true;
    case CmdQuit: AskToQuit(window); return true;
    case CmdColumns: ChangeColumns(window); return true;
    case CmdHelpTopics: ShowHelp(window, HelpTopics); return true;
    case CmdInfo: ShowInfoDialog(window); return true;
    case CmdShowStatistics: ShowStatisticsDialog(window, g_view.stats); return true;
    case CmdClearStatistics: AskToClearStatistics(window); return true;
    case CmdBackground: ChooseSurface(window); return true;
    case CmdNetwork: ShowNetworkDialog(window); return true;
    default: return false;
  }
}

void OnMenuOpens(HMENU menu) {
  const int changing[] = {CmdNewRound, CmdSettings, CmdPlayers, CmdColumns};
  UINT state = g_view.net.role == NoNetwork ? MF_ENABLED : MF_GRAYED;
  for (int id : changing) EnableMenuItem(menu, id, MF_BYCOMMAND | state);
}

void OnKeyDown(WPARAM key) {
  if (key == HintKey) ShowHint(g_view.window.window);
  bool person = !ComputerToMove(g_view.game, g_view.players) && !RemoteToMove();
  if (key == EnterKey && person && !g_view.mouse.dragging) PressRollButtonDown();
}

// A die taken up while Enter was held stays in the hand: the button comes
// up without a roll.
void OnKeyUp(WPARAM key) {
  if (key == EnterKey && ReleaseRollButtonUp() && !g_view.mouse.dragging) RollAsked();
}

void OnChar(HWND window, WPARAM ch) {
  if (ch == EscapeChar) DestroyWindow(window);
}
