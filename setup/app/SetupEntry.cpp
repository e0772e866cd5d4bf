#include <windows.h>

#include "SetupMainForm.h"
#include "SystemLibraries.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  LoadLibrariesOnlyFromSystem();
  // Unattended, the background window takes the choices without a wizard.
  return SetupMain([](TSetupContext& setup) -> TMainForm* {
    if (setup.CmdLine.Silent) return new TMainForm(setup);
    return new TSetupMainForm(setup);
  });
}
