/*
 * Holds both global states; each reset value-initializes everything before filling in its
 * defaults.
 */
#include "View.h"

ProgramState g_program;
PlayState g_play;

void ResetProgram(HWND window, const GameOptions& options) {
  g_program = ProgramState{};
  g_program.window.window = window;
  g_program.options = options;
}

void ResetPlay() {
  g_play = PlayState{};
  InitGameState(g_play.game);
  DefaultPlayers(g_play.players);
}
