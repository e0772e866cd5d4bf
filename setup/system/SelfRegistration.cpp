#include "SelfRegistration.h"

#include <windows.h>

#include "Format.h"
#include "Handles.h"

namespace {

using TServerExport = HRESULT(STDAPICALLTYPE*)();

// The exit code of a call's thread that a crash ended.
constexpr DWORD CrashedCall = 0xDEAD;

std::string Failed(const char* stage, long code) {
  return Format("%s fehlgeschlagen; Code %d", {stage, code});
}

enum TStage { stLoad, stLookUp, stCall, stDone };

// One call of a server export: how far it came and what it returned.
struct TServerCall {
  std::string Path;
  const char* ExportName;
  HMODULE Module = nullptr;
  TStage Stage = stLoad;
  DWORD LoadError = 0;
  HRESULT Result = E_FAIL;
};

DWORD WINAPI RunServerCall(void* parameter) {
  auto& call = *static_cast<TServerCall*>(parameter);
  TComInit com;
  call.Module = LoadLibraryA(call.Path.c_str());
  if (!call.Module) {
    call.LoadError = GetLastError();
  } else {
    call.Stage = stLookUp;
    auto server = reinterpret_cast<TServerExport>(
        reinterpret_cast<void*>(GetProcAddress(call.Module, call.ExportName)));
    if (server) {
      call.Stage = stCall;
      call.Result = server();
      call.Stage = stDone;
    }
  }
  return 0;
}

// For the process-wide exception filter, which takes no user pointer.
DWORD CallThreadId = 0;
LPTOP_LEVEL_EXCEPTION_FILTER OuterFilter = nullptr;

// A crash that the server does not handle itself ends only its thread.
LONG WINAPI EndCrashedCall(EXCEPTION_POINTERS* info) {
  if (GetCurrentThreadId() == CallThreadId) ExitThread(CrashedCall);
  return OuterFilter ? OuterFilter(info) : EXCEPTION_CONTINUE_SEARCH;
}

// A server may send a message to every window (a broadcast, a DDE start) and
// waits for the answer of setup's own: those messages are served meanwhile,
// posted ones wait.
void WaitServingSentMessages(HANDLE thread) {
  MSG message;
  while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE) ==
         WAIT_OBJECT_0 + 1)
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

// Loads the library and calls the export on a thread of its own, so that a
// crash inside is swallowed; frees the library in every case once loaded.
// True when it ran to the end without crashing.
bool CallServer(TServerCall& call) {
  TKernelHandle thread(
      CreateThread(nullptr, 0, RunServerCall, &call, CREATE_SUSPENDED, &CallThreadId));
  if (!thread.Valid()) {
    call.LoadError = GetLastError();
    return false;
  }
  OuterFilter = SetUnhandledExceptionFilter(EndCrashedCall);
  ResumeThread(thread.Get());
  WaitServingSentMessages(thread.Get());
  SetUnhandledExceptionFilter(OuterFilter);
  CallThreadId = 0;
  DWORD exitCode = 0;
  GetExitCodeThread(thread.Get(), &exitCode);
  TModule loaded(call.Module);
  return exitCode != CrashedCall;
}

}  // namespace

std::string TryDllRegisterServer(const std::string& path) {
  TServerCall call{path, "DllRegisterServer"};
  const bool ended = CallServer(call);
  switch (call.Stage) {
    case stLoad: return Failed("LoadLibrary", ended ? long(call.LoadError) : 0);
    case stLookUp: return "DllRegisterServer Export nicht gefunden";
    case stCall: return Failed("DllRegisterServer", 0);
    case stDone: break;
  }
  return FAILED(call.Result) ? Failed("DllRegisterServer", long(call.Result)) : std::string();
}

bool CallDllUnregisterServer(const std::string& path) {
  TServerCall call{path, "DllUnregisterServer"};
  return CallServer(call) && call.Stage == stDone && SUCCEEDED(call.Result);
}
