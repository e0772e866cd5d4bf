// The WININIT.INI rewrite: where the new line goes, and what stays as it is.
#include "WinInitRename.h"

#include <gtest/gtest.h>

namespace {

TEST(WinInitRename, NewLineGoesToTheEndOfTheRenameSection) {
  const std::string line = RenameLine("C:\\WINDOWS\\SYSTEM\\X.DLL", "C:\\WINDOWS\\SYSTEM\\VS-00012.TMP");
  EXPECT_EQ("C:\\WINDOWS\\SYSTEM\\X.DLL=C:\\WINDOWS\\SYSTEM\\VS-00012.TMP", line);
  const struct {
    const char* Name;
    std::string Before, After;
  } cases[] = {
      {"no file", "", "[rename]\r\nL\r\n"},
      {"no rename section", "[boot]\r\na=1\r\n\r\n", "[boot]\r\na=1\r\n\r\n[rename]\r\nL\r\n"},
      {"rename section last, other case, LF lines, no final line end", "; note\n[ReNaMe]\nNUL=C:\\OLD.TMP",
       "; note\r\n[ReNaMe]\r\nNUL=C:\\OLD.TMP\r\nL\r\n"},
      {"rename section followed by another",
       "[rename]\r\nA=B\r\n\r\n  [boot]\r\n[rename]\r\nc=d\r\n",
       "[rename]\r\nA=B\r\n\r\nL\r\n  [boot]\r\n[rename]\r\nc=d\r\n"},
      // Only the line as read names the section; a header with blanks is another section.
      {"indented header is not the rename section", " [rename]\r\nx=y\r\n",
       " [rename]\r\nx=y\r\n[rename]\r\nL\r\n"},
      {"lines that look alike stay untouched", "[renamed]\r\n[rename]=1\r\nrename\r\n",
       "[renamed]\r\n[rename]=1\r\nrename\r\n[rename]\r\nL\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.After, AddRenameLine(c.Before, "L")) << c.Name;
}

TEST(WinInitRename, EmptyTargetDeletesTheSource) {
  EXPECT_EQ("NUL=C:\\TEMP\\VS-00001.TMP", RenameLine("", "C:\\TEMP\\VS-00001.TMP"));
}

}  // namespace
