/*
 * Program entry: calls LoadLibrariesOnlyFromSystem first, then returns UninstallMain's exit code.
 */
#include <windows.h>

#include "SystemLibraries.h"
#include "UninstallRun.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LoadLibrariesOnlyFromSystem();
  return UninstallMain();
}
