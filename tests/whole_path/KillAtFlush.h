// Kills a program at an exact point of its run, from outside: this process
// debugs it, stops it at its k-th call of FlushFileBuffers and ends it with
// TerminateProcess there, as a power cut or the task manager would. setup
// flushes once for each journal entry, just after writing it, so the k-th
// call is the moment the k-th entry is on disk and its change has not begun.
#pragma once
#include <windows.h>

#include <string>

struct TKillResult {
  bool Killed = false;  // stopped at the k-th flush; else it ended by itself
  DWORD ExitCode = 0;   // when it ended by itself
  int Flushes = 0;      // calls seen
};

// Runs commandLine in dir; false in Started when it did not start or did not
// end within timeoutMs.
bool RunKilledAtFlush(const std::string& commandLine, const std::string& dir, int k, DWORD timeoutMs,
                      TKillResult& result);
