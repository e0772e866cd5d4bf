/*
 * String helpers for Windows paths. Each takes a byte string and returns a new one. Only the
 * backslash counts as a separator, and the colon marks the end of a drive name.
 */
#include "PathUtil.h"

namespace {
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string AppendSlash(const std::string& s) {
  if (s.empty() || s.back() == '\\') return s;
  return s + '\\';
}

std::string DropSlash(const std::string& s) {
  if (!s.empty() && s.back() == '\\') return s.substr(0, s.size() - 1);
  return s;
}

std::string DropSlashUnlessRoot(const std::string& s) {
  // Keeps "C:\" but turns "C:\Setup\" into "C:\Setup"; a lone "\" is shorter than two bytes and
  // stays.
  if (s.size() >= 2 && s.back() == '\\' && s[s.size() - 2] != ':') return s.substr(0, s.size() - 1);
  return s;
}

std::string QuoteIfSpaced(const std::string& s) {
  size_t first = 0, last = s.size();
  while (first < last && IsBlankOrControl(s[first])) ++first;
  while (last > first && IsBlankOrControl(s[last - 1])) --last;
  std::string t = s.substr(first, last - first);
  // A text already in quotes is left alone even with spaces; a single '"' does not count as
  // quoted.
  bool quoted = t.size() >= 2 && t.front() == '"' && t.back() == '"';
  if (t.find(' ') != std::string::npos && !quoted) return '"' + t + '"';
  return t;
}

std::string DirectoryPart(const std::string& path) {
  // The colon counts as a cut too, so "C:file" gives "C:"; a path with no separator gives empty.
  size_t cut = path.find_last_of("\\:");
  return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string DrivePart(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
  if (path.compare(0, 2, "\\\\") != 0) return std::string();
  size_t server = path.find('\\', 2);
  // "\\\x" (an empty server name) and "\\server\" with nothing after it have no share, so they
  // give empty.
  if (server == std::string::npos || server == 2 || server + 1 == path.size()) return std::string();
  size_t share = path.find('\\', server + 1);
  // With no further backslash, npos takes the rest: "\\srv\share\dir" gives "\\srv\share", and
  // "\\srv\share" is returned whole.
  return path.substr(0, share);
}
