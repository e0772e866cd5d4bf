#include "WinPlatform.h"

#include <windows.h>

#include "Handles.h"

TSystemFacts DetectPlatform() {
  TSystemFacts facts;
  DWORD version = GetVersion();
  unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  bool highBit = (version & 0x80000000u) != 0;
  facts.Version.IsNT = !highBit;
  facts.Version.WinVersion = static_cast<uint16_t>(major << 8 | minor);
  facts.Version.IsNewShell = major >= 4;
  facts.IsWin32s = highBit && major < 4;
  return facts;
}

bool HasAdminRights(const TSystemVersion& system) {
  if (!system.IsNT) return true;
  TServiceHandle manager(
      OpenSCManagerA(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE));
  return manager.Valid();
}
