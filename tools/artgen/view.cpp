// artview RESOURCEDIR OUTDIR: composes the generated pictures into screens of
// the game (as the window draws them: masks with AND, pictures with OR) and
// writes them as PPM files, for looking at the art in place.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Layout.h"
#include "glyph_slots.h"

namespace {

// px holds w*h pixels in rows from top to bottom, so a pixel is at index y*w+x.
struct Image {
  int w = 0, h = 0;
  std::vector<uint32_t> px;  // 0xRRGGBB
};

// Reads four bytes at at as a little-endian value, and at+3 must lie inside b. The top byte is
// widened to uint32_t first so that shifting it by 24 stays unsigned.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

// Reads the whole file. Anything shorter than the 54-byte headers gives an empty 0x0 image and a
// message.
Image LoadBmp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Image img;
  if (b.size() < 54) {
    std::fprintf(stderr, "artview: cannot read %s\n", path.c_str());
    return img;
  }
  uint32_t offset = Read32(b, 10);
  img.w = static_cast<int>(Read32(b, 18));
  img.h = static_cast<int>(Read32(b, 22));
  int bits = b[28];
  // The palette starts after the 14-byte file header plus the info header, whose size is stored at
  // offset 14.
  size_t table = 14 + Read32(b, 14);
  // Rows are padded to 4 bytes. For a width of 60, 1 bit per pixel gives (60+31)/32*4 = 8 bytes
  // and 8 bits gives 60 bytes.
  int row = ((img.w * bits + 31) / 32) * 4;
  img.px.resize(img.w * img.h);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // The file stores the bottom row first, so screen row y reads file row h-1-y.
      size_t line = offset + static_cast<size_t>(img.h - 1 - y) * row;
      // An 8-bit value is one byte per pixel. Otherwise it is one bit per pixel with the leftmost
      // pixel in the high bit: x=10 reads byte 1, bit 5.
      int idx = bits == 8 ? b[line + x] : (b[line + x / 8] >> (7 - x % 8)) & 1;
      size_t e = table + 4 * idx;
      // Palette entries are stored blue, green, red, so they are reordered into 0xRRGGBB.
      img.px[y * img.w + x] = b[e + 2] << 16 | b[e + 1] << 8 | b[e];
    }
  return img;
}

struct Screen {
  Image img;
  // The screen is 800x600 and starts white.
  Screen() { img.w = 800, img.h = 600, img.px.assign(800 * 600, 0xFFFFFF); }
  // Pixels that would land off the screen are skipped, but the source rectangle must lie inside
  // src. and_op wins over or_op, and with neither set the pixel is copied.
  void Blit(const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool and_op,
            bool or_op) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int tx = dx + x, ty = dy + y;
        if (tx < 0 || ty < 0 || tx >= 800 || ty >= 600) continue;
        uint32_t s = src.px[(sy + y) * src.w + sx + x];
        uint32_t& d = img.px[ty * 800 + tx];
        d = and_op ? (d & s) : or_op ? (d | s) : s;
      }
  }
  void Copy(const Image& src, int dx, int dy) {
    Blit(src, 0, 0, src.w, src.h, dx, dy, false, false);
  }
  // The mask is ANDed first, so its black pixels clear the screen and white ones keep it. The
  // picture is then ORed in, so it must be black where the mask is white. msy takes the mask from
  // another row, and -1 uses sy.
  void Masked(const Image& pic, const Image& mask, int sx, int sy, int w, int h, int dx, int dy,
              int msy = -1) {
    Blit(mask, sx, msy < 0 ? sy : msy, w, h, dx, dy, true, false);
    Blit(pic, sx, sy, w, h, dx, dy, false, true);
  }
  // If the file cannot be opened, nothing is written. Otherwise it writes a binary PPM header and
  // 3 bytes per pixel.
  void Save(const std::string& path) const {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    std::fprintf(f, "P6\n800 600\n255\n");
    for (uint32_t p : img.px) {
      uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                        static_cast<uint8_t>(p)};
      std::fwrite(rgb, 1, 3, f);
    }
    std::fclose(f);
  }
};

// The _m fields are the masks of the pictures before them, except button_dm, which belongs to
// button_d.
struct Art {
  Image cup, cup_m, panel, sheet, big, big_m, mat, mat_m, button, button_m, button_d, button_dm,
      small, small_m, drag, dice, dice_m, lit, lit_m, shake, shake_m, total;
};

// Row 0 is upper case, 1 lower case and 2 digits. For any other character it returns false and
// leaves s and row unset.
bool BigSlot(char c, glyphs::Slot& s, int& row) {
  if (c >= 'A' && c <= 'Z')
    s = glyphs::kBigUpper[c - 'A'], row = 0;
  else if (c >= 'a' && c <= 'z')
    s = glyphs::kBigLower[c - 'a'], row = 1;
  else if (c >= '0' && c <= '9')
    s = glyphs::kBigDigits[c - '0'], row = 2;
  else
    return false;
  return true;
}

