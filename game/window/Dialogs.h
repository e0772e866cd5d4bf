// The game's modal dialogs, all owned by the main window and centred over it:
// settings, players, number of columns, info, the two of a new round,
// statistics and the table surface.
#pragma once

#include <windows.h>

#include <cstdint>

#include "GameState.h"
#include "Players.h"
#include "Settings.h"
#include "Statistics.h"

// Moves the dialog to the centre of its owner, inside the work area.
void CenterOnOwner(HWND dialog, HWND owner);

// Player name, number of players and sound; sound cannot be switched on
// without wave devices. Returns whether OK changed the number of players.
bool ShowSettingsDialog(HWND owner, GameState& gs, Settings& st, UINT wave_devices);

struct PlayersDialogResult {
  bool changed;      // OK: the players are as the dialog shows them
  bool round_reset;  // the number of players changed: a new round
};
// The number of players, and for each of them a person with a name or the
// computer at a level. The first player's name as a person is PlayerName.
PlayersDialogResult ShowPlayersDialog(HWND owner, GameState& gs, Players& players);

// Returns the number of columns chosen, or the current one on Abbrechen.
int32_t ShowColumnsDialog(HWND owner, const GameState& gs);

void ShowInfoDialog(HWND owner);

// The dialog of "Neue Runde"; a new round follows whichever way it closes.
void ShowNewRoundDialog(HWND owner, bool in_progress);

// Every name's finished games, single-column and multi-column games apart.
void ShowStatisticsDialog(HWND owner, const Statistics& stats);

// The table surfaces, 0..count-1; returns the chosen one, or `current` on
// Abbrechen.
int ShowSurfaceDialog(HWND owner, int current, int count);
