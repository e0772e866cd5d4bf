#include "SetupFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

const uint32_t AnyFrom = Range(0x0300, 0x0300);

std::string LongText(char Seed) {
  std::string S;
  for (int i = 0; i < 100000; ++i) S.push_back(char(Seed + i * 7 % 200));
  return S;
}

template <class R>
void ExpectSameList(const std::vector<R>& Expected, const std::vector<R>& Actual, const char* Name) {
  ASSERT_EQ(Expected.size(), Actual.size()) << Name;
  for (size_t i = 0; i < Expected.size(); ++i) EXPECT_EQ(Encoded(Expected[i]), Encoded(Actual[i])) << Name << " " << i;
}

}  // namespace

TSetupData MinimalModel() {
  TSetupData Data;
  Data.Header.AppTitle = "Quaderon";
  Data.Header.FromVersion = Range(0x0400, 0x0333);
  return Data;
}

TSetupData FullModel() {
  TSetupData Data = MinimalModel();
  InstallHeader& H = Data.Header;
  H.AppTitleWithVersion = "Quaderon 1.1";
  H.FooterText = LongText('F');
  H.DefaultAppDir = "{pf}\\Quaderon";
  H.DefaultGroup = "Quaderon";
  H.UninstallIconTitle = "";
  H.BelowVersion = Range(0x0500, 0x0600);
  H.BackgroundColor = -16;
  H.Options = 0xFFFF;
  Data.LicenseText = "Lizenz\r\n\xC4nderungen vorbehalten.";
  Data.InfoAfterText = LongText('A');

  Data.DirItems = {{"{app}", AnyFrom, 0, doKeepAtUninstall | doDeleteAfterSetup | doClaimIfExisting},
                   {"", AnyFrom, Range(0x0500, 0x0500), 0}};
  FileItem File{"{app}\\Quaderon.exe", "", AnyFrom, 0x12345678, 0x01C0FFEE12345678ull,
                0x00010001, 0x00000000, 123456, 65432, 0xDEADBEEF, 0x21, omCopyUnlessNewerSilent, 0xFFFF};
  FileItem Font{"{fonts}\\quad.ttf", LongText('f'), AnyFrom, 0, 0, 0, 0, 0, 0, 1, 0, omCopyIfMissing,
                foAskOverwrite | foKeepAtUninstall | foRestartReplace | foDeleteAfterSetup |
                    foRegisterServer | foCountShared | foReadmeFile | foUninstallerExe |
                    foCompareTimeIfSameVersion | foCompareVersion};
  Data.FileItems = {File, Font};
  Data.FileLocations = {{1, 2, 12}, {0xFFFFFFFF, 0x80000000, 0xFFFFFFF0}};
  Data.IconItems = {{"{group}\\Quaderon", "{app}\\Quaderon.exe", "/x", "{app}", LongText('i'), AnyFrom, 0,
                     -3, icoKeepAtUninstall | icoStartMinimized | icoRequireTarget},
                    {"", "", "", "", "", AnyFrom, 0, 0, 0}};
  Data.IniItems = {{"", "Fonts", "Quad", "quad.ttf", AnyFrom, 0,
                    iniCreateOnlyIfMissing | iniDeleteEntryAtUninstall | iniDeleteSectionAtUninstall |
                        iniDeleteSectionIfEmptyAtUninstall | iniHasValue}};
  Data.RegistryItems = {{"Software\\Quaderon", "Bin", std::string("\0\x01\xFF\0", 4), AnyFrom, 0,
                         rootLocalMachine, rdtBinary,
                         regCreateOnlyIfMissing | regDeleteValueAtUninstall | regEmptyValueAtUninstall |
                             regDeleteKeyAtUninstall | regDeleteKeyIfEmptyAtUninstall},
                        {"Software\\Quaderon", "", "", AnyFrom, 0, rootClassesRoot, rdtNone, 0}};
  Data.InstallDeleteItems = {{{"{app}\\*.tmp", AnyFrom, 0, dkFilesAndSubdirs}}};
  Data.UninstallDeleteItems = {{{"{app}", AnyFrom, 0, dkEmptyDir}}, {{"{app}\\*.log", AnyFrom, 0, dkFilesOnly}}};
  Data.RunItems = {{{"{app}\\Quaderon.exe", "", "{app}", AnyFrom, 0, runDontWait}}};
  Data.UninstallRunItems = {{{"{app}\\cleanup.exe", LongText('r'), "", AnyFrom, 0, 0}}};
  return Data;
}

void ExpectSameModel(const TSetupData& Expected, const TSetupData& Actual) {
  EXPECT_EQ(Encoded(Expected.Header), Encoded(Actual.Header));
  EXPECT_EQ(Expected.LicenseText, Actual.LicenseText);
  EXPECT_EQ(Expected.InfoBeforeText, Actual.InfoBeforeText);
  EXPECT_EQ(Expected.InfoAfterText, Actual.InfoAfterText);
  ExpectSameList(Expected.DirItems, Actual.DirItems, "DirItems");
  ExpectSameList(Expected.FileItems, Actual.FileItems, "FileItems");
  ExpectSameList(Expected.FileLocations, Actual.FileLocations, "FileLocations");
  ExpectSameList(Expected.IconItems, Actual.IconItems, "IconItems");
  ExpectSameList(Expected.IniItems, Actual.IniItems, "IniItems");
  ExpectSameList(Expected.RegistryItems, Actual.RegistryItems, "RegistryItems");
  ExpectSameList(Expected.InstallDeleteItems, Actual.InstallDeleteItems, "InstallDeleteItems");
  ExpectSameList(Expected.UninstallDeleteItems, Actual.UninstallDeleteItems, "UninstallDeleteItems");
  ExpectSameList(Expected.RunItems, Actual.RunItems, "RunItems");
  ExpectSameList(Expected.UninstallRunItems, Actual.UninstallRunItems, "UninstallRunItems");
  EXPECT_EQ(Expected.TotalUnpackedSize, Actual.TotalUnpackedSize);
  EXPECT_EQ(Expected.NeedsGroup, Actual.NeedsGroup);
  EXPECT_EQ(Expected.NeedsRestart, Actual.NeedsRestart);
}

std::string FramedBlock(uint32_t StoredSize, uint32_t UnpackedSize, uint32_t DataChecksum,
                        const std::string& Body) {
  TRecordEncoder Sizes;
  Sizes.Fixed(StoredSize);
  Sizes.Fixed(UnpackedSize);
  Sizes.Fixed(DataChecksum);
  TRecordEncoder Block;
  Block.Fixed(AdlerOf(Sizes.Payload()));
  return Block.Payload() + Sizes.Payload() + Body;
}

std::string ZlibStream(const std::string& Data) {
  uLongf Size = compressBound(uLong(Data.size()));
  std::string Stream(Size, '\0');
  EXPECT_EQ(Z_OK, compress(reinterpret_cast<Bytef*>(&Stream[0]), &Size,
                           reinterpret_cast<const Bytef*>(Data.data()), uLong(Data.size())));
  Stream.resize(Size);
  return Stream;
}

uint32_t AdlerOf(const std::string& Data) {
  return uint32_t(adler32(1, reinterpret_cast<const Bytef*>(Data.data()), uInt(Data.size())));
}

std::string NoiseBytes(size_t Size, uint32_t Seed) {
  std::string S(Size, '\0');
  for (char& C : S) {
    Seed = Seed * 214013 + 2531011;
    C = char(Seed >> 16);
  }
  return S;
}
