/*
 * Entry point: reads the port switch from the command line and runs the game with those options.
 */
#include <windows.h>

#include "CommandLine.h"
#include "Window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int show) {
  GameOptions options;
  ReadPortSwitch(command_line, options.port);
  return RunGame(instance, options, show);
}
