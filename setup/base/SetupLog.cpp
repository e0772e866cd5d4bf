#include "SetupLog.h"

#include <cstdio>
#include <ctime>

namespace {

// The process's one log, opened at start-up and written to from every layer.
std::FILE* LogFile = nullptr;

std::string OneLine(const std::string& text) {
  std::string line;
  for (char c : text) {
    if (c == '\r') continue;
    line += c == '\n' ? ' ' : c;
  }
  return line;
}

}  // namespace

bool OpenSetupLog(const std::string& path, bool append) {
  CloseSetupLog();
  LogFile = std::fopen(path.c_str(), append ? "ab" : "wb");
  return LogFile != nullptr;
}

void LogLine(const std::string& text) {
  if (!LogFile) return;
  char stamp[16] = "";
  std::time_t now = std::time(nullptr);
  std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
  std::fprintf(LogFile, "%s %s\r\n", stamp, OneLine(text).c_str());
  // Whatever ends the run, the lines so far are on disk.
  std::fflush(LogFile);
}

void CloseSetupLog() {
  if (LogFile) std::fclose(LogFile);
  LogFile = nullptr;
}
