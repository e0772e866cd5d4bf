/*
 * Shortens a path for display by cutting its leading directories one at a time, measuring the
 * whole text after each cut, until it fits the width. The directory part is cut by
 * DropFirstDirectory, and the drive letter is dropped only at the end.
 */
#include "MinimizePath.h"

#include "PathUtil.h"

namespace {
const char kDots[] = "...\\";
const size_t kDotsLength = sizeof kDots - 1;
}  // namespace

void DropFirstDirectory(std::string& s) {
  if (s == "\\") {
    s.clear();
    return;
  }
  bool rooted = !s.empty() && s[0] == '\\';
  if (rooted) s.erase(0, 1);
  // A leading dot means the text already starts with the "...\" marker. The marker is removed
  // whole, so the next cut takes a real directory.
  if (!s.empty() && s[0] == '.') s.erase(0, kDotsLength);
  size_t slash = s.find('\\');
  s = slash == std::string::npos ? std::string() : kDots + s.substr(slash + 1);
  if (rooted) s.insert(0, 1, '\\');
}

std::string MinimizePathWith(const std::string& path, int width, const TextWidthFunc& textWidth) {
  std::string dir = DirectoryPart(path);
  const std::string name = path.substr(dir.size());
  std::string drive;
  if (dir.size() >= 2 && dir[1] == ':') {
    drive = dir.substr(0, 2);
    dir.erase(0, 2);
  }
  std::string result = path;
  while ((!dir.empty() || !drive.empty()) && textWidth(result) > width) {
    // DropFirstDirectory would turn "\...\" into "\" and give "C:\f". This case drops the drive
    // instead, so "C:\...\f" becomes "...\f".
    if (dir == std::string("\\") + kDots) {
      drive.clear();
      dir = kDots;
    } else if (!dir.empty()) {
      DropFirstDirectory(dir);
    } else {
      drive.clear();
    }
    result = drive + dir + name;
  }
  return result;
}
