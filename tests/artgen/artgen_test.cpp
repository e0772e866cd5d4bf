/*
 * Checks the generated art resources against what the game needs: the generator's output must
 * equal the committed files, art.rc must name every expected resource with its type, and the
 * bitmaps, masks, sounds and icons must have their sizes, palette, transparency and content.
 * kExpected is built once at static initialisation from the oak table plus per-surface copies of
 * the pictures, and MaskUses pairs each mask with every such picture. The ArtTest fixture parses
 * art.rc once per suite into script_. File and Picture look an id up there, read the file from
 * kDir and parse it with ParseBmp, whose EXPECT checks report a malformed header without stopping
 * the parse.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Layout.h"
#include "art.h"
#include "counters.h"
#include "font.h"
#include "glyph_slots.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Root of the resources: both art.rc and the committed files are read as kDir + "/" + name.
const std::string kDir = QUAD_RESOURCES;

// Reads the whole file as bytes; a file that cannot be opened yields an empty vector.
Bytes ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t U32(const Bytes& b, size_t at) {
  // Little-endian 32-bit read. The top byte is widened first because a uint8_t promotes to int,
  // where a value of 128 or more shifted by 24 would not fit. Bytes 36 00 00 00 give 54. There is
  // no bounds check, so at + 3 must lie inside b.
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Little-endian 16-bit read, with the same layout and precondition as U32.
uint16_t U16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

// A BMP file as the game reads it: header, colour table, pixel indices.
struct Bmp {
  // Header width, height and bits per pixel. ParseBmp reads pixels only for 1 or 8 bits and needs
  // a positive, bottom-up height.
  int w = 0, h = 0, bits = 0;
  std::vector<uint32_t> table;  // 0x00RRGGBB
  std::vector<int> px;          // top-down indices
  // Row-major lookup into px with no bounds check; x must be below w and y below h.
  int At(int x, int y) const { return px[y * w + x]; }
};

// Reads the BITMAPINFOHEADER layout at fixed offsets: 2 file size, 10 pixel offset, 14 header size
// (40), 18 width, 22 height, 28 bit count, 30 compression, 46 colours used. The colour table
// starts at 54.
Bmp ParseBmp(const Bytes& b) {
  Bmp m;
  EXPECT_GE(b.size(), 54u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(U32(b, 2), b.size());
  EXPECT_EQ(U32(b, 14), 40u);
  m.w = static_cast<int>(U32(b, 18));
  m.h = static_cast<int>(U32(b, 22));
  m.bits = U16(b, 28);
  EXPECT_EQ(U32(b, 30), 0u) << "uncompressed";
  uint32_t used = U32(b, 46);
  // Zero colours used means a full table: 256 entries at 8 bits, 2 at 1 bit.
  int entries = used ? static_cast<int>(used) : 1 << m.bits;
  // Each entry is stored as blue, green, red, reserved; masking drops the reserved byte so entries
  // compare as 0x00RRGGBB.
  for (int i = 0; i < entries; ++i) m.table.push_back(U32(b, 54 + 4 * i) & 0xFFFFFF);
  uint32_t offset = U32(b, 10);
  // Pixel data must follow the table directly, e.g. 54 + 4 * 256 = 1078 for an 8-bit picture.
  EXPECT_EQ(offset, 54u + 4 * entries);
  // Rows are padded to whole 32-bit words. A 369-pixel row takes (2952 + 31) / 32 * 4 = 372 bytes
  // at 8 bits and 48 bytes at 1 bit.
  int row = ((m.w * m.bits + 31) / 32) * 4;
  // The file must end exactly after the last row, so trailing data or a short file is reported.
  EXPECT_EQ(b.size(), offset + static_cast<size_t>(row) * m.h);
  m.px.resize(m.w * m.h);
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      // Rows are stored bottom first, so top-down row y comes from stored row h - 1 - y.
      size_t line = offset + static_cast<size_t>(m.h - 1 - y) * row;
      // 8-bit pixels take one byte each. 1-bit pixels are packed most significant bit first, so x
      // = 10 is bit 5 of byte 1.
      m.px[y * m.w + x] = m.bits == 8 ? b[line + x] : (b[line + x / 8] >> (7 - x % 8)) & 1;
    }
  return m;
}

// Colour of index i in the fixed palette: bits 7-5 pick one of eight red levels, bits 4-2 one of
// eight green levels and bits 1-0 one of four blue levels. For example 0xE3 gives red 255, green
// 0, blue 255, i.e. 0xFF00FF; index 0 is black.
uint32_t PaletteEntry(int i) {
  static const int l8[8] = {0, 36, 73, 109, 146, 182, 219, 255};
  static const int l4[4] = {0, 85, 170, 255};
  return static_cast<uint32_t>(l8[(i >> 5) & 7] << 16 | l8[(i >> 2) & 7] << 8 | l4[i & 3]);
}

// What the game expects of each resource.
enum Kind { kPicture, kMask, kMask8, kSound, kIcon };
// Expectation for one resource id; fields that don't apply to its kind are zero.
struct Expect {
  int id;
  Kind kind;
  int w, h;      // pictures and masks
  int bytes;     // sounds
  int picture;   // masks: the picture they belong to
};
// Resources of the oak surface. kMask8 marks a mask stored as an 8-bit picture: the palette test
// checks it like a picture, and the mask test checks it by its black and white entries.
const Expect kOakExpected[] = {
    {104, kPicture, 1800, 380, 0, 0}, {105, kMask, 1800, 380, 0, 104}, {159, kPicture, 430, 600, 0, 0},
    {180, kPicture, 370, 600, 0, 0},  {161, kPicture, 369, 174, 0, 0}, {162, kMask, 369, 58, 0, 161},
    {163, kPicture, 240, 210, 0, 0},  {164, kMask, 240, 210, 0, 163},  {171, kPicture, 120, 34, 0, 0},
    {172, kMask8, 120, 34, 0, 171},   {173, kPicture, 120, 34, 0, 0},  {174, kMask, 120, 34, 0, 173},
    {175, kPicture, 250, 39, 0, 0},   {176, kMask, 250, 39, 0, 175},   {177, kPicture, 430, 340, 0, 0},
    {165, kPicture, 360, 70, 0, 0},   {166, kMask, 360, 70, 0, 165},   {169, kPicture, 360, 70, 0, 0},
    {170, kMask, 360, 70, 0, 169},    {167, kPicture, 2700, 430, 0, 0}, {168, kMask, 2700, 430, 0, 167},
    {407, kPicture, 70, 51, 0, 0},    {200, kSound, 0, 0, 7104, 0},    {201, kSound, 0, 0, 127800, 0},
    {202, kSound, 0, 0, 6186, 0},     {203, kSound, 0, 0, 2704, 0},    {204, kSound, 0, 0, 1497, 0},
    {100, kIcon, 0, 0, 0, 0},         {179, kIcon, 0, 0, 0, 0},        {414, kIcon, 0, 0, 0, 0},
};

// The pictures drawn over the table come again for every other surface, and
// the oak masks serve them too.
std::vector<Expect> AllExpected() {
  // Starts from the oak table. For each further surface s, every oak picture listed in
  // SurfacePictures is added again with id + SurfaceIdStep * s and the same size. Masks are not
  // copied, since one oak mask serves all surfaces.
  std::vector<Expect> all(std::begin(kOakExpected), std::end(kOakExpected));
  auto on_surface = [](int id) {
    return std::find(std::begin(SurfacePictures), std::end(SurfacePictures), id) !=
           std::end(SurfacePictures);
  };
  for (int s = 1; s < SurfaceCount; ++s)
    for (const Expect& e : kOakExpected)
      if (e.kind == kPicture && on_surface(e.id))
        all.push_back({e.id + SurfaceIdStep * s, kPicture, e.w, e.h, 0, 0});
  return all;
}
// Built during static initialisation, before any test runs; every test iterates this list.
const std::vector<Expect> kExpected = AllExpected();

// Masks with each surface's picture they serve.
std::vector<Expect> MaskUses() {
  // For each mask and each surface s from 0, the picture id e.picture + SurfaceIdStep * s is
  // paired with the mask only if kExpected holds it. s = 0 gives the oak picture, and a picture
  // not in SurfacePictures yields just that one pair.
  std::vector<Expect> uses;
  for (const Expect& e : kExpected)
    if (e.kind == kMask || e.kind == kMask8)
      for (int s = 0; s < SurfaceCount; ++s) {
        int picture = e.picture + SurfaceIdStep * s;
        for (const Expect& p : kExpected)
          if (p.id == picture) uses.push_back({e.id, e.kind, e.w, e.h, 0, picture});
      }
  return uses;
}

// The resource script: id -> (type, file).
std::map<int, std::pair<std::string, std::string>> Script() {
  // Parses art.rc line by line as id, type and quoted file name; duplicate ids keep the last line.
  std::map<int, std::pair<std::string, std::string>> out;
  std::ifstream in(kDir + "/art.rc");
  for (std::string s; std::getline(in, s);) {
    // Empty lines and lines starting with '/' (comments) are skipped.
    if (s.empty() || s[0] == '/') continue;
    std::istringstream line(s);
    int id = 0;
    std::string type, file;
    line >> id >> type >> file;
    // Only a quoted, non-empty name is stored, without its quotes. A line that fails to parse
    // leaves file empty and is dropped.
    if (file.size() > 2 && file.front() == '"' && file.back() == '"') out[id] = {type, file.substr(1, file.size() - 2)};
  }
  return out;
}

// Shares the parsed script across the suite; gtest runs SetUpTestSuite before the suite's first
// test, so script_ is set before any use.
class ArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    script_ = new std::map<int, std::pair<std::string, std::string>>(Script());
  }
  static void TearDownTestSuite() { delete script_; }
  // at() throws for an id the script lacks, failing the calling test.
  static Bytes File(int id) { return ReadFile(kDir + "/" + script_->at(id).second); }
  static Bmp Picture(int id) { return ParseBmp(File(id)); }
  static std::map<int, std::pair<std::string, std::string>>* script_;
};
std::map<int, std::pair<std::string, std::string>>* ArtTest::script_ = nullptr;

bool Opaque(const Bmp& mask, int x, int y) {
  return (mask.table[mask.At(x, y)] & 0xFFFFFF) == 0;
}

}  // namespace

// Writes every generated file to a per-process temporary directory, so parallel runs don't
// collide, then reads it back. Each file must equal the committed file of the same name.
TEST(ArtGenerator, RegeneratesTheCommittedFilesByteForByte) {
  fs::path tmp = fs::temp_directory_path() / ("artgen_test_" + std::to_string(::getpid()));
  fs::create_directories(tmp);
  std::vector<ArtFile> files = GenerateArt();
  ASSERT_FALSE(files.empty());
  for (const ArtFile& f : files) {
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read back.
    std::ofstream(tmp / f.name, std::ios::binary).write(reinterpret_cast<const char*>(f.bytes.data()),
                                                         static_cast<std::streamsize>(f.bytes.size()));
  }
  for (const ArtFile& f : files) {
    Bytes fresh = ReadFile(tmp / f.name), committed = ReadFile(kDir + "/" + f.name);
    EXPECT_EQ(fresh.size(), f.bytes.size()) << f.name;
    EXPECT_TRUE(fresh == committed) << f.name << " differs from the committed file: rerun tools/artgen";
  }
  fs::remove_all(tmp);
}

// Every expected id must be in the script with the type matching its kind and a file that exists.
TEST_F(ArtTest, ScriptNamesEveryResourceWithItsType) {
  for (const Expect& e : kExpected) {
    ASSERT_TRUE(script_->count(e.id)) << e.id;
    const std::string& type = script_->at(e.id).first;
    const char* want = e.kind == kSound ? "RCDATA" : e.kind == kIcon ? "ICON" : "BITMAP";
    EXPECT_EQ(type, want) << e.id;
    EXPECT_TRUE(fs::exists(kDir + "/" + script_->at(e.id).second)) << e.id;
  }
  // With every expected id present and map keys unique, equal sizes mean the script names nothing
  // beyond the expected set.
  EXPECT_EQ(script_->size(), kExpected.size());
}

// kMask is checked as a 1-bit picture with a black-then-white table. Every other bitmap, kMask8
// included, must be 8-bit with all 256 entries of the fixed palette.
TEST_F(ArtTest, PicturesHaveTheirSizesAndTheFixedPalette) {
  for (const Expect& e : kExpected) {
    if (e.kind == kSound || e.kind == kIcon) continue;
    Bmp b = Picture(e.id);
    EXPECT_EQ(b.w, e.w) << e.id;
    EXPECT_EQ(b.h, e.h) << e.id;
    if (e.kind == kMask) {
      EXPECT_EQ(b.bits, 1) << e.id;
      ASSERT_EQ(b.table.size(), 2u);
      EXPECT_EQ(b.table[0], 0x000000u);
      EXPECT_EQ(b.table[1], 0xFFFFFFu);
      continue;
    }
    EXPECT_EQ(b.bits, 8) << e.id;
    ASSERT_EQ(b.table.size(), 256u) << e.id;
    for (int i = 0; i < 256; ++i) ASSERT_EQ(b.table[i], PaletteEntry(i)) << e.id << " entry " << i;
  }
}

// For each mask and each picture it serves, every mask pixel must be pure black (opaque) or pure
// white (clear), and both must occur. Under every clear pixel the picture must hold index 0, the
// palette's black.
TEST_F(ArtTest, MasksAreBlackAndWhiteAndPicturesBlackWhereTransparent) {
  for (const Expect& e : MaskUses()) {
    Bmp mask = Picture(e.id), pic = Picture(e.picture);
    int opaque = 0, clear = 0;
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x) {
        uint32_t c = mask.table[mask.At(x, y)];
        ASSERT_TRUE(c == 0 || c == 0xFFFFFF) << e.id << " at " << x << "," << y;
        if (c == 0) {
          ++opaque;
          continue;
        }
        // A picture can be several mask heights tall. The glyph picture 161 is 174 rows over the
        // 58-row mask 162, so each clear pixel is checked in 3 bands.
        ++clear;
        // The mask serves every band of its picture (the glyphs' three colours).
        for (int band = 0; band < pic.h / mask.h; ++band)
          ASSERT_EQ(pic.At(x, y + band * mask.h), 0) << e.picture << " not black at " << x << "," << y;
      }
    EXPECT_GT(opaque, 0) << e.id;
    EXPECT_GT(clear, 0) << e.id;
  }
}

// Each mask is a horizontal strip of frames fw pixels wide, e.g. 105 is 1800 = 9 * 200. Every
// frame must be more than a tenth opaque: for the cup that is 200 * 380 / 10 = 7600 pixels.
TEST_F(ArtTest, EveryStripFrameAndDieFaceHasArt) {
  struct Strip {
    int mask, frames, fw;
  };
  for (Strip s : {Strip{105, 9, 200}, Strip{168, 9, 300}, Strip{166, 6, 60}, Strip{170, 6, 60}}) {
    Bmp m = Picture(s.mask);
    for (int f = 0; f < s.frames; ++f) {
      int opaque = 0;
      for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < s.fw; ++x) opaque += Opaque(m, f * s.fw + x, y);
      EXPECT_GT(opaque, s.fw * m.h / 10) << s.mask << " frame " << f;
    }
  }
}

// Places the first 60x70 die face of 166 at five spots inside the cup. Every opaque die pixel must
// fall on opaque cup in frame 0 (down) and on clear cup in frame 8 at x = 1600 (raised).
TEST_F(ArtTest, CupCoversTheDiceWhenDownAndClearsThemWhenRaised) {
  Bmp cup = Picture(105), dice = Picture(166);
  const int places[5][2] = {{60, 220}, {130, 220}, {90, 270}, {50, 280}, {135, 270}};  // in the cup
  int hidden_down = 0, hit_raised = 0, dice_px = 0;
  for (const auto& p : places)
    for (int y = 0; y < 70; ++y)
      for (int x = 0; x < 60; ++x) {
        if (!Opaque(dice, x, y)) continue;
        ++dice_px;
        // The cup frame is drawn 20 pixels right of the cup places' origin.
        int cx = p[0] + x - 20, cy = p[1] + y;
        hidden_down += Opaque(cup, cx, cy);
        hit_raised += Opaque(cup, 8 * 200 + cx, cy);
      }
  EXPECT_EQ(hidden_down, dice_px);
  EXPECT_EQ(hit_raised, 0);
}

// Rebuilds the 430x340 drag picture 177 pixel by pixel and compares indices. It layers the panel
// 159 shifted up 260 rows (340 + 260 = 600, its height), then the mat 163 where its mask is opaque
// at offset (100, 1), then the raised cup frame at x 1600 of 104, drawn 120 right and 194 up.
TEST_F(ArtTest, DragBackgroundIsThePanelWithMatAndRaisedCup) {
  Bmp drag = Picture(177), panel = Picture(159), mat = Picture(163), mat_m = Picture(164);
  Bmp cup = Picture(104), cup_m = Picture(105);
  for (int y = 0; y < drag.h; ++y)
    for (int x = 0; x < drag.w; ++x) {
      int want = panel.At(x, y + 260);
      int mx = x - 100, my = y - 1;
      if (mx >= 0 && my >= 0 && mx < mat.w && my < mat.h && Opaque(mat_m, mx, my)) want = mat.At(mx, my);
      int cx = x - 120, cy = y + 194;
      // Later layers overwrite earlier ones; cy < 380 limits the cup to drag rows 0 to 185.
      if (cx >= 0 && cx < 200 && cy < 380 && Opaque(cup_m, 1600 + cx, cy)) want = cup.At(1600 + cx, cy);
      ASSERT_EQ(drag.At(x, y), want) << x << "," << y;
    }
}

// The rows of a glyph picture: each slot with its character.
struct GlyphRow {
  int y;
  std::vector<glyphs::Slot> slots;
  // Parallel to slots: chars[i] is the character drawn in slots[i].
  std::vector<char32_t> chars;
};

std::vector<GlyphRow> GlyphRows(bool small) {
  using glyphs::Slot;
  // Both sizes start from the large slot tables. Only the row positions differ until the small
  // branch below scales every slot.
  const int* row_y = small ? glyphs::kSmallRowY : glyphs::kBigRowY;
  std::vector<GlyphRow> rows = {
      {row_y[0], {std::begin(glyphs::kBigUpper), std::end(glyphs::kBigUpper)},
       {std::begin(glyphs::kUpperChars), std::end(glyphs::kUpperChars)}},
      {row_y[1], {std::begin(glyphs::kBigLower), std::end(glyphs::kBigLower)},
       {std::begin(glyphs::kLowerChars), std::end(glyphs::kLowerChars)}},
      {row_y[2], {std::begin(glyphs::kBigDigits), std::end(glyphs::kBigDigits)}, {}}};
  // The digits row has no character table, so '0' to '9' are added in slot order.
  for (int d = 0; d < 10; ++d) rows[2].chars.push_back(U'0' + d);
  if (!small) return rows;
  for (GlyphRow& r : rows)
    for (Slot& s : r.slots) s = glyphs::SmallLetter(s);
  // Index 6 of the lower row is g.
  ++rows[1].slots[6].w;  // the small g is drawn one pixel wider
  return rows;
}

// Marks every pixel inside any slot and requires more than 4 opaque pixels in each slot. It then
// reports any opaque pixel of the glyph mask that lies outside all slots.
TEST_F(ArtTest, GlyphsStayInsideTheirSlots) {
  for (bool small : {false, true}) {
    Bmp mask = Picture(small ? 176 : 162);
    int row_h = small ? glyphs::kSmallRow : glyphs::kBigRow;
    const char* name = small ? "small" : "large";
    std::vector<int> owner(mask.w * mask.h, 0);
    for (const GlyphRow& r : GlyphRows(small))
      for (glyphs::Slot s : r.slots) {
        int filled = 0;
        for (int y = r.y; y < r.y + row_h; ++y)
          for (int x = s.x; x < s.x + s.w; ++x) {
            owner[y * mask.w + x] = 1;
            filled += Opaque(mask, x, y);
          }
        EXPECT_GT(filled, 4) << name << " row at " << r.y << " slot at " << s.x;
      }
    for (int y = 0; y < mask.h; ++y)
      for (int x = 0; x < mask.w; ++x)
        if (Opaque(mask, x, y)) {
          EXPECT_TRUE(owner[y * mask.w + x]) << name << " ink outside a slot at " << x << "," << y;
        }
  }
}

// A glyph that closes the counters of its letter is a blot: the small "B"
// read as "ll". Each keeps at least those the font draws (a small sharp s may
// close its open bowl).
TEST_F(ArtTest, GlyphsKeepTheCountersOfTheirLetters) {
  // Reference counts come from the font. The checks on B, e and H confirm LetterCounters before it
  // serves as the lower bound.
  Font font("DejaVuSans-Bold.ttf");
  EXPECT_EQ(LetterCounters(font, U'B'), 2);
  EXPECT_EQ(LetterCounters(font, U'e'), 1);
  EXPECT_EQ(LetterCounters(font, U'H'), 0);
  for (bool small : {false, true}) {
    Bmp mask = Picture(small ? 176 : 162);
    int row_h = small ? glyphs::kSmallRow : glyphs::kBigRow;
    for (const GlyphRow& r : GlyphRows(small))
      for (size_t i = 0; i < r.slots.size(); ++i) {
        glyphs::Slot s = r.slots[i];
        // A clear border: counters are what the slot's ink closes itself.
        const int w = s.w + 2, h = row_h + 2;
        std::vector<uint8_t> ink(w * h, 0);
        for (int y = 0; y < row_h; ++y)
          for (int x = 0; x < s.w; ++x) ink[(y + 1) * w + x + 1] = Opaque(mask, s.x + x, r.y + y);
        // At least the font's count: a glyph may close more counters but never fewer.
        EXPECT_GE(CountCounters(ink, w, h), LetterCounters(font, r.chars[i]))
            << (small ? "small" : "large") << " glyph U+" << std::hex << uint32_t(r.chars[i]);
      }
  }
}

TEST(GlyphSlots, SmallLettersScaleFromTheLargeOnes) {
  // Pins SmallLetter's scaling: A at x 0 width 9, W (index 22) at x 186 width 11, a width 7.
  EXPECT_EQ(glyphs::SmallLetter(glyphs::kBigUpper[0]).x, 0);  // A
  EXPECT_EQ(glyphs::SmallLetter(glyphs::kBigUpper[0]).w, 9);
  EXPECT_EQ(glyphs::SmallLetter(glyphs::kBigUpper[22]).x, 186);  // W
  EXPECT_EQ(glyphs::SmallLetter(glyphs::kBigUpper[22]).w, 11);
  EXPECT_EQ(glyphs::SmallLetter(glyphs::kBigLower[0]).w, 7);  // a
  // "Nelo" measures 29 pixels with one pixel between letters.
  const glyphs::Slot nelo[4] = {glyphs::kBigUpper['N' - 'A'], glyphs::kBigLower['e' - 'a'],
                                glyphs::kBigLower['l' - 'a'], glyphs::kBigLower['o' - 'a']};
  int w = 0;
  // Each letter adds its small width plus one pixel of spacing, so the four widths sum to 25.
  for (glyphs::Slot s : nelo) w += glyphs::SmallLetter(s).w + 1;
  EXPECT_EQ(w, 29);
}

// Sounds are checked as unsigned 8-bit samples centred on 128. Each needs its exact byte length, a
// peak-to-peak range over 60, no sample at 0 or 255, and first and last samples within 3 of 128.
TEST_F(ArtTest, SoundsHaveTheirLengthsAndAreAudibleWithoutClipping) {
  for (const Expect& e : kExpected) {
    if (e.kind != kSound) continue;
    Bytes s = File(e.id);
    ASSERT_EQ(static_cast<int>(s.size()), e.bytes) << e.id;
    int lo = 255, hi = 0, rails = 0;
    for (uint8_t v : s) {
      lo = std::min<int>(lo, v);
      hi = std::max<int>(hi, v);
      rails += v == 0 || v == 255;
    }
    EXPECT_GT(hi - lo, 60) << e.id << " is too quiet";
    EXPECT_EQ(rails, 0) << e.id << " clips";
    EXPECT_NEAR(s.front(), 128, 3) << e.id << " starts with a click";
    EXPECT_NEAR(s.back(), 128, 3) << e.id << " ends with a click";
  }
}

// Each icon file has an ICO header (reserved 0, type 1, count) followed by 16-byte directory
// entries, where a width byte of 0 stands for 256. Each image must be 4 or 8 bits and lie inside
// the file. Its bitmap header must give the entry's width, and twice that as height for the image
// plus its AND mask. A 32-pixel and a 16-pixel image must both exist.
TEST_F(ArtTest, IconsHoldLargeAndSmallImages) {
  for (int id : {100, 179, 414}) {
    Bytes b = File(id);
    // 6 header bytes plus two 16-byte entries, the least a large and a small image need.
    ASSERT_GE(b.size(), 6u + 32);
    EXPECT_EQ(U16(b, 0), 0);
    EXPECT_EQ(U16(b, 2), 1);
    int count = U16(b, 4);
    std::vector<int> sizes;
    for (int k = 0; k < count; ++k) {
      size_t e = 6 + 16 * k;
      int w = b[e] ? b[e] : 256;
      sizes.push_back(w);
      uint16_t bits = U16(b, e + 6);
      EXPECT_TRUE(bits == 4 || bits == 8) << id;
      uint32_t size = U32(b, e + 8), at = U32(b, e + 12);
      ASSERT_LE(at + size, b.size());
      EXPECT_EQ(U32(b, at + 4), static_cast<uint32_t>(w));
      EXPECT_EQ(U32(b, at + 8), static_cast<uint32_t>(2 * w)) << "image and AND mask";
    }
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 32), sizes.end()) << id;
    EXPECT_NE(std::find(sizes.begin(), sizes.end(), 16), sizes.end()) << id;
  }
}
