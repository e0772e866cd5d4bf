// Every id the game's windows use: the main window's own messages and
// timers, those of its dialogs, and the resources' dialog, menu and icon
// numbers.
#pragma once

#include <windows.h>

// Messages to the main window.
constexpr UINT NetSocketMessage = WM_APP + 10;    // a socket's event or a look-up's end
constexpr UINT NetResumeMessage = WM_APP + 11;    // the cup settled or awaits the throw
constexpr UINT NetGameOverMessage = WM_APP + 12;  // the last entry's closing ended
constexpr UINT NetBoxMessage = WM_APP + 13;       // a notice or a question waits to be shown

// Messages to the network dialog: the seats or the state changed; the game
// began and the dialog closes; an announcement arrived.
constexpr UINT NetDialogRefresh = WM_APP + 20;
constexpr UINT NetDialogClose = WM_APP + 21;
constexpr UINT AnnouncementMessage = WM_APP + 30;

// Timers of the main window.
constexpr UINT_PTR AnimationTimerId = 1;
constexpr UINT_PTR ComputerTimerId = 2;
constexpr UINT_PTR NetTimerId = 3;
// Timers of the hint's and the network dialog's windows.
constexpr UINT_PTR HintWatchTimerId = 1;
constexpr UINT_PTR FoundAgeTimerId = 1;

// The resources.
constexpr int IconId = 100, MenuId = 101;
enum DialogId {
  InfoDialog = 102,
  SettingsDialog = 143,
  NewRoundRunningDialog = 160,  // a game is running
  NewRoundHintDialog = 161,     // no game is running
  ColumnsDialog = 162,
  StatisticsDialog = 170,
  SurfaceDialog = 171,
  PlayersDialog = 172,
  HintDialog = 173,
  NetworkDialog = 174,
};
