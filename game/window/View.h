// The game view's state in two parts by lifetime. The program's part lives as
// long as the window: the window itself, its pictures and palette, sound,
// settings, statistics, the strategy's table and the options it was started
// with. The play's part is one game: the game and its players, the mouse, the
// cup animation, the computer's decision, the hint and the network game.
// Each is reset in one place, below.
#pragma once

#include <windows.h>

#include "BoxQueue.h"
#include "ComputerTurn.h"
#include "CupPhases.h"
#include "GameState.h"
#include "HintText.h"
#include "NetHosting.h"
#include "NetJoining.h"
#include "NetMessage.h"
#include "Players.h"
#include "Settings.h"
#include "Sound.h"
#include "Statistics.h"
#include "ValueTable.h"

// What a test build's record is told: every message this machine sends to
// all others, and the sheet at the end of a network game.
struct NetRecorder {
  void (*sent)(const NetMessage& m);
  void (*sheet)(const GameState& gs);
};

// How the program was started. The shipped program takes the port from its
// command line and keeps the rest as it is; a test build or a test that
// opens the window itself shortens the tempo and the time a player may be
// idle, and records the network game.
struct GameOptions {
  uint16_t port = NetGamePort;
  UINT computer_ms = 500;  // a computer player's step
  UINT animation_ms = 55;  // a tick of the cup
  UINT idle_ms = TurnIdleMs;  // a player over the network on turn may be idle
  NetRecorder recorder = {};
};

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

struct Pictures {
  // First set, built at window creation.
  HBITMAP cup, cup_mask, panel, sheet, big_glyphs, big_glyph_mask, mat, mat_mask;
  HBITMAP button, button_mask, button_down, button_down_mask;
  HBITMAP small_glyphs, small_glyph_mask;
  // Second set, built at the first paint.
  HBITMAP tray, dice, dice_mask, dice_lit, dice_lit_mask, shake, shake_mask, total_box;
  HPALETTE palette;  // the window's palette: the last one made
};

struct ProgramState {
  WindowState window;
  Pictures pictures;
  int surface;  // the table surface the pictures show, 0..SurfaceCount-1
  SoundState sound;
  // sound_on is the user's sound switch; the sound keeps the number of devices.
  Settings settings;
  Statistics stats;
  ValueTable table;  // the strategy's values, read in place; count 0 without
  GameOptions options;
  bool network_started;  // Winsock and the network tick run
};
extern ProgramState g_program;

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

struct HintState {
  HWND window;           // while it shows
  HintMoment shown_for;  // it goes when the game leaves this moment
  TurnPlan plan;         // worked out for it; too large for the stack
};

enum NetRole { NoNetwork, HostRole, ClientRole };
struct NetSide;

// The network game as this machine takes part in it.
struct NetPlayState {
  NetRole role;
  const NetSide* side;       // what the role does; null without a network game
  Hosting hosting;           // the host's connections
  Joining joining;           // a client's connection
  bool playing;              // the game started and is not over
  bool local[SheetColumns];  // the seats played on this machine
  bool throw_awaited;        // a client's cup has shaken and waits for the host's throw
  PlayerKind local_kind;     // who plays this machine's seat
  NetReason end_reason;      // why a joined game ended; NoReason: none
  int games_started;         // counts the network games: a box names its own
  BoxQueue boxes;            // notices and questions for the window's own loop
  // This machine's own players and name, back after the game.
  Players saved_players;
  int32_t saved_player_count;
  char saved_name[NameMax + 1];
  HWND dialog;  // the network dialog while it shows
};

struct PlayState {
  GameState game;
  Players players;
  MouseState mouse;
  AnimationState anim;
  ComputerMind mind;   // what the computer player to move decided
  bool computer_step;  // a computer player's step is being taken
  HintState hint;
  NetPlayState net;
};
extern PlayState g_play;

// At window creation: everything empty, the options as started.
void ResetProgram(HWND window, const GameOptions& options);
// At window creation: the game at its defaults, no network game.
void ResetPlay();
