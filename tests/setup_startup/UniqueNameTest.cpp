/*
 * Checks the temporary-name scheme. A name is "vs-", five base-32 digits and the extension. The
 * search for a free name begins after a given start number and wraps around, a range with no free
 * number raises an error, and the random start stays in range and repeats under the same seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SetupErrors.h"
#include "UniqueName.h"

TEST(UniqueName, NamesAreFiveBase32Digits) {
  // A trailing backslash on the directory is not doubled, as the 32 case shows.
  EXPECT_EQ(TempNameFor("C:\\T", 0, ".tmp"), "C:\\T\\vs-00000.tmp");
  EXPECT_EQ(TempNameFor("C:\\T\\", 32, ".tmp"), "C:\\T\\vs-00010.tmp");
  EXPECT_EQ(TempNameFor("C:\\", TempNameRange - 1, ""), "C:\\vs-VVVVV");
  // 0x123456 = 1193046 = 1·32^4 + 4·32^3 + 13·32^2 + 2·32 + 22, with 13 written as D and 22 as M.
  EXPECT_EQ(TempNameFor("C:\\", 0x123456, ".x"), "C:\\vs-14D2M.x");
}

TEST(UniqueName, TakesTheFirstFreeNumberAfterTheStart) {
  std::set<std::string> taken = {TempNameFor("D:\\", 6, ".tmp"), TempNameFor("D:\\", 7, ".tmp")};
  auto exists = [&](const std::string& name) { return taken.count(name) != 0; };
  // The start number 5 itself is skipped. The search tries 6 and 7, finds both taken, and returns
  // 8.
  EXPECT_EQ(MakeUniqueTempNameWith("D:", ".tmp", 5, exists), "D:\\vs-00008.tmp");
  // From the last number in the range the search wraps around to 0.
  EXPECT_EQ(MakeUniqueTempNameWith("D:", ".tmp", TempNameRange - 1, exists), "D:\\vs-00000.tmp");
}

TEST(UniqueName, FullDirectoryRaises) {
  std::string start = TempNameFor("D:\\", 9, ".tmp");
  size_t asked = 0;
  try {
    MakeUniqueTempNameWith("D:\\", ".tmp", 9, [&](const std::string& name) {
      ++asked;
      return name != start;  // only the start number is free, and it is never tried
    });
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(),
                 "Das Zielverzeichnis enth\xe4lt zu viele Dateieintr\xe4ge, Setup kann keine neuen Dateien mehr erstellen");
  }
  // Every number except the start is checked exactly once before the error.
  EXPECT_EQ(asked, TempNameRange - 1);
}

TEST(UniqueName, RandomStaysInRangeAndFollowsItsSeed) {
  SeedRandom(42);
  uint32_t first[8];
  bool high = false, low = false;
  // The first eight draws are kept to compare against after reseeding.
  for (uint32_t& n : first) {
    n = RandomBelow(TempNameRange);
    ASSERT_LT(n, TempNameRange);
  }
  for (int i = 0; i < 1000; ++i) {
    uint32_t n = RandomBelow(TempNameRange);
    (n < TempNameRange / 2 ? low : high) = true;
  }
  // 1000 draws must land in both halves of the range.
  EXPECT_TRUE(low && high);
  SeedRandom(42);
  for (uint32_t n : first) EXPECT_EQ(RandomBelow(TempNameRange), n);
}
