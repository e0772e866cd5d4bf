/*
 * Checks the string-only path helpers: adding and dropping a trailing backslash, dropping it
 * except at a root, wrapping a spaced path in quotes, and taking the directory or drive part. The
 * first two tests are tables with one row per input.
 */
#include <gtest/gtest.h>

#include "PathUtil.h"

TEST(PathUtil, Slashes) {
  struct Case {
    const char* In;
    const char* Append;
    const char* Drop;
    const char* DropUnlessRoot;
  } cases[] = {
      {"", "", "", ""},
      {"\\", "\\", "", "\\"},
      {"C:\\", "C:\\", "C:", "C:\\"},
      {"C:", "C:\\", "C:", "C:"},
      {"C:\\Temp\\", "C:\\Temp\\", "C:\\Temp", "C:\\Temp"},
      {"C:\\Temp", "C:\\Temp\\", "C:\\Temp", "C:\\Temp"},
      {"C:\\Temp\\\\", "C:\\Temp\\\\", "C:\\Temp\\", "C:\\Temp\\"},
      {"\\\\srv\\share\\", "\\\\srv\\share\\", "\\\\srv\\share", "\\\\srv\\share"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.In);
    EXPECT_EQ(AppendSlash(c.In), c.Append);
    EXPECT_EQ(DropSlash(c.In), c.Drop);
    EXPECT_EQ(DropSlashUnlessRoot(c.In), c.DropUnlessRoot);
  }
}

TEST(PathUtil, QuoteIfSpaced) {
  struct Case {
    const char* In;
    const char* Out;
  } cases[] = {
      {" C:\\Program Files\\x.exe ", "\"C:\\Program Files\\x.exe\""},
      {"\"C:\\Program Files\\x.exe\"", "\"C:\\Program Files\\x.exe\""},
      {"\t\"C:\\Program Files\\x.exe\"\r\n", "\"C:\\Program Files\\x.exe\""},
      {"C:\\Windows\\x.exe", "C:\\Windows\\x.exe"},
      {"  C:\\x.exe  ", "C:\\x.exe"},
      {"\"C:\\a b\\x.exe\" /s", "\"\"C:\\a b\\x.exe\" /s\""},
      {"\xe4 b", "\"\xe4 b\""},
      {"", ""},
      {"   ", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuoteIfSpaced(c.In), c.Out) << c.In;
}

TEST(PathUtil, DirectoryAndDrivePart) {
  // DirectoryPart keeps the closing backslash or drive colon; DrivePart returns "C:" or
  // "\\server\share", and nothing for a server without a share.
  EXPECT_EQ(DirectoryPart("C:\\Setup\\SETUP.0"), "C:\\Setup\\");
  EXPECT_EQ(DirectoryPart("A:SETUP.0"), "A:");
  EXPECT_EQ(DirectoryPart("SETUP.0"), "");
  EXPECT_EQ(DrivePart("C:\\Windows"), "C:");
  EXPECT_EQ(DrivePart("\\\\server\\share\\windows"), "\\\\server\\share");
  EXPECT_EQ(DrivePart("\\\\server\\share"), "\\\\server\\share");
  EXPECT_EQ(DrivePart("\\\\server"), "");
  EXPECT_EQ(DrivePart("\\Windows"), "");
  EXPECT_EQ(DrivePart(""), "");
}