int BigWidth(const std::string& t) {
  int w = 0;
  for (char c : t) {
    glyphs::Slot s;
    int row;
    // Each known glyph advances its width plus 2, and any other character counts 14.
    w += BigSlot(c, s, row) ? s.w + 2 : 14;
  }
  return w;
}

// Every glyph's mask is drawn first and then every picture. colour picks a band of the sheet at
// colour*kBigBand below the row: Cell uses 2 and Sum uses 1.
void BigText(Screen& sc, const Art& a, const std::string& t, int x, int y, int colour) {
  for (int pass = 0; pass < 2; ++pass) {
    int pen = x;
    for (char c : t) {
      glyphs::Slot s;
      int row;
      if (!BigSlot(c, s, row)) {
        pen += 8;
        continue;
      }
      int sy = glyphs::kBigRowY[row];
      if (pass == 0)
        sc.Blit(a.big_m, s.x, sy, s.w, glyphs::kBigRow, pen, y, true, false);
      else
        sc.Blit(a.big, s.x, sy + colour * glyphs::kBigBand, s.w, glyphs::kBigRow, pen, y, false,
                true);
      pen += s.w + 2;
    }
  }
}

void SmallText(Screen& sc, const Art& a, const std::string& t, int cx, int y) {
  auto slot = [](char c, glyphs::Slot& s, int& row) {
    if (c >= 'A' && c <= 'Z')
      s = glyphs::SmallLetter(glyphs::kBigUpper[c - 'A']), row = 0;
    else if (c >= 'a' && c <= 'z')
      s = glyphs::SmallLetter(glyphs::kBigLower[c - 'a']), row = 1;
    else if (c >= '0' && c <= '9')
      s = glyphs::SmallDigit(c - '0'), row = 2;
    else
      return false;
    return true;
  };
  // Measures the text first so that it can start at cx-w/2 and be centred on cx.
  int w = 0;
  for (char c : t) {
    glyphs::Slot s;
    int row;
    w += slot(c, s, row) ? s.w + 1 : 5;
  }
  // All masks go down before any picture, so the extra column of a 'g', drawn one wider than it
  // advances, is not cleared by the next glyph's mask.
  for (int pass = 0; pass < 2; ++pass) {
    int pen = cx - w / 2;
    for (char c : t) {
      glyphs::Slot s;
      int row;
      if (!slot(c, s, row)) {
        pen += 5;
        continue;
      }
      int bw = s.w + (c == 'g' ? 1 : 0);
      sc.Blit(pass ? a.small : a.small_m, s.x, glyphs::kSmallRowY[row], bw, glyphs::kSmallRow, pen,
              y, pass == 0, pass == 1);
      pen += s.w + 1;
    }
  }
}

void Cell(Screen& sc, const Art& a, int col, int row, const std::string& t) {
  int y = CellTop(row);
  BigText(sc, a, t, ColumnCentreX(col) - BigWidth(t) / 2, y, 2);
}

void Sum(Screen& sc, const Art& a, int col, int y, const std::string& t) {
  BigText(sc, a, t, ColumnCentreX(col) - BigWidth(t) / 2, y, 1);
}

// Faces 1 to 6 sit side by side, each 60 wide and 70 tall: face 3 starts at x 120.
void Die(Screen& sc, const Art& a, int face, int x, int y, bool lit) {
  sc.Masked(lit ? a.lit : a.dice, lit ? a.lit_m : a.dice_m, (face - 1) * 60, 0, 60, 70, x, y);
}

void Base(Screen& sc, const Art& a) {
  sc.Copy(a.panel, PanelX, 0);
  // The sheet is drawn after the panel, so it covers any overlap.
  sc.Copy(a.sheet, 0, 0);
  sc.Masked(a.mat, a.mat_m, 0, 0, 240, 210, MatPos.x, MatPos.y);
}

