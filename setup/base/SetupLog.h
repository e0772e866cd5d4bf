// The plain-text log that "/LOG=" asks for: one line for each step, each
// record of the uninstall log, each message and its answer, with the time.
// Every call does nothing while no log is open.
#pragma once
#include <string>

// Creates or truncates the log, or goes on at its end; false when it cannot
// be written.
bool OpenSetupLog(const std::string& path, bool append = false);
// Line breaks inside text become blanks: one entry, one line.
void LogLine(const std::string& text);
void CloseSetupLog();
