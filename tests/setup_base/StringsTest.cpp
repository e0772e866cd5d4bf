// Message formatting and string helpers, platform-free.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Format.h"
#include "SetupErrors.h"
#include "Strings.h"

TEST(Format, FillsTypedArgumentsAndRefusesMismatches) {
  // Arguments carry their types; a type that doesn't fit its specifier, too few arguments or a
  // lone "%" raise EConvertError instead of producing text.
  EXPECT_EQ(Format("Kann Datei nicht ausf\xFChren:\r\n%s\r\n\r\nError #%d: %s", {"C:\\a.exe", 2, "fehlt"}),
            "Kann Datei nicht ausf\xFChren:\r\nC:\\a.exe\r\n\r\nError #2: fehlt");
  EXPECT_EQ(Format("unins%.3d 100%% %u", {7, 4294967295u}), "unins007 100% 4294967295");
  EXPECT_THROW(Format("%d", {"text"}), EConvertError);
  EXPECT_THROW(Format("%s %s", {"eins"}), EConvertError);
  EXPECT_THROW(Format("%", {}), EConvertError);
}

TEST(Format, LargeWidthAndPrecisionAreNotCut) {
  // Width 300 pads "x" to 300 bytes, "-" pads on the right and precision 150 gives 149 zeros and
  // the digit; nothing is cut at any fixed buffer size.
  EXPECT_EQ(Format("%300s|", {"x"}), std::string(299, ' ') + "x|");
  EXPECT_EQ(Format("%-200d|", {-5}), "-5" + std::string(198, ' ') + "|");
  EXPECT_EQ(Format("%.150d", {1}), std::string(149, '0') + "1");
  std::string long_text(5000, 'a');
  EXPECT_EQ(Format("<%s>", {long_text}), "<" + long_text + ">");
}

TEST(Strings, ReplaceAll) {
  EXPECT_EQ(ReplaceAll("a[x]b[x]", "[x]", "1"), "a1b1");
  EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");  // inserted text is not scanned again
  // Matches are found left to right without overlap, so "aaaa" gives two replacements; an empty
  // pattern leaves the text as it is and matching is case-sensitive.
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "b"), "bb");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(ReplaceAll("[Name][name]", "[name]", "Q"), "[Name]Q");
  EXPECT_EQ(ReplaceAll("", "a", "b"), "");
}

TEST(Strings, StrToInt) {
  EXPECT_EQ(StrToInt(" -12"), -12);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  // Leading blanks and a sign are allowed, but a trailing blank, a lone sign or a value outside 32
  // bits is refused.
  for (const char* bad : {"12x", "", "-", "4294967296", "2147483648", "1 "})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;
}

TEST(Strings, StartsWithIgnoringCase) {
  EXPECT_TRUE(StartsWithIgnoringCase("/dir=C:\\", "/DIR="));
  EXPECT_TRUE(StartsWithIgnoringCase("/Group=", "/GROUP="));
  EXPECT_FALSE(StartsWithIgnoringCase("/DI", "/DIR="));
  EXPECT_FALSE(StartsWithIgnoringCase("\xE4", "\xC4"));  // letters a-z only
}
