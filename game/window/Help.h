// The game's help file, "Quaderon.HLP", opened on a context of its own.
#pragma once

#include <windows.h>

enum HelpContext : DWORD {
  HelpTopics = 1,    // "Hilfethemen"
  HelpNewRound = 5,  // the dialogs of "Neue Runde"
};

// Opens the help on a context; when it cannot be opened, tells the user.
void ShowHelp(HWND window, HelpContext context);
// Closes the help opened for the window.
void CloseHelp(HWND window);
