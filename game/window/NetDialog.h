// The dialog "Netzwerk": open a game (its name, the host's name, up to four
// seats, each for a player over the network or the computer), see who joins
// and start it; or join a game, found on the network or named by its host.
#pragma once

#include <windows.h>

void ShowNetworkDialog(HWND owner);
