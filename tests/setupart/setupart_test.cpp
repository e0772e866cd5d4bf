#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "setup_art.h"

namespace {

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t U32(const Bytes& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}

// Width, height and bits per pixel of a BMP file.
struct TBmpShape {
  int w, h, bits;
};
TBmpShape ShapeOf(const Bytes& b) {
  return {int(U32(b, 18)), int(U32(b, 22)), b[28] | b[29] << 8};
}

}  // namespace

TEST(SetupArt, CommittedFilesAreWhatTheGeneratorMakes) {
  for (const TArtFile& f : GenerateSetupArt())
    EXPECT_TRUE(ReadFile(std::string(SETUP_RESOURCES) + "/" + f.Name) == f.Data)
        << f.Name << " differs: run setupart setup/resources and commit the result";
}

TEST(SetupArt, PicturesHaveTheirSizesAndTransparentColours) {
  for (const TArtFile& f : GenerateSetupArt()) {
    if (f.Name.find(".bmp") == std::string::npos) continue;
    TBmpShape s = ShapeOf(f.Data);
    EXPECT_EQ(s.bits, 4) << f.Name;
    EXPECT_EQ(f.Data.size(), 14 + 40 + 64 + size_t((s.w * 4 + 31) / 32 * 4) * size_t(s.h)) << f.Name;
    if (f.Name == "wizard_image.bmp") {
      EXPECT_EQ(s.w, 90);
      EXPECT_EQ(s.h, 160);
    } else if (f.Name == "disk_image.bmp") {
      EXPECT_EQ(s.w, 48);
      EXPECT_EQ(s.h, 48);
    } else {
      EXPECT_EQ(s.w, 16) << f.Name;
      EXPECT_GE(s.h, 11) << f.Name;
      EXPECT_LE(s.h, 15) << f.Name;
    }
  }
  // The small images are keyed by their bottom-left pixel, the disk by pure
  // blue, which no other part of it uses at the edges' inside.
  for (const TNamedPicture& i : DriveAndFolderImages()) {
    const TPicture16& p = i.Picture;
    uint8_t key = p.At(0, p.h - 1);
    EXPECT_EQ(key, vFuchsia) << i.Name;
    int opaque = 0;
    for (uint8_t c : p.px) opaque += c != key;
    EXPECT_GT(opaque, 40) << i.Name;
  }
  TPicture16 disk = DiskImage();
  EXPECT_EQ(disk.At(0, 0), vBlue);
  EXPECT_NE(disk.At(24, 24), vBlue);
  TPicture16 wizard = WizardImage();
  EXPECT_EQ(wizard.At(0, 0), vTeal);
}

// Both sizes in the icon; the mask's top row (stored last) makes the top left
// corner transparent and the die's centre, below the arrow, opaque.
TEST(SetupArt, IconHasBothSizesMaskedByItsKeyColour) {
  TPicture16 large = SetupIcon32(), small = SetupIcon16();
  Bytes ico = EncodeIco4({large, small}, vFuchsia);
  ASSERT_EQ(ico[4], 2);
  for (int i = 0; i < 2; ++i) {
    const TPicture16& pic = i == 0 ? large : small;
    size_t entry = 6 + 16 * size_t(i);
    EXPECT_EQ(ico[entry], pic.w);
    uint32_t length = U32(ico, entry + 8), offset = U32(ico, entry + 12);
    EXPECT_EQ(U32(ico, offset + 8), uint32_t(2 * pic.h));
    const size_t maskRow = size_t((pic.w + 31) / 32 * 4);
    EXPECT_EQ(length, 40 + 64 + size_t((pic.w * 4 + 31) / 32 * 4) * size_t(pic.h) + maskRow * size_t(pic.h));
    EXPECT_EQ(pic.At(0, 0), vFuchsia);
    EXPECT_TRUE(ico[offset + length - maskRow] & 0x80);
    int mid = pic.h * 2 / 3;
    EXPECT_NE(pic.At(pic.w / 3, mid), vFuchsia);
    size_t maskOfMid = offset + length - maskRow * size_t(mid + 1) + size_t(pic.w / 3 / 8);
    EXPECT_FALSE(ico[maskOfMid] & (0x80 >> (pic.w / 3 % 8)));
  }
}
