// The menu commands and the keyboard of the main window.
#pragma once

#include <windows.h>

enum MenuCommand {
  CmdNewRound = 40001,
  CmdSettings = 40008,
  CmdPlayers = 40009,
  CmdQuit = 40002,
  CmdNetwork = 40013,
  CmdBackground = 40014,
  CmdColumns = 40021,
  CmdHint = 40022,
  CmdShowStatistics = 40017,
  CmdClearStatistics = 40019,
  CmdHelpTopics = 40003,
  CmdInfo = 40004,
};

// Returns false for ids that are not menu commands of the game.
bool OnMenuCommand(HWND window, int id);
// During a network game the commands that would change the game are grey.
void OnMenuOpens(HMENU menu);

void OnKeyDown(WPARAM key);
void OnKeyUp(WPARAM key);
void OnChar(HWND window, WPARAM ch);