void Sheet(Screen& sc, const Art& a) {
  // Fixed sample values for rows 1 to 13 of column 0, a few cells of column 1, and the sums of
  // both columns.
  const char* upper[6] = {"3", "8", "X", "16", "20", "24"};
  for (int r = 1; r <= 6; ++r) Cell(sc, a, 0, r, upper[r - 1]);
  const char* lower[7] = {"27", "0", "25", "30", "40", "50", "23"};
  for (int r = 7; r <= 13; ++r) Cell(sc, a, 0, r, lower[r - 7]);
  Cell(sc, a, 1, 1, "4");
  Cell(sc, a, 1, 4, "12");
  Cell(sc, a, 1, 9, "X");
  Sum(sc, a, 0, SummeTop, "71");
  Sum(sc, a, 0, BonusTop, "35");
  Sum(sc, a, 0, UpperTotalTop, "106");
  Sum(sc, a, 0, LowerSumTop, "195");
  Sum(sc, a, 0, LowerUpperTotalTop, "106");
  Sum(sc, a, 0, TotalTop, "301");
  Sum(sc, a, 1, SummeTop, "16");
  Sum(sc, a, 1, BonusTop, "X");
  // Writes a name centred over each of four columns. Columns 1 and 2 get their own names, and
  // columns 0 and 3 share one.
  for (int c = 0; c < 4; ++c)
    SmallText(sc, a, c == 1 ? "Wunderwe" : c == 2 ? "Jupp 2" : "Nelo", ColumnCentreX(c), NameTop);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: artview RESOURCEDIR OUTDIR\n");
    // A wrong argument count exits with 2.
    return 2;
  }
  // A slash is appended, so the directories are given without one.
  std::string in = std::string(argv[1]) + "/", out = std::string(argv[2]) + "/";
  Art a;
  a.cup = LoadBmp(in + "cup.bmp"), a.cup_m = LoadBmp(in + "cup_mask.bmp");
  a.panel = LoadBmp(in + "panel.bmp"), a.sheet = LoadBmp(in + "sheet.bmp");
  a.big = LoadBmp(in + "glyphs_large.bmp"), a.big_m = LoadBmp(in + "glyphs_large_mask.bmp");
  a.mat = LoadBmp(in + "mat.bmp"), a.mat_m = LoadBmp(in + "mat_mask.bmp");
  a.button = LoadBmp(in + "button.bmp"), a.button_m = LoadBmp(in + "button_mask.bmp");
  a.button_d = LoadBmp(in + "button_down.bmp"), a.button_dm = LoadBmp(in + "button_down_mask.bmp");
  a.small = LoadBmp(in + "glyphs_small.bmp"), a.small_m = LoadBmp(in + "glyphs_small_mask.bmp");
  a.drag = LoadBmp(in + "drag_background.bmp");
  a.dice = LoadBmp(in + "dice.bmp"), a.dice_m = LoadBmp(in + "dice_mask.bmp");
  a.lit = LoadBmp(in + "dice_lit.bmp"), a.lit_m = LoadBmp(in + "dice_lit_mask.bmp");
  a.shake = LoadBmp(in + "shake.bmp"), a.shake_m = LoadBmp(in + "shake_mask.bmp");
  a.total = LoadBmp(in + "total.bmp");

  // At rest: cup lifted, three dice in the cup, two held, a game on the sheet.
  Screen rest;
  Base(rest, a);
  // Cup frames are 200 wide, and frame 8, the last of the nine lift frames, starts at x 1600.
  rest.Masked(a.cup, a.cup_m, 8 * 200, 0, 200, 380, 490, 66);
  for (int d = 0; d < 3; ++d)
    Die(rest, a, d + 2, CupDieTopLeft(d + 1).x, CupDieTopLeft(d + 1).y, false);
  // The positions are die centres less half a die, 30 by 35.
  Die(rest, a, 6, 480 - 30, 500 - 35, false);
  Die(rest, a, 1, 530 - 30, 500 - 35, false);
  Sheet(rest, a);
  rest.Masked(a.button, a.button_m, 0, 0, 120, 34, 396, 57);
  rest.Copy(a.total, 370, 454);
  // Centres the number on x 403 inside the total box at 370.
  BigText(rest, a, "412", 370 + 33 - BigWidth("412") / 2, 476, 1);
  rest.Save(out + "rest.ppm");

  // Each lift frame with all five dice in the cup, the button pressed.
  for (int f = 0; f < 9; ++f) {
    Screen s;
    Base(s, a);
    for (int d = 0; d < 5; ++d)
      Die(s, a, d + 1, CupDieTopLeft(d + 1).x, CupDieTopLeft(d + 1).y, false);
    // The dice are drawn before the cup, so the cup covers them.
    s.Masked(a.cup, a.cup_m, f * 200, 0, 200, 380, 490, 66);
    s.Masked(a.button_d, a.button_dm, 0, 0, 120, 34, 396, 57);
    s.Save(out + "lift" + std::to_string(f) + ".ppm");
  }
  // Each shaking frame over the bare panel.
  for (int f = 0; f < 9; ++f) {
    Screen s;
    s.Copy(a.panel, 370, 0);
    s.Copy(a.sheet, 0, 0);
    // Shake frames are 300 wide: frame f starts at x f*300.
    s.Masked(a.shake, a.shake_m, f * 300, 0, 300, 430, 445, 41);
    s.Masked(a.button, a.button_m, 0, 0, 120, 34, 396, 57);
    s.Save(out + "shake" + std::to_string(f) + ".ppm");
  }
  // A die dragged over the background of the lifted cup.
  Screen drag;
  drag.Copy(a.panel, 370, 0);
  drag.Copy(a.sheet, 0, 0);
  drag.Copy(a.drag, 370, 260);
  // Faces 2 to 5 go in cup slots 2 to 5. Face 1 is the dragged die, drawn in its lit form.
  for (int d = 1; d < 5; ++d)
    Die(drag, a, d + 1, CupDieTopLeft(d + 1).x, CupDieTopLeft(d + 1).y, false);
  Die(drag, a, 1, 430 - 30, 420 - 35, true);
  drag.Masked(a.button, a.button_m, 0, 0, 120, 34, 396, 57);
  drag.Save(out + "drag.ppm");
  return 0;
}
