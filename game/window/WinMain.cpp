#include <windows.h>

#include "Window.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (ActivateRunningInstance()) return 0;
  if (!RegisterMainClass(instance)) return 0;
  HWND window = CreateMainWindow(instance);
  if (!window) return 0;
  ShowWindow(window, show);
  UpdateWindow(window);
  return RunMessageLoop();
}
