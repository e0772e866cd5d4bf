/*
 * Checks glyph text: the widths of big and small text, where each character's slot lies in the
 * glyph sheets, the mapping of characters onto glyphs, and the shortening of names until
 * SmallTextWidth fits NameBoxWidth.
 */
#include <gtest/gtest.h>

#include <string>

#include "GlyphText.h"

namespace {

struct WidthCase {
  const char* text;
  int width;
};

TEST(GlyphText, BigTextWidthCountsSlotPlusTwoAndWideSpaces) {
  // Each big glyph counts its slot width plus 2, so "30" is 9 + 2 + 11 + 2 = 24, and a space
  // counts 14.
  const WidthCase cases[] = {
      {"30", 24},  // 3 (9) and 0 (11)
      {"X", 13},   // a struck row
      {"105", 4 + 2 + 11 + 2 + 12 + 2},
      {"", 0},
      {" ", 14},
      {"W\xDC", 17 + 2 + 11 + 2},  // W and U with umlaut
  };
  for (const WidthCase& c : cases) EXPECT_EQ(BigTextWidth(c.text), c.width) << c.text;
}

TEST(GlyphText, BigSpaceAdvancesLessThanItMeasures) {
  // A space moves the pen by only 8, while a digit moves it by its width plus 2: 9 + 2 = 11 for
  // '3'.
  EXPECT_EQ(BigAdvance(' '), 8);
  EXPECT_EQ(BigAdvance('3'), 11);
}

TEST(GlyphText, SmallTextWidthOfNames) {
  // Small glyphs count their width plus 1, and a small space counts 5.
  const WidthCase cases[] = {
      {"Nelo", 29},  // (8 + 1) + (7 + 1) + (3 + 1) + (7 + 1)
      {"Wunderwerk", 77},
      {"Wunderwer", 70},
      {"Wunderwe", 65},
      {"Daradavuraz", 80},
      {"A B", 10 + 5 + 7},
  };
  for (const WidthCase& c : cases) EXPECT_EQ(SmallTextWidth(c.text), c.width) << c.text;
}

TEST(GlyphText, SmallSlotsAreTheLargeOnesScaled) {
  struct SlotCase {
    char c;
    int x, y, width;
  };
  const SlotCase cases[] = {
      {'A', 0, 0, 9}, {'W', 186, 0, 11}, {'a', 0, 13, 7},
      {'\xDC', 242, 0, 7},   // U with umlaut: 358 x 11 large
      {'\xDF', 195, 13, 7},  // sharp s: 289 x 11 large
  };
  for (const SlotCase& c : cases) {
    GlyphSlot s = SmallGlyph(c.c);
    EXPECT_FALSE(s.space) << c.c;
    EXPECT_EQ(s.x, c.x) << c.c;
    EXPECT_EQ(s.y, c.y) << c.c;
    EXPECT_EQ(s.width, c.width) << c.c;
  }
}

TEST(GlyphText, LargeSlotsByRow) {
  GlyphSlot z = BigGlyph('z'), u = BigGlyph('\xFC'), nine = BigGlyph('9'), ae = BigGlyph('\xC4');
  EXPECT_EQ(z.x, 278);
  EXPECT_EQ(z.y, 19);
  EXPECT_EQ(z.width, 9);
  EXPECT_EQ(u.x, 323);
  EXPECT_EQ(u.width, 8);
  EXPECT_EQ(nine.x, 132);
  EXPECT_EQ(nine.y, 39);
  EXPECT_EQ(nine.width, 10);
  EXPECT_EQ(ae.x, 327);
  EXPECT_EQ(ae.y, 0);
  EXPECT_EQ(ae.width, 12);
}

// Umlauts and sharp s map onto the punctuation slots after the letters. Every other character maps
// to a space and is drawn and measured as one, so "Jo-Jo" measures the same as "Jo Jo".
TEST(GlyphText, MappingKeepsLettersDigitsAndUmlautsOnly) {
  const std::string from = "Az09\xC4\xD6\xDC\xDF\xE4\xF6\xFC";
  const std::string to = "Az09[\\]{|}~";
  for (size_t i = 0; i < from.size(); ++i) EXPECT_EQ(MapGlyphChar(from[i]), to[i]);
  for (char c : std::string("-.\xE9\xC9\xF1 _@\x80"))
    EXPECT_EQ(MapGlyphChar(c), ' ') << int(static_cast<unsigned char>(c));
  EXPECT_TRUE(BigGlyph('-').space);
  EXPECT_TRUE(SmallGlyph('\xE9').space);
  EXPECT_EQ(SmallTextWidth("Jo-Jo"), SmallTextWidth("Jo Jo"));
}

TEST(GlyphText, DigitsInNamesComeFromTheDigitRow) {
  // Digits come from the small sheet's row at y = 26 and add their width plus 1, like letters.
  GlyphSlot two = SmallGlyph('2');
  EXPECT_FALSE(two.space);
  EXPECT_EQ(two.y, 26);
  EXPECT_GT(two.width, 0);
  EXPECT_EQ(SmallTextWidth("Tom2"), SmallTextWidth("Tom") + two.width + 1);
}

TEST(GlyphText, NamesLoseTheirEndUntilTheyFit) {
  struct FitCase {
    const char* name;
    const char* fitted;
  };
  // "Wunderwer" measures 70 and is cut, while "Wunderwe" measures 65 and is kept, so NameBoxWidth
  // is at least 65 and below 70.
  const FitCase cases[] = {
      {"Wunderwerk", "Wunderwe"},
      {"Daradavuraz", "Daradavur"},
      {"Nelo", "Nelo"},
      {"", ""},
      {"WWWWWWWWWWW", "WWWWW"},
  };
  for (const FitCase& c : cases) {
    // Twelve chars hold the longest case, eleven characters, plus the terminator.
    char name[12];
    snprintf(name, sizeof name, "%s", c.name);
    FitNameToBox(name);
    EXPECT_STREQ(name, c.fitted);
    EXPECT_LE(SmallTextWidth(name), NameBoxWidth);
  }
}

// The players file's names keep their last word, so that numbered names stay
// apart ("2" is wider than "1"); a name that fits stays as it is.
TEST(GlyphText, TooWideNamesKeepTheirLastWord) {
  // SqueezeName removes letters before the last word instead of at the end, and it takes one more
  // letter from "Computer 2" than from "Computer 1".
  const char* const cases[][2] = {{"Computer 1", "Compute 1"},
                                  {"Computer 2", "Comput 2"},
                                  {"Spieler 2", "Spieler 2"},
                                  {"A B C", "A B C"}};
  for (const auto& c : cases) {
    char name[12];
    snprintf(name, sizeof name, "%s", c[0]);
    SqueezeName(name);
    EXPECT_STREQ(name, c[1]);
    EXPECT_LE(SmallTextWidth(name), NameBoxWidth) << c[0];
  }
}

}  // namespace
