/*
 * Turns a directory path into the items of the directory list, and gives each item its indent and
 * the full path it stands for. Upper and lower case follow code page 1252 and do not depend on the
 * system locale. Network paths, which begin with two backslashes, keep their server-and-share root
 * as a single item. DisplayName and CasedLike choose how names and labels are shown.
 */
#include "DirListPaths.h"

#include <algorithm>

#include "PathUtil.h"

namespace {

bool IsNetworkPath(const std::string& path) { return path.compare(0, 2, "\\\\") == 0; }

// The pairs of code page 1252 letters outside a-z whose capitals are not
// 0x20 below them.
const unsigned char OddPairs[][2] = {{0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}};

}  // namespace

char UpperChar(char c) {
  auto u = static_cast<unsigned char>(c);
  // a-z and 0xE0 to 0xFE, except 0xF7, sit exactly 0x20 above their capitals. Every other byte is
  // looked up in OddPairs or comes back unchanged.
  if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return char(u - 0x20);
  for (const auto& p : OddPairs)
    if (u == p[0]) return char(p[1]);
  return c;
}

char LowerChar(char c) {
  auto u = static_cast<unsigned char>(c);
  if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7)) return char(u + 0x20);
  for (const auto& p : OddPairs)
    if (u == p[1]) return char(p[0]);
  return c;
}

std::string UpperCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), UpperChar);
  return s;
}

std::string LowerCase(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), LowerChar);
  return s;
}

bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
  return UpperCase(a) == UpperCase(b);
}

std::string JoinPath(const std::string& dir, const std::string& name) {
  if (dir.empty() || dir.back() == '\\') return dir + name;
  return dir + '\\' + name;
}

int DirectoryDepth(const std::string& path) {
  // Appending the backslash makes a root and a deeper path count the same way: "C:\" stays 1, and
  // "C:\WINDOWS" becomes "C:\WINDOWS\", which is 2.
  std::string p = path.empty() || path.back() != '\\' ? path + '\\' : path;
  int depth = int(std::count(p.begin(), p.end(), '\\'));
  return IsNetworkPath(path) ? depth - 3 : depth;
}

std::vector<TDirItem> PathItems(const std::string& dir) {
  std::vector<TDirItem> items;
  std::string rest = dir;
  bool network = IsNetworkPath(dir);
  if (network) {
    std::string root = DrivePart(dir) + '\\';
    // The network root is an ancestor only when something follows it; on its own it is the current
    // item.
    items.push_back({root, dir.size() > root.size() ? dkAncestor : dkCurrent});
    rest = dir.size() > root.size() ? dir.substr(root.size()) : std::string();
  }
  if (rest.empty()) return items;
  // A rest that ends in a backslash, such as "C:\", is a root and gives a single current item.
  if (rest.back() == '\\') {
    items.push_back({rest, dkCurrent});
    return items;
  }
  size_t start = 0;
  // Example "C:\WINDOWS\SYSTEM": the cut at 2 gives "C:" with its backslash back, the cut at 10
  // gives "WINDOWS", and the tail "SYSTEM" becomes the current item. The backslash is put back
  // only on a local drive's first part.
  for (size_t cut; (cut = rest.find('\\', start)) != std::string::npos; start = cut + 1) {
    std::string part = rest.substr(start, cut - start);
    if (start == 0 && !network) part += '\\';
    items.push_back({part, dkAncestor});
  }
  items.push_back({rest.substr(start), dkCurrent});
  return items;
}

int ItemIndent(const std::string& dir, int index, TDirItemKind kind) {
  // Subdirectories sit one level inside the current directory. Other items are indented by their
  // position. With 4 pixels a level plus 4, a subdirectory of "C:\WINDOWS" is at 2*4+4 = 12 and
  // item 0 is at 4.
  return (kind == dkSubdirectory ? DirectoryDepth(dir) : index) * 4 + 4;
}

std::string ItemPath(const std::string& dir, int index, const TDirItem& item) {
  std::string drive = DrivePart(dir);
  if (index == 0) return drive + '\\';
  if (item.Kind == dkSubdirectory) return JoinPath(dir, item.Text);
  if (item.Kind == dkCurrent) return dir;
  std::string rest = dir.substr(drive.size());
  size_t cut = 0;
  // Each pass finds the next backslash of rest, so cut lands on the backslash after component
  // index. For rest "\WINDOWS\SYSTEM" and index 1, cut goes 0, then 8, and gives "\WINDOWS". If no
  // backslash is left, cut is npos and substr keeps all of rest.
  for (int n = 0; n <= index && cut != std::string::npos; ++n)
    cut = rest.find('\\', n == 0 ? 0 : cut + 1);
  return drive + rest.substr(0, cut);
}

std::string DisplayName(const std::string& text, bool preserveCase, bool caseSensitive) {
  if (text.empty()) return text;
  // On a volume that preserves case, names with any lower case letter, and roots, are shown as
  // stored. All-capital names are lowered unless the volume is case sensitive, so "WINDOWS"
  // becomes "windows" while "Program Files" stays.
  if (preserveCase && (text.back() == '\\' || text != UpperCase(text))) return text;
  return caseSensitive ? text : LowerCase(text);
}

std::string CasedLike(char letter, const std::string& text) {
  return letter >= 'a' && letter <= 'z' ? LowerCase(text) : UpperCase(text);
}

std::string DriveItemText(char letter, const std::string& name) {
  return std::string(1, letter) + ": " + name;
}
