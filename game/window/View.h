// The game view's whole state: the one game, its settings, the window, the
// cup animation, the mouse and the pictures. Every file of the window reads
// and changes it here; it is reset in one place, at window creation.
#pragma once

#include <windows.h>

#include "ComputerTurn.h"
#include "CupPhases.h"
#include "GameState.h"
#include "NetMessage.h"
#include "Players.h"
#include "Settings.h"
#include "Statistics.h"
#include "ValueTable.h"

struct WindowState {
  HWND window;
  int screen_cx, screen_cy;
  int colour_depth;
  bool depth_changed;    // rebuild the pictures at the next activation
  bool display_changed;  // move back to (0, 0) at the next paint
  bool second_set_loaded;
  int panel_x;
  RECT client;
  UINT_PTR anim_timer;  // 0 until the animation timer was first set
  RECT saved_clip;      // cursor clip to restore after a die drag
};

// The counting of the cup phases, with the pictures they draw over.
struct AnimationState : CupPhases {
  HBITMAP tray;          // the panel without cup, mat and dice in the cup
  HBITMAP drag_picture;  // the screen from (370, 260) without the dragged die
};

struct MouseState {
  int mouse_x, mouse_y;
  int prev_x, prev_y;  // where the dragged die was last drawn
  bool dragging;
  int dragged;    // die 1..5 being dragged or just moved; 0 none
  bool from_cup;  // the dragged die was taken up in the cup
  bool in_move;   // a mouse move is being handled
};

struct Pictures {
  // First set, built at window creation.
  HBITMAP cup, cup_mask, panel, sheet, big_glyphs, big_glyph_mask, mat, mat_mask;
  HBITMAP button, button_mask, button_down, button_down_mask;
  HBITMAP small_glyphs, small_glyph_mask;
  // Second set, built at the first paint.
  HBITMAP tray, dice, dice_mask, dice_lit, dice_lit_mask, shake, shake_mask, total_box;
  HPALETTE palette;  // the window's palette: the last one made
};

enum NetRole { NoNetwork, HostRole, ClientRole };

// The network game as this machine takes part in it.
struct NetPlayState {
  NetRole role;
  bool playing;              // the game started and is not over
  bool local[SheetColumns];  // the seats played on this machine
  bool replaying;            // another machine's move is being played here
  bool throw_awaited;        // a client's cup has shaken and waits for the host's throw
  Players saved_players;     // this machine's own players, back after the game
  int32_t saved_player_count;
  HWND dialog;  // the network dialog while it shows
};

struct View {
  WindowState window;
  GameState game;
  // sound_on is the user's sound switch; Sound keeps the number of devices.
  Settings settings;
  Statistics stats;
  AnimationState anim;
  MouseState mouse;
  Pictures pictures;
  int surface;  // the table surface the pictures show, 0..SurfaceCount-1
  Players players;
  ValueTable table;    // the strategy's values, read in place; count 0 without
  ComputerMind mind;   // what the computer player to move decided
  bool computer_step;  // a computer player's step is being taken
  HWND hint;           // the hint's window while it shows
  NetPlayState net;
};
extern View g_view;

// At window creation: everything empty, the game at its defaults.
void ResetView(HWND window);
