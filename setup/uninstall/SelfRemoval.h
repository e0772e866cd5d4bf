#pragma once
// The platform side of an uninstaller that removes its own file: a running
// program cannot delete itself, so a copy in the temporary folder does it.
#include <string>

#include "Handles.h"

std::string OwnProgramPath();
// The whole file; raises EInOutError with the system's text.
std::string ReadWholeFile(const std::string& path);
// Copies program into a new folder of the temporary folder with a name no
// one can guess, made by this call, and starts the copy there with the given
// parameters and the write end of a pipe whose read end result receives;
// raises EInOutError when any of it fails.
void StartTemporaryCopy(const std::string& program, const std::string& parameters,
                        TKernelHandle& result);
// The exit code the copy sent; -1 when it ended without one.
int ReceiveResult(const TKernelHandle& result);
// The copy's side: sends code through the pipe named on its command line
// (nothing without one).
void SendResult(const std::string& handle, int code);
// Waits, at most a while, until the process of that id has ended.
void WaitForProcessEnd(unsigned long processId);
unsigned long OwnProcessId();
// Deletes a file and reports whether it is gone.
bool DeleteFileIfPresent(const std::string& path);
bool RemoveEmptyDirectory(const std::string& path);
// Schedules the deletion of the file, or of the empty folder, at the next
// restart.
void DeleteAtRestart(const std::string& path);
