#include <windows.h>

#include "UninstallRun.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return UninstallMain(); }
