// The main window of Quaderon: its class, and the window procedure that
// hands each message to the part that handles it.
#pragma once

#include <windows.h>

#include "View.h"

// A running Quaderon window is restored and brought to the front; returns
// whether there was one.
bool ActivateRunningInstance();
bool RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance, const GameOptions& options = GameOptions());
// Dispatches messages until WM_QUIT and returns its exit code. Waits for each
// message instead of polling, so an idle game costs no processor time.
int RunMessageLoop();

// The whole program: one window, unless one runs already, until it closes.
int RunGame(HINSTANCE instance, const GameOptions& options, int show);

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
