#include "WinPlatform.h"

#include <windows.h>

#include "Handles.h"
#include "SetupContext.h"

void DetectPlatform() {
  DWORD version = GetVersion();
  unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  bool highBit = (version & 0x80000000u) != 0;
  g_setup.System.Version.IsNT = !highBit;
  g_setup.System.Version.WinVersion = static_cast<uint16_t>(major << 8 | minor);
  g_setup.System.Version.IsNewShell = major >= 4;
  g_setup.System.IsWin32s = highBit && major < 4;
}

bool HasAdminRights() {
  if (!g_setup.System.Version.IsNT) return true;
  TServiceHandle manager(
      OpenSCManagerA(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE));
  return manager.Valid();
}
