// The test driver may use what every Wine has: GetFinalPathNameByHandleA.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#include "KillAtFlush.h"

#include <map>

namespace {

const BYTE Int3 = 0xCC;

// The breakpoint lies at the function of the system library, which both
// processes map at the same address.
void* FunctionAddress(const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), name));
}

template <class T>
T ReadValue(HANDLE process, uintptr_t at) {
  T value = 0;
  SIZE_T done = 0;
  ReadProcessMemory(process, reinterpret_cast<void*>(at), &value, sizeof value, &done);
  return value;
}

// The text a pointer of the debugged process points to, up to MAX_PATH bytes.
std::string ReadPath(HANDLE process, uintptr_t at) {
  std::string text;
  for (char c; text.size() < MAX_PATH && (c = ReadValue<char>(process, at + text.size())) != 0;) text += c;
  return text;
}

// The path of a file handle of the debugged process; empty when it has none.
std::string HandlePath(HANDLE process, uintptr_t handle) {
  HANDLE own = nullptr;
  if (!DuplicateHandle(process, reinterpret_cast<HANDLE>(handle), GetCurrentProcess(), &own, 0, FALSE,
                       DUPLICATE_SAME_ACCESS))
    return "";
  char path[2 * MAX_PATH] = "";
  const DWORD length = GetFinalPathNameByHandleA(own, path, sizeof path, 0);
  CloseHandle(own);
  return length > 0 && length < sizeof path ? path : "";
}

bool EndsWithNoCase(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && lstrcmpiA(text.c_str() + text.size() - end.size(), end.c_str()) == 0;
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

// The thread at the entry of a function of one argument (just past the
// breakpoint) leaves it at once with FALSE: back to its caller, the
// argument taken off the stack where the function would take it.
void ReturnFalse(HANDLE process, HANDLE thread, [[maybe_unused]] int arguments) {
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
  GetThreadContext(thread, &context);
#ifdef _WIN64
  context.Rip = ReadValue<DWORD64>(process, context.Rsp);
  context.Rsp += sizeof(DWORD64);
  context.Rax = FALSE;
#else
  context.Eip = ReadValue<DWORD>(process, context.Esp);
  context.Esp += (1 + arguments) * sizeof(DWORD);  // the return address, then the arguments
  context.Eax = FALSE;
#endif
  SetThreadContext(thread, &context);
}

class TDebugRun {
 public:
  TDebugRun(const TKillPoint& at, TKillResult& result) : FPoint(at), FResult(result) {}
  // Serves one debug event; false once the process has gone.
  bool Serve(const DEBUG_EVENT& e);
  HANDLE Process = nullptr;

 private:
  DWORD OnException(const DEBUG_EVENT& e);
  // At the function's entry: whether this call is the one to kill at, and
  // when it is to be killed after returning, the breakpoint set there.
  bool IsKillingCall(HANDLE thread);

  const TKillPoint& FPoint;
  TKillResult& FResult;
  std::map<DWORD, HANDLE> FThreads;
  void* FAt = FunctionAddress(FPoint.Function);
  void* FReturnAt = nullptr;
  BYTE FOriginal = 0;
  bool FArmed = false, FSeenLoaderBreak = false;
};

bool TDebugRun::IsKillingCall(HANDLE thread) {
  CONTEXT context = {};
  context.ContextFlags = CONTEXT_CONTROL | CONTEXT_INTEGER;
  GetThreadContext(thread, &context);
#ifdef _WIN64
  const uintptr_t stack = context.Rsp, firstArgument = context.Rcx;
#else
  const uintptr_t stack = context.Esp, firstArgument = ReadValue<DWORD>(Process, context.Esp + 4);
#endif
  const std::string path =
      FPoint.HandleArgument ? HandlePath(Process, firstArgument) : ReadPath(Process, firstArgument);
  if (!FPoint.PathEnd.empty() && !EndsWithNoCase(path, FPoint.PathEnd)) return false;
  if (++FResult.Calls != FPoint.K) return false;
  if (!FPoint.AfterReturn) return true;
  FReturnAt = reinterpret_cast<void*>(ReadValue<uintptr_t>(Process, stack));
  WriteByte(Process, FReturnAt, Int3);
  return false;
}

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
  const bool returned = r.ExceptionCode == EXCEPTION_BREAKPOINT && FReturnAt && r.ExceptionAddress == FReturnAt;
  if (returned || (r.ExceptionCode == EXCEPTION_BREAKPOINT && r.ExceptionAddress == FAt && FArmed)) {
    if (returned || IsKillingCall(thread)) {
      if (FPoint.Fail) {
        FResult.Failed = true;
        ReturnFalse(Process, thread, FPoint.Arguments);
        return DBG_CONTINUE;
      }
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
  TKillPoint at;
  at.K = k;
  return RunKilledAt(commandLine, dir, at, timeoutMs, result);
}

bool RunKilledAt(const std::string& commandLine, const std::string& dir, const TKillPoint& at, DWORD timeoutMs,
                 TKillResult& result) {
  result = TKillResult();
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info = {};
  std::string line = commandLine;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, DEBUG_ONLY_THIS_PROCESS, nullptr,
                      dir.empty() ? nullptr : dir.c_str(), &startup, &info))
    return false;
  TDebugRun run(at, result);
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
