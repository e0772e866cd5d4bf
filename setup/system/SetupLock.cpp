#include "SetupLock.h"

#include <windows.h>

const char* const AnotherSetupRunningText =
    "Ein anderes Setup wird gerade ausgef\xFChrt. Bitte warten Sie, bis es beendet ist, und "
    "starten Sie Setup dann erneut.";

namespace {

// Sessions, and with them the global namespace, came with Windows 2000.
const uint16_t SessionsVersion = 0x500;
const char* const MutexName = "QuaderonSetupRuns";

// Held from LockSetupRuns to UnlockSetupRuns or the end of the process.
HANDLE Held = nullptr;

}  // namespace

bool LockSetupRuns(const TSystemVersion& system) {
  if (Held) return true;
  const std::string name = (system.IsNT && system.WinVersion >= SessionsVersion ? "Global\\" : "") +
                           std::string(MutexName);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  if (!mutex) return false;
  const DWORD waited = WaitForSingleObject(mutex, 0);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return false;
  }
  Held = mutex;
  return true;
}

void UnlockSetupRuns() {
  if (!Held) return;
  ReleaseMutex(Held);
  CloseHandle(Held);
  Held = nullptr;
}
