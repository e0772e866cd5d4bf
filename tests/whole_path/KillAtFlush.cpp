#include "KillAtFlush.h"

#include <map>

namespace {

const BYTE Int3 = 0xCC;

// The breakpoint lies at FlushFileBuffers of the system library, which both
// processes map at the same address.
void* FlushAddress() {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "FlushFileBuffers"));
}

bool WriteByte(HANDLE process, void* at, BYTE value) {
  SIZE_T done = 0;
  return WriteProcessMemory(process, at, &value, 1, &done) && FlushInstructionCache(process, at, 1);
}

// Steps the thread back onto the breakpoint's instruction, to run it once
// for real with the trap flag set.
void StepBackAndTrap(HANDLE thread) {
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL;
  GetThreadContext(thread, &context);
#ifdef _WIN64
  --context.Rip;
#else
  --context.Eip;
#endif
  context.EFlags |= 0x100;
  SetThreadContext(thread, &context);
}

class TDebugRun {
 public:
  TDebugRun(int k, TKillResult& result) : FK(k), FResult(result) {}
  // Serves one debug event; false once the process has gone.
  bool Serve(const DEBUG_EVENT& e);
  HANDLE Process = nullptr;

 private:
  DWORD OnException(const DEBUG_EVENT& e);

  int FK;
  TKillResult& FResult;
  std::map<DWORD, HANDLE> FThreads;
  void* FAt = FlushAddress();
  BYTE FOriginal = 0;
  bool FArmed = false, FSeenLoaderBreak = false;
};

bool TDebugRun::Serve(const DEBUG_EVENT& e) {
  DWORD status = DBG_CONTINUE;
  switch (e.dwDebugEventCode) {
    case CREATE_PROCESS_DEBUG_EVENT:
      if (e.u.CreateProcessInfo.hFile) CloseHandle(e.u.CreateProcessInfo.hFile);
      FThreads[e.dwThreadId] = e.u.CreateProcessInfo.hThread;
      break;
    case CREATE_THREAD_DEBUG_EVENT: FThreads[e.dwThreadId] = e.u.CreateThread.hThread; break;
    case EXIT_THREAD_DEBUG_EVENT: FThreads.erase(e.dwThreadId); break;
    case LOAD_DLL_DEBUG_EVENT:
      if (e.u.LoadDll.hFile) CloseHandle(e.u.LoadDll.hFile);
      break;
    case EXCEPTION_DEBUG_EVENT: status = OnException(e); break;
    case EXIT_PROCESS_DEBUG_EVENT:
      FResult.ExitCode = e.u.ExitProcess.dwExitCode;
      ContinueDebugEvent(e.dwProcessId, e.dwThreadId, DBG_CONTINUE);
      return false;
  }
  ContinueDebugEvent(e.dwProcessId, e.dwThreadId, status);
  return true;
}

DWORD TDebugRun::OnException(const DEBUG_EVENT& e) {
  const EXCEPTION_RECORD& r = e.u.Exception.ExceptionRecord;
  HANDLE thread = FThreads[e.dwThreadId];
  if (r.ExceptionCode == EXCEPTION_BREAKPOINT && r.ExceptionAddress == FAt && FArmed) {
    if (++FResult.Flushes == FK) {
      FResult.Killed = true;
      TerminateProcess(Process, 1);
      return DBG_CONTINUE;
    }
    WriteByte(Process, FAt, FOriginal);
    StepBackAndTrap(thread);
    return DBG_CONTINUE;
  }
  if (r.ExceptionCode == EXCEPTION_BREAKPOINT && !FSeenLoaderBreak) {
    // The loader's own stop: the libraries are in place, the program has
    // not begun.
    FSeenLoaderBreak = true;
    SIZE_T done = 0;
    FArmed = ReadProcessMemory(Process, FAt, &FOriginal, 1, &done) && WriteByte(Process, FAt, Int3);
    return DBG_CONTINUE;
  }
  if (r.ExceptionCode == EXCEPTION_SINGLE_STEP) {
    WriteByte(Process, FAt, Int3);
    return DBG_CONTINUE;
  }
  return DBG_EXCEPTION_NOT_HANDLED;
}

}  // namespace

bool RunKilledAtFlush(const std::string& commandLine, const std::string& dir, int k, DWORD timeoutMs,
                      TKillResult& result) {
  result = TKillResult();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &startup, &info))
    return false;
  TDebugRun run(k, result);
  run.Process = info.hProcess;
  const DWORD start = GetTickCount();
  bool ended = false;
  for (DEBUG_EVENT e; !ended;) {
    if (!WaitForDebugEvent(&e, 1000)) {
      if (GetTickCount() - start > timeoutMs) TerminateProcess(info.hProcess, 1);
      continue;
    }
    ended = !run.Serve(e);
  }
  const bool inTime = GetTickCount() - start <= timeoutMs;
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return inTime;
}
