/*
 * Routes the main window's menu commands and keys to dialogs and game actions. Changing settings,
 * players or columns may restart the round, and OnMenuOpens greys those commands while any network
 * role is set. Enter down presses the roll button for a person to move; Enter up rolls if the
 * release reports a roll. Neither does anything while a die is dragged. F2 shows a hint and Esc
 * closes the window.
 */
#include "Commands.h"

#include "Dialogs.h"
#include "FileAttributes.h"
#include "Gdi.h"
#include "Help.h"
#include "Hint.h"
#include "Moves.h"
#include "MovingPictures.h"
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
  // Asks only while a game is in progress; otherwise the window closes at once.
  if (!g_play.game.InProgress ||
      MessageBoxA(window, "Quaderon beenden?", "Quaderon", MB_ICONQUESTION | MB_YESNO) == IDYES)
    DestroyWindow(window);
}

void RedrawPlayerNames() {
  GameDC dc;
  DrawPlayerNames(dc);
}

void ChangeSettings(HWND window) {
  // Other players take other columns: the round starts anew.
  if (ShowSettingsDialog(window, g_play.game, g_program.settings, WaveDeviceCount(g_program.sound)))
    StartNewRound();
  else
    RedrawPlayerNames();
}

void ChangePlayers(HWND window) {
  PlayersDialogResult result = ShowPlayersDialog(window, g_play.game, g_play.players);
  if (result.round_reset)
    StartNewRound();
  else
    RedrawPlayerNames();
  // A failed save is reported, but the choices stay in memory.
  if (result.changed && !WritePlayers(g_play.players, PlayersFileName, MakeReplaceable))
    MessageBoxA(window, "Die Spieler konnten nicht gespeichert werden!", "Quaderon",
                MB_ICONWARNING);
}

void ChangeColumns(HWND window) {
  // The round restarts only when ChangeColumnCount returns true for the count chosen.
  if (ChangeColumnCount(g_play.game, ShowColumnsDialog(window, g_play.game))) StartNewRound();
}

}  // namespace

bool OnMenuCommand(HWND window, int id) {
  switch (id) {
    case CmdNewRound:
      // The round starts anew after the dialog closes, in every case.
      ShowNewRoundDialog(window, g_play.game.InProgress);
      StartNewRound();
      return true;
    case CmdSettings: ChangeSettings(window); return true;
    case CmdPlayers: ChangePlayers(window); return true;
    case CmdHint: ShowHint(window); return true;
    case CmdQuit: AskToQuit(window); return true;
    case CmdColumns: ChangeColumns(window); return true;
    case CmdHelpTopics: ShowHelp(window, HelpTopics); return true;
    case CmdInfo: ShowInfoDialog(window); return true;
    case CmdShowStatistics: ShowStatisticsDialog(window, g_program.stats); return true;
    case CmdClearStatistics: AskToClearStatistics(window); return true;
    case CmdBackground: ChooseSurface(window); return true;
    case CmdNetwork: ShowNetworkDialog(window); return true;
    default: return false;
  }
}

void OnMenuOpens(HMENU menu) {
  const int changing[] = {CmdNewRound, CmdSettings, CmdPlayers, CmdColumns};
  // Both host and client roles grey them.
  UINT state = g_play.net.role == NoNetwork ? MF_ENABLED : MF_GRAYED;
  for (int id : changing) EnableMenuItem(menu, id, MF_BYCOMMAND | state);
}

void OnKeyDown(WPARAM key) {
  if (key == HintKey) ShowHint(g_program.window.window);
  // F2 works whoever is to move; Enter only for a person at this machine.
  bool person = !ComputerToMove(g_play.game, g_play.players) && !RemoteToMove();
  if (key == EnterKey && person && !g_play.mouse.dragging) PressRollButtonDown();
}

// A die taken up while Enter was held stays in the hand: the button comes
// up without a roll.
void OnKeyUp(WPARAM key) {
  if (key == EnterKey && ReleaseRollButtonUp() && !g_play.mouse.dragging) MakeRoll(PersonMoves);
}

void OnChar(HWND window, WPARAM ch) {
  // Esc closes without the question AskToQuit asks.
  if (ch == EscapeChar) DestroyWindow(window);
}
