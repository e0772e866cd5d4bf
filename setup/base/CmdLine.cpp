#include "CmdLine.h"

namespace {

bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= ' '; }

// Where the parameters begin: after the program's name (a space inside double
// quotes does not end it) and the spaces that follow.
size_t TailStart(const std::string& line) {
  size_t i = 0;
  bool quoted = false;
  for (; i < line.size() && (quoted || line[i] != ' '); ++i)
    if (line[i] == '"') quoted = !quoted;
  while (i < line.size() && line[i] == ' ') ++i;
  return i;
}

// Reads the parameter at pos and moves pos past it; empty at the end.
std::string NextParam(const std::string& line, size_t& pos) {
  for (;;) {
    while (pos < line.size() && IsSeparator(line[pos])) ++pos;
    if (line.compare(pos, 2, "\"\"") != 0) break;
    pos += 2;
  }
  std::string param;
  while (pos < line.size() && !IsSeparator(line[pos]) && param.size() < MaxParamLength) {
    if (line[pos] != '"') {
      param += line[pos++];
      continue;
    }
    ++pos;
    while (pos < line.size() && line[pos] != '"' && param.size() < MaxParamLength)
      param += line[pos++];
    if (pos < line.size() && line[pos] == '"') ++pos;
  }
  return param;
}

}  // namespace

size_t CountParamsOf(const std::string& commandLine) {
  size_t pos = TailStart(commandLine), count = 0;
  while (!NextParam(commandLine, pos).empty()) ++count;
  return count;
}

std::string GetParamOf(const std::string& commandLine, size_t n) {
  size_t pos = TailStart(commandLine);
  std::string param;
  for (size_t i = 0; i < n; ++i) {
    param = NextParam(commandLine, pos);
    if (param.empty()) break;
  }
  return param;
}
