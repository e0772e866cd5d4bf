#include "WinPlatform.h"

#include <windows.h>

#include "SetupValues.h"

void DetectPlatform() {
  DWORD version = GetVersion();
  unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  bool highBit = (version & 0x80000000u) != 0;
  RunningSystem.IsNT = !highBit;
  RunningSystem.WinVersion = static_cast<uint16_t>(major << 8 | minor);
  RunningSystem.IsNewShell = major >= 4;
  IsWin32s = highBit && major < 4;
}

bool HasAdminRights() {
  if (!RunningSystem.IsNT) return true;
  SC_HANDLE manager = OpenSCManagerA(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE);
  if (manager == nullptr) return false;
  CloseServiceHandle(manager);
  return true;
}
