// Kills a program at an exact point of its run, from outside: this process
// debugs it, stops it at its k-th call of a function of the system (by
// default FlushFileBuffers) and ends it with TerminateProcess there, as a
// power cut or the task manager would; or makes that call fail, as a full
// disk would. setup flushes once for each journal
// entry, just after writing it, so the k-th flush is the moment the k-th
// entry is on disk and its change has not begun. Other points (the moment a
// folder has been made, or a file is deleted) are the calls of another
// function with a path argument of a given ending, on entry or once returned.
#pragma once
#include <windows.h>

#include <string>

struct TKillPoint {
  const char* Function = "FlushFileBuffers";  // of kernel32
  std::string PathEnd;  // only calls whose first argument, a path, ends so; empty: every call
  bool HandleArgument = false;  // the first argument is a file handle, and PathEnd its path's end
  int K = 1;
  bool AfterReturn = false;
  // Instead of being killed there, the program sees the call fail: it
  // returns FALSE at once (on entry) and the program goes on.
  bool Fail = false;
  int Arguments = 1;  // of the function made to fail, which takes them off the stack on 32 bits
};

struct TKillResult {
  bool Killed = false;  // stopped at the point; else it ended by itself
  bool Failed = false;  // the call at the point was made to fail
  DWORD ExitCode = 0;   // when it ended by itself
  int Calls = 0;        // calls seen
};

// Runs commandLine in dir; false when it did not start or did not end within
// timeoutMs.
bool RunKilledAt(const std::string& commandLine, const std::string& dir, const TKillPoint& at,
                 DWORD timeoutMs, TKillResult& result);
bool RunKilledAtFlush(const std::string& commandLine, const std::string& dir, int k, DWORD timeoutMs,
                      TKillResult& result);
