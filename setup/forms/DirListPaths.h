// The path logic of the drive list and the directory list: which items a
// directory shows, their indents and paths, and how names are cased.
#pragma once
#include <string>
#include <vector>

// What an item of the directory list stands for; the number is its image.
enum TDirItemKind { dkSubdirectory = 0, dkAncestor = 1, dkCurrent = 2 };

struct TDirItem {
  std::string Text;
  TDirItemKind Kind;
  bool operator==(const TDirItem& o) const { return Text == o.Text && Kind == o.Kind; }
};

// dir, a backslash and name; no backslash added after an empty dir or one
// ending in a backslash.
std::string JoinPath(const std::string& dir, const std::string& name);
// Backslashes of the path with one appended, minus 3 for a network path:
// C:\ gives 1, C:\WINDOWS\SYSTEM 3, \\server\share\dir 2.
int DirectoryDepth(const std::string& path);
// The chain from the root down to dir: the root and the ancestors, then dir.
std::vector<TDirItem> PathItems(const std::string& dir);
// Pixels from the left edge to an item's image.
int ItemIndent(const std::string& dir, int index, TDirItemKind kind);
// The full path that item index of dir's list stands for.
std::string ItemPath(const std::string& dir, int index, const TDirItem& item);
// The text shown for a name on a volume with these flags.
std::string DisplayName(const std::string& text, bool preserveCase, bool caseSensitive);
// A drive list item: "c: label"; the label cased like the letter.
std::string DriveItemText(char letter, const std::string& name);
std::string CasedLike(char letter, const std::string& text);

// Case mapping of code page 1252.
char UpperChar(char c);
char LowerChar(char c);
std::string UpperCase(std::string s);
std::string LowerCase(std::string s);
bool SameTextIgnoringCase(const std::string& a, const std::string& b);
