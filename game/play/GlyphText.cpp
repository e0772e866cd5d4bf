/*
 * Maps characters onto slots of the large and small glyph pictures and measures strings with them,
 * so that player names can be cut to fit the name box above a column. The umlauts and sharp s map
 * to the codes right after Z and z, so one index into the upper or lower tables covers them. Small
 * letters come from the large slots by scaling, while small digits have their own art tables.
 */
#include "GlyphText.h"

#include <cstring>

#include "art_layout.h"

namespace {

// Large glyphs: uppercase row (A..Z, Ä, Ö, Ü), lowercase row (a..z, ß, ä, ö, ü)
// and digit row, source x and width of each slot.
constexpr int UpperX[29] = {0,   14,  25,  39,  54,  63,  72,  87,  103, 113,
                            122, 132, 142, 157, 174, 188, 198, 214, 226, 237,
                            249, 264, 275, 292, 304, 314, 327, 341, 358};
constexpr int UpperW[29] = {14, 10, 13, 12, 8,  9,  15, 13, 8,  8, 9,  9,  14, 12, 14,
                            9,  14, 10, 11, 10, 11, 11, 17, 11, 9, 11, 12, 13, 11};
constexpr int LowerX[30] = {0,   14,  29,  43,  57,  68,  75,  89,  103, 107,
                            116, 128, 136, 154, 165, 176, 188, 199, 208, 217,
                            224, 236, 247, 261, 270, 278, 289, 300, 311, 323};
constexpr int LowerW[30] = {11, 12, 13, 10, 11, 6,  10, 10, 4, 7, 9, 5,  15, 11, 11,
                            12, 11, 7,  9,  7,  10, 11, 14, 9, 8, 9, 11, 11, 10, 8};
constexpr int DigitX[10] = {0, 12, 20, 40, 52, 67, 84, 102, 116, 132};
constexpr int DigitW[10] = {11, 4, 12, 9, 10, 12, 11, 8, 10, 10};

// The y of each row in the large picture, and of the two letter rows in the small one.
constexpr int BigUpperY = 0, BigLowerY = 19, BigDigitY = 39;
constexpr int SmallUpperY = 0, SmallLowerY = 13;

constexpr int BigSpaceWidth = 14, BigSpaceAdvance = 8, SmallSpace = 5;

// The small letters are the large ones scaled by the ratio of the picture
// widths (250 / 369), truncated.
int ToSmall(int v) { return static_cast<int>(v * 0.6775067); }

constexpr GlyphSlot Space = {true, 0, 0, 0};

// Slot of an already mapped glyph character in the large picture.
GlyphSlot BigSlot(char g) {
  // The ranges include the mapped umlaut codes: 'A'..']' gives indexes 0..28 of the 29 upper
  // slots, 'a'..'~' gives 0..29 of the 30 lower slots.
  if (g >= 'A' && g <= ']') return {false, UpperX[g - 'A'], BigUpperY, UpperW[g - 'A']};
  if (g >= 'a' && g <= '~') return {false, LowerX[g - 'a'], BigLowerY, LowerW[g - 'a']};
  if (g >= '0' && g <= '9') return {false, DigitX[g - '0'], BigDigitY, DigitW[g - '0']};
  return Space;
}

}  // namespace

char MapGlyphChar(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  // Only ASCII letters and digits pass unchanged; punctuation and any other byte become a space.
  if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')) return c;
  switch (u) {
    case 0xC4: return '[';   // Ä
    case 0xD6: return '\\';  // Ö
    case 0xDC: return ']';   // Ü
    case 0xDF: return '{';   // ß
    case 0xE4: return '|';   // ä
    case 0xF6: return '}';   // ö
    case 0xFC: return '~';   // ü
    default: return ' ';
  }
}

GlyphSlot BigGlyph(char c) { return BigSlot(MapGlyphChar(c)); }

GlyphSlot SmallGlyph(char c) {
  char g = MapGlyphChar(c);
  if (g >= '0' && g <= '9')
    return {false, kArtSmallDigitX[g - '0'], ART_SMALL_DIGIT_Y, kArtSmallDigitW[g - '0']};
  GlyphSlot big = BigSlot(g);
  if (big.space) return Space;
  // The small row follows the big one; for example, a big slot at x 14 with width 10 becomes x 9
  // with width 6, from 9.48 and 6.77 truncated.
  return {false, ToSmall(big.x), big.y == BigUpperY ? SmallUpperY : SmallLowerY,
          ToSmall(big.width)};
}

int BigAdvance(char c) {
  GlyphSlot s = BigGlyph(c);
  // A large glyph is followed by a gap of 2 pixels, a small one by 1.
  return s.space ? BigSpaceAdvance : s.width + 2;
}

int SmallAdvance(char c) {
  GlyphSlot s = SmallGlyph(c);
  return s.space ? SmallSpace : s.width + 1;
}

int BigTextWidth(const char* text) {
  int w = 0;
  // Each space counts BigSpaceWidth here rather than its advance.
  for (; *text; ++text) w += BigGlyph(*text).space ? BigSpaceWidth : BigAdvance(*text);
  return w;
}

int SmallTextWidth(const char* text) {
  int w = 0;
  for (; *text; ++text) w += SmallAdvance(*text);
  return w;
}

void SqueezeName(char* name) {
  char* last_word = std::strrchr(name, ' ');
  // A single word, or a name whose only space is its first character, is left as it is.
  if (!last_word || last_word == name) return;
  size_t head = static_cast<size_t>(last_word - name);
  // Each pass deletes the character just before the last space and keeps at least one character
  // before it; "Computer 1" loses the r of "Computer" first.
  while (head > 1 && SmallTextWidth(name) > NameBoxWidth) {
    std::memmove(name + head - 1, name + head, std::strlen(name + head) + 1);
    --head;
  }
}

void FitNameToBox(char* name) {
  // An empty name ends the loop even if the box were narrower than nothing.
  size_t n = std::strlen(name);
  while (n > 0 && SmallTextWidth(name) > NameBoxWidth) name[--n] = '\0';
}
