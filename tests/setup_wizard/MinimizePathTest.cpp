// Path shortening over a width function: every character 1 pixel wide.
#include <gtest/gtest.h>

#include <string>

#include "MinimizePath.h"

namespace {
int Chars(const std::string& s) { return int(s.size()); }
std::string Minimize(const std::string& path, int width) { return MinimizePathWith(path, width, Chars); }
}  // namespace

TEST(MinimizePath, DrivePathStepByStep) {
  const std::string path = "C:\\Programme\\Beispiel\\Daten\\datei.txt";
  const char* steps[] = {"C:\\Programme\\Beispiel\\Daten\\datei.txt", "C:\\...\\Beispiel\\Daten\\datei.txt",
                         "C:\\...\\Daten\\datei.txt", "C:\\...\\datei.txt", "...\\datei.txt",
                         "datei.txt"};
  for (const char* step : steps) EXPECT_EQ(Minimize(path, Chars(step)), step);
  // Each width between two steps gives the shorter one.
  EXPECT_EQ(Minimize(path, Chars(steps[1]) - 1), steps[2]);
  // Narrower than the name: the name whole.
  EXPECT_EQ(Minimize(path, 3), "datei.txt");
  EXPECT_EQ(Minimize(path, -5), "datei.txt");
}

TEST(MinimizePath, NetworkPathKeepsItsLeadingBackslash) {
  const std::string path = "\\\\server\\share\\dir\\file";
  EXPECT_EQ(Minimize(path, Chars(path)), path);
  // The first shortened form, \...\server\share\dir\file, is longer than the
  // path itself, so it is never the answer.
  const char* steps[] = {"\\...\\share\\dir\\file", "\\...\\dir\\file", "...\\file", "file"};
  for (const char* step : steps) EXPECT_EQ(Minimize(path, Chars(step)), step);
  EXPECT_EQ(Minimize(path, Chars(path) - 1), steps[0]);
}

TEST(MinimizePath, PathsThatCannotOrNeedNotShrink) {
  EXPECT_EQ(Minimize("datei.txt", 1), "datei.txt");
  EXPECT_EQ(Minimize("C:datei.txt", 5), "datei.txt");
  EXPECT_EQ(Minimize("C:\\datei.txt", 10), "datei.txt");
  EXPECT_EQ(Minimize("C:\\a\\b.txt", 100), "C:\\a\\b.txt");
  EXPECT_EQ(Minimize("", 0), "");
  EXPECT_EQ(Minimize("\\\\\\\\x", 1), "x");
  EXPECT_EQ(Minimize("..\\.\\x", 1), "x");
}

TEST(DropFirstDirectory, Steps) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"\\", ""},
      {"\\a\\b\\", "\\...\\b\\"},
      {"\\...\\b\\", "\\...\\"},
      {"\\...\\", "\\"},
      {"a\\b\\", "...\\b\\"},
      {"...\\", ""},
      {"a", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    std::string s = c.in;
    DropFirstDirectory(s);
    EXPECT_EQ(s, c.out) << c.in;
  }
}
