// The statistics of finished games as the player meets them: read at start,
// written after every finished game and after clearing. A file that cannot
// be read or written is one message; the game goes on.
#pragma once

#include <windows.h>

void LoadStatistics();
void CountFinishedGame();
// "Statistik" > "Löschen": asks, then clears.
void AskToClearStatistics(HWND owner);
