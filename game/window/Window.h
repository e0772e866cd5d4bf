// The main window of Quaderon: its class, and the window procedure that
// hands each message to the part that handles it.
#pragma once

#include <windows.h>

// A running Quaderon window is restored and brought to the front; returns
// whether there was one.
bool ActivateRunningInstance();
bool RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);
// Dispatches messages until WM_QUIT and returns its exit code. Waits for each
// message instead of polling, so an idle game costs no processor time.
int RunMessageLoop();

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
