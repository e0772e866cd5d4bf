#pragma once
// Command-line parsing over a given command line (the program's name first).
// The Windows side reads the process's own line: CountParams/GetParam in WinFiles.h.
#include <string>

// Longest parameter; a longer run of characters goes on as the next parameter.
constexpr size_t MaxParamLength = 4096;

// The parameters after the program's name.
size_t CountParamsOf(const std::string& commandLine);
// Parameter n (n >= 1) after the program's name; empty when there are fewer.
std::string GetParamOf(const std::string& commandLine, size_t n);
