// The main window of Quaderon: its class, its state beside the game, and the
// window procedure that hands each message to the part that handles it.
#pragma once

#include <windows.h>

#include "GameState.h"
#include "Settings.h"

constexpr int WindowWidth = 800, WindowHeight = 600;

// Window-level state kept beside the game.
struct WindowState {
  HWND window;
  int screen_cx, screen_cy;
  int colour_depth;
  bool depth_changed;      // rebuild the pictures at the next activation
  bool display_changed;    // move back to (0, 0) at the next paint
  bool second_set_loaded;
  int panel_x;
  RECT client;
  UINT_PTR anim_timer;     // 0 until the animation timer was first set
  RECT saved_clip;         // cursor clip to restore after a die drag
};
extern WindowState g_window;

// The one game, owned by the main window.
extern GameState g_game;

// The settings kept beside the game; sound_on is the user's sound switch
// (Sound keeps the number of wave devices).
extern Settings g_settings;

// A running Quaderon window is restored and brought to the front; returns
// whether there was one.
bool ActivateRunningInstance();
bool RegisterMainClass(HINSTANCE instance);
HWND CreateMainWindow(HINSTANCE instance);
// Dispatches messages until WM_QUIT and returns its exit code. Waits for each
// message instead of polling, so an idle game costs no processor time.
int RunMessageLoop();

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

// Redraws the whole window, as after a new round.
void RepaintWindow();
