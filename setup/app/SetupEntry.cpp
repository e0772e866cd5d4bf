#include <windows.h>

#include "SetupContext.h"
#include "SetupMainForm.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Unattended, the background window takes the choices without a wizard.
  return SetupMain([]() -> TMainForm* {
    if (g_setup.CmdLine.Silent) return new TMainForm;
    return new TSetupMainForm;
  });
}
