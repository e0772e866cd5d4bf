/*
 * Starts setup by handing SetupMain a factory for its main form.
 */
#include <windows.h>

#include "SetupMainForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return SetupMain([] { return new TSetupMainForm; });
}
