/*
 * Builds the text of a WININIT.INI with one rename line added. AddRenameLine walks the text line
 * by line with NextLine, copies lines up to the end of the "[rename]" section, inserts the new
 * line there, then copies the rest. Line endings are rewritten to CR LF throughout.
 */
#include "WinInitRename.h"

#include <cctype>
#include <cstddef>

namespace {

const char RenameSection[] = "[rename]";
const char LineEnd[] = "\r\n";

// Every character up to and including space counts as blank, including tabs and control
// characters.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

bool IsSectionHeader(const std::string& line) {
  size_t first = 0;
  while (first < line.size() && IsBlankOrControl(line[first])) ++first;
  return first < line.size() && line[first] == '[';
}

bool IsRenameSection(const std::string& line) {
  const std::string name = RenameSection;
  // Only a line of exactly that length matches, so a header with spaces around it or inside it is
  // not the rename section. Each character is lowered and compared against the lowercase name.
  if (line.size() != name.size()) return false;
  for (size_t i = 0; i < name.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(line[i])) != name[i]) return false;
  return true;
}

// The next line of text from pos on, without its CR LF or LF.
std::string NextLine(const std::string& text, size_t& pos) {
  size_t end = text.find('\n', pos);
  if (end == std::string::npos) end = text.size();
  std::string line = text.substr(pos, end - pos);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // pos moves past the LF; on the last line without one it becomes size + 1, which ends the
  // caller's loops.
  pos = end + 1;
  return line;
}

}  // namespace

std::string RenameLine(const std::string& target, const std::string& source) {
  return (target.empty() ? "NUL" : target) + "=" + source;
}

std::string AddRenameLine(const std::string& iniText, const std::string& line) {
  std::string out;
  std::string heldBack;
  bool found = false;
  size_t pos = 0;
  while (pos < iniText.size()) {
    std::string current = NextLine(iniText, pos);
    // The first header after the rename section ends its copy; that header is held so the new line
    // goes before it.
    if (found && IsSectionHeader(current)) {
      heldBack = current;
      break;
    }
    if (IsRenameSection(current)) found = true;
    out += current + LineEnd;
  }
  // Example: "[a]\r\nk=v" has no rename section, so the result is "[a]\r\nk=v\r\n[rename]\r\n"
  // followed by line and CR LF.
  if (!found) out += std::string(RenameSection) + LineEnd;
  out += line + LineEnd;
  // A held header always starts with '[', so it is never empty once a section followed the rename
  // section.
  if (!heldBack.empty()) {
    out += heldBack + LineEnd;
    while (pos < iniText.size()) out += NextLine(iniText, pos) + LineEnd;
  }
  return out;
}
