// Loading whole setup data files: round trip through the writer, refusals,
// the version filter and the derived values.

#include <gtest/gtest.h>

#include "CompressedBlock.h"
#include "SetupFixture.h"
#include "SetupWriter.h"

namespace {

// Loads from a memory copy of File at Offset for the given system, so each call starts a fresh
// read.
TSetupData Load(const std::string& File, const TSystemVersion& System = NT40, uint64_t Offset = 0) {
  TMemorySource Source(File);
  return LoadSetupData(Source, Offset, System);
}

// What the reader gives back for FullModel(): the header as written, with
// the counts and text lengths of the lists, and the derived values.
TSetupData LoadedFullModel() {
  TSetupData Data = FullModel();
  InstallHeader& H = Data.Header;
  H.DirItemCount = 2;
  H.FileItemCount = 2;
  H.IconItemCount = 2;
  H.IniItemCount = 1;
  H.RegistryItemCount = 2;
  H.InstallDeleteItemCount = 1;
  H.UninstallDeleteItemCount = 2;
  H.RunItemCount = 1;
  H.UninstallRunItemCount = 1;
  // The written model leaves InfoBeforeText empty and InfoAfterText at the default long length,
  // hence 0 and 100000.
  H.LicenseTextLength = uint32_t(Data.LicenseText.size());
  H.InfoBeforeTextLength = 0;
  H.InfoAfterTextLength = 100000;
  // The total adds a field of each kept file item: 123456 from the program file plus 0 from the
  // font. Options 0xFFFF in FullModel sets every header option bit, which is what makes both flags
  // true.
  Data.TotalUnpackedSize = 123456;
  Data.NeedsGroup = true;
  Data.NeedsRestart = true;
  return Data;
}

// Parameterized on the writer's block mode, so the same loaded model must come back whether blocks
// are compressed, stored, or whichever is smaller.
class RoundTrip : public testing::TestWithParam<TBlockMode> {};

TEST_P(RoundTrip, ReaderGivesBackTheWrittenModel) {
  ExpectSameModel(LoadedFullModel(), Load(WriteSetupData(FullModel(), GetParam())));
}

INSTANTIATE_TEST_SUITE_P(BlockModes, RoundTrip,
                         testing::Values(TBlockMode::Compressed, TBlockMode::Stored, TBlockMode::Smallest));

// The prefix "MZ...program bytes..." is 21 bytes long, so the data starts at offset 21. The
// trailing bytes after the last block must be left unread.
TEST(LoadSetupData, ReadsAtTheDataOffsetInsideABiggerFile) {
  std::string File = "MZ...program bytes..." + WriteSetupData(FullModel()) + "trailing";
  ExpectSameModel(LoadedFullModel(), Load(File, NT40, 21));
}

// The string literals are split after each hex escape so that an escape like \xE4 cannot swallow a
// following hex digit such as "d". The first message is expected for damaged blocks, and the
// second for a bad signature.
const char Damaged[] =
    "Die Setup-Dateien sind besch\xE4" "digt. Bitte beheben Sie dieses Problem oder besorgen Sie \r\n"
    "sich eine neue Kopie des Programms.";
const char Incompatible[] =
    "Die Setup-Dateien sind besch\xE4" "digt oder mit dieser Version von Setup nicht kompatibel. "
    "Bitte beheben Sie dieses Problem oder besorgen Sie sich eine neue Kopie des Programms.";

// Gives the refusal's message, or "(loaded)" when the load succeeds. Any other exception, such as
// an I/O error, escapes and fails the calling test.
std::string RefusalOf(const std::string& File, const TSystemVersion& System = NT40) {
  try {
    Load(File, System);
  } catch (const ESetupDataRefused& E) {
    return E.Message();
  }
  return "(loaded)";
}

// Uses sizeof, so the string holds the whole array byte for byte and does not stop at a zero byte.
std::string Signature() { return std::string(SetupDataSignature, sizeof SetupDataSignature); }

// A file written by hand: the signature, the given header and the blocks after it.
std::string FileWith(const InstallHeader& Header, const std::string& Blocks = "") {
  std::string File = Signature();
  // The header record goes in as one compressed block right after the signature. Callers then
  // append whatever blocks they want to follow it.
  WriteRecordBlock(File, Header, TBlockMode::Compressed);
  return File + Blocks;
}

// Only the first 8 bytes are kept. If the loader got past the signature, it would run out of data
// and throw an I/O error instead, so the Incompatible text proves the signature is checked before
// any block is read.
TEST(LoadSetupData, WrongSignatureIsIncompatibleBeforeAnyBlockIsRead) {
  std::string File = WriteSetupData(MinimalModel());
  for (auto Change : {std::make_pair(7, '\x1B'), std::make_pair(0, 'I'), std::make_pair(6, '3')}) {
    std::string Bad = File.substr(0, 8);
    Bad[Change.first] = Change.second;
    EXPECT_EQ(Incompatible, RefusalOf(Bad));
  }
}

TEST(LoadSetupData, DamagedBlocksGiveTheDamagedMessage) {
  TSetupData Model = FullModel();
  const std::string File = WriteSetupData(Model);
  std::string HeaderByte = File;
  // Byte 8 + 6 is the third byte of the first block header's stored size. Flipping it must give
  // the damaged refusal, not an attempt to read the changed length.
  HeaderByte[8 + 6] ^= 0x20;  // StoredSize of the InstallHeader block
  std::string LastByte = File;
  LastByte.back() ^= 0x01;  // zlib check of the last UninstallRunItem
  EXPECT_EQ(Damaged, RefusalOf(HeaderByte));
  EXPECT_EQ(Damaged, RefusalOf(LastByte));
}

// Each bad payload is written in stored mode, so its bytes reach the record reader unchanged. The
// bad cases are one byte too many, one byte short, a first string claiming 0xFFFFFFFF bytes, and
// two zero bytes. All must be refused as damaged, while the exact payload yields one DirItem.
TEST(LoadSetupData, RecordPayloadMustEndExactlyWithItsFixedPart) {
  InstallHeader Header = MinimalModel().Header;
  Header.DirItemCount = 1;
  const std::string Payload = Encoded(DirItem{"{app}", Range(0x0300, 0x0300), 0, 0});
  std::string HugeString = Payload;
  // The first four bytes are the little-endian length of the first string, as the layout test
  // shows with "\2\0\0\0ab".
  HugeString[0] = HugeString[1] = HugeString[2] = HugeString[3] = '\xFF';
  for (const std::string& Bad : {Payload + '\0', Payload.substr(0, Payload.size() - 1), HugeString,
                                 std::string("\0\0", 2)}) {
    std::string Block;
    WriteCompressedBlock(Block, Bad, TBlockMode::Stored);
    EXPECT_EQ(Damaged, RefusalOf(FileWith(Header, Block)));
  }
  std::string Block;
  WriteCompressedBlock(Block, Payload, TBlockMode::Stored);
  EXPECT_EQ(1u, Load(FileWith(Header, Block)).DirItems.size());
}

// A location record is exactly 12 bytes, so a 13-byte block after the file item must be refused as
// damaged.
TEST(LoadSetupData, FileLocationBlockMustBeTwelveBytes) {
  InstallHeader Header = MinimalModel().Header;
  Header.FileItemCount = 1;
  std::string Blocks;
  WriteRecordBlock(Blocks, FileItem{"{app}\\a", "", Range(0x0300, 0x0300)}, TBlockMode::Compressed);
  WriteCompressedBlock(Blocks, std::string(13, '\0'), TBlockMode::Compressed);
  EXPECT_EQ(Damaged, RefusalOf(FileWith(Header, Blocks)));
}

// Sizes go up one by one to 2000, then in steps of 997. Every cut, including size 0, must throw
// EInOutError with ioHandleEof. A successful load fails the test, and a refusal escapes as an
// uncaught exception.
TEST(LoadSetupData, EveryTruncationFailsWithAnIoErrorNeverAPartialModel) {
  const std::string File = WriteSetupData(FullModel(), TBlockMode::Smallest);
  for (size_t Size = 0; Size < File.size(); Size += Size < 2000 ? 1 : 997) {
    std::string Cut = File.substr(0, Size);
    try {
      Load(Cut);
      ADD_FAILURE() << "loaded " << Size << " bytes";
    } catch (const EInOutError& E) {
      EXPECT_EQ(ioHandleEof, E.ErrorCode) << Size;
    }
  }
}

// In the first file, the header and the block frame both claim 0xFFFFFFF0 license bytes, but only
// six follow. That must end in an I/O error. In the second file, the block is framed correctly for
// six bytes, but the header still asks for 0xFFFFFFF0, so the load is refused as damaged.
TEST(LoadSetupData, HugeTextLengthEndsInAnOrderlyError) {
  InstallHeader Header = MinimalModel().Header;
  Header.LicenseTextLength = 0xFFFFFFF0;
  std::string Block = FramedBlock(StoredUncompressed, 0xFFFFFFF0, 0, "Lizenz");
  EXPECT_THROW(Load(FileWith(Header, Block)), EInOutError);
  EXPECT_EQ(Damaged, RefusalOf(FileWith(Header, FramedBlock(StoredUncompressed, 6, AdlerOf("Lizenz"), "Lizenz"))));
}

// Counts of zero or below read no blocks, so the single run block that follows is taken as the run
// item and not as a dir or icon record.
TEST(LoadSetupData, ZeroAndNegativeCountsReadNoRecords) {
  InstallHeader Header = MinimalModel().Header;
  Header.DirItemCount = -5;
  Header.IconItemCount = INT32_MIN;
  Header.RunItemCount = 1;
  std::string Blocks;
  WriteRecordBlock(Blocks, RunItem{{"{app}\\q.exe", "", "", Range(0x0300, 0x0300)}}, TBlockMode::Compressed);
  TSetupData Data = Load(FileWith(Header, Blocks));
  EXPECT_TRUE(Data.DirItems.empty());
  EXPECT_TRUE(Data.IconItems.empty());
  ASSERT_EQ(1u, Data.RunItems.size());
  EXPECT_EQ("{app}\\q.exe", Data.RunItems[0].Program);
}

struct TVersionCase {
  uint32_t From, Below;
  TSystemVersion System;
  const char* Message;
};

TEST(LoadSetupData, HeaderVersionRefusals) {
  // Range takes the 95-family half first and the NT half second. A zero half in From refuses that
  // platform, as 0x00000400 does on NT40. Below is exclusive: Below 4.0 refuses Win95 at 0x0400
  // but lets Win31 at 0x030A load.
  const TVersionCase Cases[] = {
      {0x00000400, 0, NT40, "Dieses Programm kann unter Windows NT nicht ausgef\xFC" "hrt werden."},
      {Range(0, 0x0400), 0, Win95, "Dieses Programm kann nur unter Windows NT ausgef\xFC" "hrt werden."},
      {Range(0x0400, 0x0400), 0, NT351, "Dieses Programm ben\xF6" "tigt Windows NT Version 4.0 oder h\xF6" "her."},
      {Range(0x0403, 0x0333), 0, Win95, "Dieses Programm ben\xF6" "tigt Windows Version 4.03 oder h\xF6" "her."},
      {Range(0x0300, 0x0300), Range(0x0400, 0), Win95,
       "Dieses Programm kann nicht unter Windows Version 4.0 oder h\xF6" "her installiert werden."},
      {Range(0x0300, 0x0300), Range(0x030A, 0), Win31,
       "Dieses Programm kann nicht unter Windows Version 3.1 oder h\xF6" "her installiert werden."},
      {Range(0x0300, 0x0300), Range(0, 0x0333), NT351,
       "Dieses Programm kann nicht unter Windows NT Version 3.51 oder h\xF6" "her installiert werden."},
      {Range(0x0300, 0x0300), Range(0x0400, 0), Win31, "(loaded)"},
      {Range(0x0300, 0x0300), Range(0, 0x0400), NT351, "(loaded)"},
  };
  // Cases expecting "(loaded)" set the icon count to 0, so the file is complete and can load.
  for (const TVersionCase& Case : Cases) {
    InstallHeader Header = MinimalModel().Header;
    Header.FromVersion = Case.From;
    Header.BelowVersion = Case.Below;
    Header.IconItemCount = 1;  // the icon block is missing: refused before it is read
    if (std::string(Case.Message) == "(loaded)") Header.IconItemCount = 0;
    EXPECT_EQ(Case.Message, RefusalOf(FileWith(Header), Case.System)) << std::hex << Case.From << " " << Case.Below;
  }
}

// From is checked before Below. In the last case, the NT half 0xFFFF of From gives vrNeedsNewer on
// NT40 even though Below would also refuse. Below 0x0401 fits 0x0400, while Below 0x0400 does not.
TEST(CheckVersionRange, ResultsOnBothPlatforms) {
  const struct {
    uint32_t From, Below;
    TSystemVersion System;
    int Result;
  } Cases[] = {
      {Range(0x0400, 0), 0, NT40, vrWrongPlatform},     {Range(0, 0x0400), 0, Win95, vrWrongPlatform},
      {Range(0x0400, 0x0400), 0, Win95, vrFits},        {Range(0x0401, 0x0333), 0, Win95, vrNeedsNewer},
      {Range(0x0400, 0x0334), 0, NT351, vrNeedsNewer},   {Range(0x0300, 0x0300), Range(0x0400, 0), Win95, vrNeedsOlder},
      {Range(0x0300, 0x0300), Range(0x0401, 0), Win95, vrFits}, {Range(0x0300, 0x0300), Range(0, 0x0333), NT351, vrNeedsOlder},
      {Range(0x0300, 0xFFFF), Range(0, 0xFFFF), NT40, vrNeedsNewer},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(Case.Result, CheckVersionRange(Case.From, Case.Below, Case.System)) << std::hex << Case.From;
}

// The major version is the high byte and the minor version is the low byte written in decimal. A
// minor of 10 or 20 drops its trailing zero: 0x030A gives 3.1, 0x0514 gives 5.2. 0x0400 keeps
// "4.0", and 0x0403 keeps "03".
TEST(FormatVersion, MinorMultiplesOfTenLoseADigit) {
  EXPECT_EQ("4.0", FormatVersion(0x0400));
  EXPECT_EQ("3.51", FormatVersion(0x0333));
  EXPECT_EQ("3.1", FormatVersion(0x030A));
  EXPECT_EQ("4.03", FormatVersion(0x0403));
  EXPECT_EQ("5.2", FormatVersion(0x0514));
}

// On Win95, the NT-only items (95 half zero) are dropped. File items b and c go out together with
// their locations 200 and 300, so items and locations stay aligned index for index. The total
// counts only the kept items a and d.
TEST(LoadSetupData, VersionFilterDropsFileItemsWithTheirLocations) {
  const uint32_t Any = Range(0x0300, 0x0300), NTOnly = Range(0, 0x0300);
  TSetupData Model = MinimalModel();
  Model.FileItems = {{"a", "", Any, 0, 0, 0, 0, 10}, {"b", "", NTOnly, 0, 0, 0, 0, 20},
                     {"c", "", NTOnly, 0, 0, 0, 0, 40}, {"d", "", Any, 0, 0, 0, 0, 0xFFFFFFFF}};
  Model.FileLocations = {{1, 1, 100}, {2, 2, 200}, {3, 3, 300}, {4, 4, 400}};
  Model.DirItems = {{"dir-nt", NTOnly}, {"dir-any", Any}};
  Model.IconItems = {{"icon-nt", "", "", "", "", NTOnly}};
  Model.IniItems = {{"ini-nt", "", "", "", NTOnly}, {"ini-any", "", "", "", Any}};
  Model.RegistryItems = {{"reg-nt", "", "", NTOnly}, {"reg-any", "", "", Any}};
  Model.InstallDeleteItems = {{{"del-nt", NTOnly}}, {{"del-any", Any}}};
  Model.UninstallDeleteItems = {{{"udel-any", Any}}, {{"udel-nt", NTOnly}}};
  Model.RunItems = {{{"run-nt", "", "", NTOnly}}, {{"run-any", "", "", Any}}};
  Model.UninstallRunItems = {{{"urun-nt", "", "", NTOnly}}};

  TSetupData Data = Load(WriteSetupData(Model), Win95);
  ASSERT_EQ(2u, Data.FileItems.size());
  ASSERT_EQ(2u, Data.FileLocations.size());
  EXPECT_EQ("a", Data.FileItems[0].TargetPath);
  EXPECT_EQ(100u, Data.FileLocations[0].SliceOffset);
  EXPECT_EQ("d", Data.FileItems[1].TargetPath);
  EXPECT_EQ(400u, Data.FileLocations[1].SliceOffset);
  EXPECT_EQ(9u, Data.TotalUnpackedSize);  // 10 + 0xFFFFFFFF, modulo 2^32
  EXPECT_EQ("dir-any", Data.DirItems.at(0).DirPath);
  EXPECT_TRUE(Data.IconItems.empty());
  EXPECT_EQ("ini-any", Data.IniItems.at(0).IniFile);
  EXPECT_EQ("reg-any", Data.RegistryItems.at(0).KeyPath);
  EXPECT_EQ("del-any", Data.InstallDeleteItems.at(0).Pattern);
  EXPECT_EQ("udel-any", Data.UninstallDeleteItems.at(0).Pattern);
  EXPECT_EQ("run-any", Data.RunItems.at(0).Program);
  EXPECT_TRUE(Data.UninstallRunItems.empty());
  for (size_t Size : {Data.DirItems.size(), Data.IniItems.size(), Data.RegistryItems.size(),
                      Data.InstallDeleteItems.size(), Data.UninstallDeleteItems.size(), Data.RunItems.size()})
    EXPECT_EQ(1u, Size);

  // On NT40 all four items stay, and c keeps its location 300 at the same index.
  TSetupData OnNT = Load(WriteSetupData(Model), NT40);
  EXPECT_EQ(4u, OnNT.FileItems.size());
  EXPECT_EQ("c", OnNT.FileItems[2].TargetPath);
  EXPECT_EQ(300u, OnNT.FileLocations[2].SliceOffset);
}

// Per the table, hoWriteUninstallData alone needs a group on Win31 and NT351 but not on Win95.
// Adding hoUninstallIconAlways makes Win95 need one too. hoUninstallIconAlways alone needs none,
// and any icon item needs one. NeedsRestart stays false unless hoRestartAlways is set.
TEST(LoadSetupData, NeedsGroupAndNeedsRestart) {
  const struct {
    uint16_t Options;
    bool WithIcon;
    TSystemVersion System;
    bool NeedsGroup;
  } Cases[] = {
      {hoWriteUninstallData, false, Win95, false},
      {hoWriteUninstallData, false, Win31, true},
      {hoWriteUninstallData, false, NT351, true},
      {hoWriteUninstallData | hoUninstallIconAlways, false, Win95, true},
      {hoUninstallIconAlways, false, Win31, false},
      {0, true, Win95, true},
  };
  for (const auto& Case : Cases) {
    TSetupData Model = MinimalModel();
    Model.Header.FromVersion = Range(0x0300, 0x0300);
    Model.Header.Options = Case.Options;
    if (Case.WithIcon) Model.IconItems.push_back({"{group}\\Q", "", "", "", "", Range(0x0300, 0x0300)});
    TSetupData Data = Load(WriteSetupData(Model), Case.System);
    EXPECT_EQ(Case.NeedsGroup, Data.NeedsGroup) << Case.Options << " " << Case.System.WinVersion;
    EXPECT_FALSE(Data.NeedsRestart);
  }
  TSetupData Restart = MinimalModel();
  Restart.Header.Options = hoRestartAlways;
  EXPECT_TRUE(Load(WriteSetupData(Restart), Win95).NeedsRestart);
}

TEST(RecordLayout, FixedPartsHaveTheirSizesAndOrder) {
  // Each string field adds a 4-byte length prefix before the fixed bytes. For example, FileItem
  // has two strings, so 8 bytes plus 43 fixed bytes.
  EXPECT_EQ(6 * 4 + 62u, Encoded(InstallHeader{}).size());
  EXPECT_EQ(4 + 9u, Encoded(DirItem{}).size());
  EXPECT_EQ(2 * 4 + 43u, Encoded(FileItem{}).size());
  EXPECT_EQ(12u, Encoded(FileLocation{}).size());
  EXPECT_EQ(5 * 4 + 13u, Encoded(IconItem{}).size());
  EXPECT_EQ(4 * 4 + 9u, Encoded(IniItem{}).size());
  EXPECT_EQ(3 * 4 + 14u, Encoded(RegistryItem{}).size());
  EXPECT_EQ(4 + 9u, Encoded(InstallDeleteItem{}).size());
  EXPECT_EQ(4 + 9u, Encoded(UninstallDeleteItem{}).size());
  EXPECT_EQ(3 * 4 + 9u, Encoded(RunItem{}).size());
  EXPECT_EQ(3 * 4 + 9u, Encoded(UninstallRunItem{}).size());

  // The fields are given consecutive little-endian byte values, so a correct encoding reads 1 to
  // 0x2B in order after the 10 string bytes. This proves each field's width and order, with no
  // padding between fields.
  FileItem File{"ab", "", 0x04030201, 0x08070605, 0x100F0E0D0C0B0A09ull, 0x14131211, 0x18171615,
                0x1C1B1A19, 0x201F1E1D, 0x24232221, 0x28272625, 0x29, 0x2B2A};
  std::string Expected("\2\0\0\0ab\0\0\0\0", 10);
  for (int i = 1; i <= 0x2B; ++i) Expected.push_back(char(i));
  EXPECT_EQ(Expected, Encoded(File));
}

// The data is written after the 7-byte "padding" and loaded at offset 7. The inner scope closes
// the source before the file is removed. A missing file must throw EInOutError with a nonzero code
// and a message.
TEST(FileSource, ReadsAFileAtAnOffsetAndReportsAMissingFile) {
  const std::string Name = "setup_data_test.bin";
  std::string File = "padding" + WriteSetupData(FullModel());
  std::FILE* F = std::fopen(Name.c_str(), "wb");
  ASSERT_TRUE(F);
  std::fwrite(File.data(), 1, File.size(), F);
  std::fclose(F);
  {
    TFileSource Source(Name);
    ExpectSameModel(LoadedFullModel(), LoadSetupData(Source, 7, NT40));
  }
  std::remove(Name.c_str());
  try {
    TFileSource Missing(Name);
    ADD_FAILURE() << "missing file opened";
  } catch (const EInOutError& E) {
    EXPECT_NE(0, E.ErrorCode);
    EXPECT_FALSE(E.Message().empty());
  }
}

}  // namespace
