/*
 * Checks the pure path helpers behind the directory list: splitting a directory into its chain of
 * ancestor and current items, each item's indent and full path, depth counting, joining, and how
 * names and drive items are cased. Each test walks a table of cases, and every failure message
 * names the input that caused it.
 */
#include <gtest/gtest.h>

#include "DirListPaths.h"

namespace {

// One directory, the item chain PathItems must return for it, and the indent any subdirectory item
// gets. That indent is the chain length times 4 plus 4, so a chain of 3 items gives 16.
struct TChainCase {
  const char* dir;
  std::vector<TDirItem> items;
  int subdirIndent;
};

}  // namespace

TEST(DirListPaths, ChainIndentsAndPathsOfEachItem) {
  const TChainCase cases[] = {
      {"C:\\WINDOWS\\SYSTEM",
       {{"C:\\", dkAncestor}, {"WINDOWS", dkAncestor}, {"SYSTEM", dkCurrent}},
       16},
      {"C:\\", {{"C:\\", dkCurrent}}, 8},
      {"\\\\server\\share\\dir", {{"\\\\server\\share\\", dkAncestor}, {"dir", dkCurrent}}, 12},
      {"\\\\server\\share\\", {{"\\\\server\\share\\", dkCurrent}}, 8},
  };
  for (const TChainCase& c : cases) {
    std::vector<TDirItem> items = PathItems(c.dir);
    EXPECT_TRUE(items == c.items) << c.dir;
    for (int i = 0; i < int(items.size()); ++i)
      EXPECT_EQ(ItemIndent(c.dir, i, items[size_t(i)].Kind), i * 4 + 4) << c.dir;
    // Index 5 lies past every chain, yet the subdirectory indent still follows the chain's length
    // and not the index given.
    EXPECT_EQ(ItemIndent(c.dir, 5, dkSubdirectory), c.subdirIndent) << c.dir;
    EXPECT_EQ(ItemPath(c.dir, int(items.size()) - 1, items.back()), c.dir) << c.dir;
  }
  std::string sys = "C:\\WINDOWS\\SYSTEM";
  EXPECT_EQ(ItemPath(sys, 0, {"C:\\", dkAncestor}), "C:\\");
  EXPECT_EQ(ItemPath(sys, 1, {"WINDOWS", dkAncestor}), "C:\\WINDOWS");
  EXPECT_EQ(ItemPath(sys, 3, {"Color", dkSubdirectory}), "C:\\WINDOWS\\SYSTEM\\Color");
  EXPECT_EQ(ItemPath("C:\\", 1, {"Spiele", dkSubdirectory}), "C:\\Spiele");
  std::string net = "\\\\server\\share\\a\\b";
  EXPECT_EQ(ItemPath(net, 0, {"\\\\server\\share\\", dkAncestor}), "\\\\server\\share\\");
  EXPECT_EQ(ItemPath(net, 1, {"a", dkAncestor}), "\\\\server\\share\\a");
}

TEST(DirListPaths, DepthAndJoin) {
  // The root counts as one level and a trailing backslash adds none; a UNC server and share
  // together make a single level.
  EXPECT_EQ(DirectoryDepth("C:\\WINDOWS\\SYSTEM"), 3);
  EXPECT_EQ(DirectoryDepth("C:\\WINDOWS\\SYSTEM\\"), 3);
  EXPECT_EQ(DirectoryDepth("C:\\"), 1);
  EXPECT_EQ(DirectoryDepth("\\\\server\\share\\dir"), 2);
  EXPECT_EQ(JoinPath("C:\\", "x"), "C:\\x");
  EXPECT_EQ(JoinPath("C:\\a", "x"), "C:\\a\\x");
  EXPECT_EQ(JoinPath("", "x"), "x");
}

// Where case is preserved but not significant, an all-uppercase name is lowered and a mixed-case
// one is kept; a non-preserving volume lowers everything, and a case-sensitive one keeps it as it
// is.
TEST(DirListPaths, NamesAreCasedByTheVolume) {
  struct {
    const char* text;
    bool preserve, sensitive;
    const char* shown;
  } cases[] = {
      {"WINDOWS", true, false, "windows"},  {"Programme", true, false, "Programme"},
      {"C:\\", true, false, "C:\\"},        {"WINDOWS", false, true, "WINDOWS"},
      {"Programme", false, false, "programme"}, {"\xC4RGER", true, false, "\xE4rger"},
      {"", true, false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayName(c.text, c.preserve, c.sensitive), c.shown) << c.text;
}

TEST(DirListPaths, DriveTextsFollowTheLetterCase) {
  // CasedLike gives the label the case of the drive letter; an empty label still leaves the blank
  // after the colon.
  EXPECT_EQ(DriveItemText('c', CasedLike('c', "SYSTEM")), "c: system");
  EXPECT_EQ(DriveItemText('C', CasedLike('C', "System")), "C: SYSTEM");
  EXPECT_EQ(DriveItemText('d', CasedLike('d', "\\\\Server\\Share")), "d: \\\\server\\share");
  EXPECT_EQ(DriveItemText('e', ""), "e: ");
  EXPECT_EQ(UpperCase("stra\xDF" "e \xFC\x9A\xFF"), "STRA\xDF" "E \xDC\x8A\x9F");
  EXPECT_EQ(LowerCase("\xD7\xC0Z"), "\xD7\xE0z");
  EXPECT_TRUE(SameTextIgnoringCase("Spiele", "SPIELE"));
}
