#pragma once
// The platform side of an uninstaller that removes its own file: a running
// program cannot delete itself, so a copy in the temporary folder does it.
#include <string>

std::string OwnProgramPath();
// The whole file; raises EInOutError with the system's text.
std::string ReadWholeFile(const std::string& path);
// Copies program into the temporary folder and starts the copy with the
// given parameters; raises EInOutError when either fails.
void StartTemporaryCopy(const std::string& program, const std::string& parameters);
// Waits, at most a while, until the process of that id has ended.
void WaitForProcessEnd(unsigned long processId);
unsigned long OwnProcessId();
// Deletes a file and reports whether it is gone.
bool DeleteFileIfPresent(const std::string& path);
bool RemoveEmptyDirectory(const std::string& path);
// Schedules the file's deletion at the next restart.
void DeleteAtRestart(const std::string& path);
