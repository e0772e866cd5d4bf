// The byte layout of the setup data, pinned by bytes written out by hand from
// the format tables: the writer must produce them and the reader must take
// them back. A swapped or resized field fails here even though a round trip
// through the shared layout table would not notice.

#include <gtest/gtest.h>

#include <cctype>

#include "CompressedBlock.h"
#include "SetupFixture.h"
#include "SetupWriter.h"

namespace {

// "01 0a ff" -> the three bytes.
std::string Hex(const char* Text) {
  std::string Bytes;
  for (const char* P = Text; *P;) {
    if (std::isspace(static_cast<unsigned char>(*P))) {
      ++P;
      continue;
    }
    Bytes.push_back(char(std::stoi(std::string(P, 2), nullptr, 16)));
    P += 2;
  }
  return Bytes;
}

template <class R>
void ExpectLayout(const R& Record, const char* Golden) {
  const std::string Bytes = Hex(Golden);
  EXPECT_EQ(Bytes, Encoded(Record));
  R Read;
  TRecordDecoder Decoder(Bytes);
  RecordLayout<R>::Visit(Read, Decoder);
  EXPECT_TRUE(Decoder.AtEnd());
  EXPECT_EQ(Bytes, Encoded(Read));
}

// Values whose little-endian bytes count up, so that the golden fixed parts
// read 01 02 03 ... in the order and widths of the tables.
TEST(LayoutGolden, InstallHeader) {
  InstallHeader H;
  H.AppTitle = "A";
  H.AppTitleWithVersion = "BC";
  H.FooterText = "";
  H.DefaultAppDir = "D";
  H.DefaultGroup = "E";
  H.UninstallIconTitle = "F";
  H.DirItemCount = 0x04030201;
  H.FileItemCount = 0x08070605;
  H.IconItemCount = 0x0C0B0A09;
  H.IniItemCount = 0x100F0E0D;
  H.RegistryItemCount = 0x14131211;
  H.InstallDeleteItemCount = 0x18171615;
  H.UninstallDeleteItemCount = 0x1C1B1A19;
  H.RunItemCount = 0x201F1E1D;
  H.UninstallRunItemCount = 0x24232221;
  H.LicenseTextLength = 0x28272625;
  H.InfoBeforeTextLength = 0x2C2B2A29;
  H.InfoAfterTextLength = 0x302F2E2D;
  H.FromVersion = 0x34333231;
  H.BelowVersion = 0x38373635;
  H.BackgroundColor = int32_t(0xFC3B3A39);  // negative: a system colour
  H.Options = 0x3E3D;
  ExpectLayout(H,
               "01000000 41  02000000 4243  00000000  01000000 44  01000000 45  01000000 46"
               " 01020304 05060708 090a0b0c 0d0e0f10 11121314 15161718 191a1b1c 1d1e1f20 21222324"  // counts
               " 25262728 292a2b2c 2d2e2f30"  // text lengths
               " 31323334 35363738"           // version range
               " 393a3bfc"                    // background colour
               " 3d3e");                      // options
}

TEST(LayoutGolden, DirFileAndLocation) {
  ExpectLayout(DirItem{"d", 0x04030201, 0x08070605, 0x09}, "01000000 64  01020304 05060708 09");
  FileItem F{"t", "fo", 0x04030201, 0x08070605, 0x100F0E0D0C0B0A09ull, 0x14131211, 0x18171615,
             0x1C1B1A19, 0x201F1E1D, 0x24232221, 0x28272625, 0x29, 0x2B2A};
  ExpectLayout(F,
               "01000000 74  02000000 666f"
               " 01020304 05060708"   // version range
               " 090a0b0c 0d0e0f10"   // time stamp, low half first
               " 11121314 15161718"   // version MS, LS
               " 191a1b1c 1d1e1f20"   // unpacked and stored size
               " 21222324 25262728"   // Adler-32, attributes
               " 29 2a2b");           // overwrite mode, options
  ExpectLayout(FileLocation{0x04030201, 0x08070605, 0x0C0B0A09}, "01020304 05060708 090a0b0c");
}

TEST(LayoutGolden, IconIniAndRegistry) {
  ExpectLayout(IconItem{"l", "t", "", "s", "i", 0x04030201, 0x08070605, -2, 0x0D},
               "01000000 6c  01000000 74  00000000  01000000 73  01000000 69"
               " 01020304 05060708 feffffff 0d");
  ExpectLayout(IniItem{"f", "s", "k", "v", 0x04030201, 0x08070605, 0x09},
               "01000000 66  01000000 73  01000000 6b  01000000 76  01020304 05060708 09");
  ExpectLayout(RegistryItem{"k", "n", std::string("\0\1", 2), 0x04030201, 0x08070605, rootLocalMachine, 0x0D, 0x0E},
               "01000000 6b  01000000 6e  02000000 0001"
               " 01020304 05060708 02000080 0d 0e");
}

TEST(LayoutGolden, DeleteAndRunEntries) {
  InstallDeleteItem Install;
  static_cast<DeleteItem&>(Install) = {"p", 0x04030201, 0x08070605, 0x09};
  UninstallDeleteItem Uninstall;
  static_cast<DeleteItem&>(Uninstall) = {"q", 0x04030201, 0x08070605, 0x02};
  ExpectLayout(Install, "01000000 70  01020304 05060708 09");
  ExpectLayout(Uninstall, "01000000 71  01020304 05060708 02");
  RunItem Run;
  static_cast<RunEntry&>(Run) = {"p", "a", "s", 0x04030201, 0x08070605, 0x01};
  UninstallRunItem UninstallRun;
  static_cast<RunEntry&>(UninstallRun) = {"", "b", "", 0x04030201, 0x08070605, 0x00};
  ExpectLayout(Run, "01000000 70  01000000 61  01000000 73  01020304 05060708 01");
  ExpectLayout(UninstallRun, "00000000  01000000 62  00000000  01020304 05060708 00");
}

// The file around the records: signature, then each item a block of a
// 16-byte header (Adler-32 of the next 12 bytes, stored size, unpacked size,
// Adler-32 of the payload) and the payload.
TEST(LayoutGolden, SignatureAndStoredBlocks) {
  TSetupData Model;
  Model.Header.AppTitle = "Q";
  Model.LicenseText = "L";
  const std::string File = WriteSetupData(Model, TBlockMode::Stored);
  // The header record: 4 + 1 + 5 * 4 empty strings + 62 fixed = 87 bytes.
  const std::string HeaderPayload =
      Hex("01000000 51  00000000 00000000 00000000 00000000 00000000"
          " 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000 00000000"
          " 01000000 00000000 00000000  00000000 00000000  00000000  0000");
  ASSERT_EQ(87u, HeaderPayload.size());
  const std::string Expected = Hex("69313131 2d33321a") +                                 // "i111-32" 0x1A
                               FramedBlock(0xFFFFFFFF, 87, AdlerOf(HeaderPayload), HeaderPayload) +
                               Hex("9804b82b ffffffff 01000000 4d004d00 4c");            // licence "L"
  EXPECT_EQ(Expected, File);
}

}  // namespace
