/*
 * Decides whether elevation applies, and runs a program through ShellExecuteEx with the runas
 * verb. It waits for the program and reports its exit code, a declined prompt or a failure.
 */
#include "Elevation.h"

#include <windows.h>
#include <shellapi.h>

#include "Handles.h"

namespace {

const uint16_t FirstVersionWithElevation = 0x0600;

using TShellExecuteEx = BOOL(WINAPI*)(SHELLEXECUTEINFOA*);

// Taken by name: the oldest systems' shell lacks it, and they never elevate.
TShellExecuteEx ShellExecuteExFunction() {
  return reinterpret_cast<TShellExecuteEx>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("shell32.dll"), "ShellExecuteExA")));
}

}  // namespace

bool CanElevate(const TSystemVersion& system) {
  return system.IsNT && system.WinVersion >= FirstVersionWithElevation;
}

TElevatedEnd RunElevated(const std::string& program, const std::string& parameters,
                         unsigned long& exitCode) {
  const TShellExecuteEx execute = ShellExecuteExFunction();
  if (!execute) return eeFailed;
  SHELLEXECUTEINFOA info = {};
  info.cbSize = sizeof info;
  // NOCLOSEPROCESS returns the process handle needed for the wait; FLAG_NO_UI keeps the shell from
  // showing its own error boxes.
  info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = "runas";
  info.lpFile = program.c_str();
  info.lpParameters = parameters.c_str();
  info.nShow = SW_SHOWNORMAL;
  if (!execute(&info) || !info.hProcess)
    return GetLastError() == ERROR_CANCELLED ? eeDeclined : eeFailed;
  TKernelHandle process(info.hProcess);
  WaitForSingleObject(process.Get(), INFINITE);
  DWORD code = 0;
  if (!GetExitCodeProcess(process.Get(), &code)) return eeFailed;
  exitCode = code;
  return eeEnded;
}
