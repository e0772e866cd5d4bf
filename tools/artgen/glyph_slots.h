// Where each glyph lies in the glyph pictures: rows and slots (source x, width).
#pragma once

namespace glyphs {

struct Slot {
  int x, w;
};

constexpr int kBigW = 369, kBigBand = 58, kBigRow = 18;
constexpr int kSmallW = 250, kSmallH = 39, kSmallRow = 13;
// Rows: capitals (with Ä Ö Ü), small letters (with ß ä ö ü), digits.
constexpr int kBigRowY[3] = {0, 19, 39};
constexpr int kSmallRowY[3] = {0, 13, 26};

constexpr Slot kBigUpper[29] = {{0, 14},   {14, 10},  {25, 13},  {39, 12},  {54, 8},   {63, 9},
                                {72, 15},  {87, 13},  {103, 8},  {113, 8},  {122, 9},  {132, 9},
                                {142, 14}, {157, 12}, {174, 14}, {188, 9},  {198, 14}, {214, 10},
                                {226, 11}, {237, 10}, {249, 11}, {264, 11}, {275, 17}, {292, 11},
                                {304, 9},  {314, 11}, {327, 12}, {341, 13}, {358, 11}};
constexpr Slot kBigLower[30] = {{0, 11},   {14, 12},  {29, 13},  {43, 10},  {57, 11},  {68, 6},
                                {75, 10},  {89, 10},  {103, 4},  {107, 7},  {116, 9},  {128, 5},
                                {136, 15}, {154, 11}, {165, 11}, {176, 12}, {188, 11}, {199, 7},
                                {208, 9},  {217, 7},  {224, 10}, {236, 11}, {247, 14}, {261, 9},
                                {270, 8},  {278, 9},  {289, 11}, {300, 11}, {311, 10}, {323, 8}};
constexpr Slot kBigDigits[10] = {{0, 11},  {12, 4},  {20, 12}, {40, 9},   {52, 10},
                                 {67, 12}, {84, 11}, {102, 8}, {116, 10}, {132, 10}};
// The small letters are the large ones scaled by the ratio of the picture widths.
constexpr double kSmallScale = 0.6775067;
inline Slot SmallLetter(Slot big) {
  return Slot{static_cast<int>(big.x * kSmallScale), static_cast<int>(big.w * kSmallScale)};
}
// Digits of the small set (player names), in the row at y 26, follow the same
// rule: the large digit slots scaled.
inline Slot SmallDigit(int d) { return SmallLetter(kBigDigits[d]); }

// Characters of each row, as Unicode code points.
constexpr char32_t kUpperChars[29] = {U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J',
                                      U'K', U'L', U'M', U'N', U'O', U'P', U'Q', U'R', U'S', U'T',
                                      U'U', U'V', U'W', U'X', U'Y', U'Z', U'Ä', U'Ö', U'Ü'};
constexpr char32_t kLowerChars[30] = {U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j',
                                      U'k', U'l', U'm', U'n', U'o', U'p', U'q', U'r', U's', U't',
                                      U'u', U'v', U'w', U'x', U'y', U'z', U'ß', U'ä', U'ö', U'ü'};

}  // namespace glyphs
