#include <windows.h>

#include "SetupMainForm.h"
#include "SetupValues.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Unattended, the background window takes the choices without a wizard.
  return SetupMain([]() -> TMainForm* {
    if (CmdLine.Silent) return new TMainForm;
    return new TSetupMainForm;
  });
}
