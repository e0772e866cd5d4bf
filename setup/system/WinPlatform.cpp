/*
 * Reads what the running Windows is from GetVersion, decides administrative rights, and draws a
 * seed for setup's random names.
 */
#include "WinPlatform.h"

#include <windows.h>

#include "Handles.h"

TSystemFacts DetectPlatform() {
  TSystemFacts facts;
  DWORD version = GetVersion();
  unsigned major = LOBYTE(LOWORD(version)), minor = HIBYTE(LOWORD(version));
  // GetVersion sets the high bit outside Windows NT, both on the 95 family and on Win32s.
  bool highBit = (version & 0x80000000u) != 0;
  facts.Version.IsNT = !highBit;
  // Major in the high byte, minor in the low: version 4.10 gives 0x040A.
  facts.Version.WinVersion = static_cast<uint16_t>(major << 8 | minor);
  facts.Version.IsNewShell = major >= 4;
  facts.IsWin32s = highBit && major < 4;
  return facts;
}

bool HasAdminRights(const TSystemVersion& system) {
  // Outside NT there are no rights to check, so every user counts as an administrator.
  if (!system.IsNT) return true;
  TServiceHandle manager(
      OpenSCManagerA(nullptr, nullptr, GENERIC_READ | GENERIC_WRITE | GENERIC_EXECUTE));
  return manager.Valid();
}

uint32_t RandomSeed() {
  LARGE_INTEGER counter = {};
  QueryPerformanceCounter(&counter);
  uint32_t seed = GetTickCount() ^ uint32_t(counter.QuadPart) ^ uint32_t(counter.QuadPart >> 32) ^
                  GetCurrentProcessId() * 2654435761u;
  // RtlGenRandom, exported by name only since Windows XP.
  using TGenRandom = BOOLEAN(WINAPI*)(PVOID, ULONG);
  HMODULE advapi = GetModuleHandleA("advapi32.dll");
  auto random = reinterpret_cast<TGenRandom>(
      reinterpret_cast<void*>(advapi ? GetProcAddress(advapi, "SystemFunction036") : nullptr));
  uint32_t drawn = 0;
  // When the random call is missing or fails, the seed rests on the clocks and the process id
  // alone.
  if (random && random(&drawn, sizeof drawn)) seed ^= drawn;
  return seed;
}
