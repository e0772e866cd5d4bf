/*
 * Builds the in-memory setup models shared by the tests, the benchmark and the fuzz seeds.
 * MinimalModel sets only a title and a start version range. FullModel builds on it, filling every
 * list with combined flag bits, empty strings, strings of LongLength bytes and extreme numbers.
 * LongLength lets seeds use short strings, such as 3 or 24 bytes, while tests default to 100000.
 */
#include "SetupModels.h"

namespace {

// Version 3.0 on both halves, below every system the tests use, so items with this range are never
// filtered out.
const uint32_t AnyFrom = Range(0x0300, 0x0300);

std::string LongText(size_t Length, char Seed) {
  std::string S;
  // The % binds before +, so each byte is Seed plus (i * 7) % 200, wrapping in char. For 'F' (70),
  // i = 1 gives 77 and i = 30 gives 70 + 10 = 80.
  for (size_t i = 0; i < Length; ++i) S.push_back(char(Seed + i * 7 % 200));
  return S;
}

}  // namespace

TSetupData MinimalModel() {
  TSetupData Data;
  Data.Header.AppTitle = "Quaderon";
  // Starts at 4.0 on the 95 family and at 3.51 on NT.
  Data.Header.FromVersion = Range(0x0400, 0x0333);
  return Data;
}

TSetupData FullModel(size_t LongLength) {
  TSetupData Data = MinimalModel();
  InstallHeader& H = Data.Header;
  H.AppTitleWithVersion = "Quaderon 1.1";
  H.FooterText = LongText(LongLength, 'F');
  H.DefaultAppDir = "{pf}\\Quaderon";
  H.DefaultGroup = "Quaderon";
  H.UninstallIconTitle = "";
  // The upper limit is 5.0 on the 95 family and 6.0 on NT, above every test system, so the full
  // model still loads.
  H.BelowVersion = Range(0x0500, 0x0600);
  H.BackgroundColor = -16;
  H.Options = 0xFFFF;
  Data.LicenseText = "Lizenz\r\n\xC4nderungen vorbehalten.";
  Data.InfoAfterText = LongText(LongLength, 'A');
  Data.DiskImage = LongText(LongLength, 'D');

  // The second entry has an empty path and a Below of 5.0 on both halves.
  Data.DirItems = {{"{app}", AnyFrom, 0, doKeepAtUninstall | doDeleteAfterSetup | doClaimIfExisting},
                   {"", AnyFrom, Range(0x0500, 0x0500), 0}};
  FileItem File{"{app}\\Quaderon.exe", "", AnyFrom, 0x12345678, 0x01C0FFEE12345678ull,
                0x00010001, 0x00000000, 123456, 65432, 0xDEADBEEF, 0x21, omCopyUnlessNewerSilent, 0xFFFF};
  FileItem Font{"{fonts}\\quad.ttf", LongText(LongLength, 'f'), AnyFrom, 0, 0, 0, 0, 0, 0, 1, 0, omCopyIfMissing,
                foAskOverwrite | foKeepAtUninstall | foRestartReplace | foDeleteAfterSetup |
                    foRegisterServer | foCountShared | foReadmeFile | foUninstallerExe |
                    foCompareTimeIfSameVersion | foCompareVersion};
  Data.FileItems = {File, Font};
  // The second location uses 0xFFFFFFFF, the top bit alone and 0xFFFFFFF0, so full 32-bit values
  // must survive the round trip.
  Data.FileLocations = {{1, 2, 12}, {0xFFFFFFFF, 0x80000000, 0xFFFFFFF0}};
  Data.IconItems = {{"{group}\\Quaderon", "{app}\\Quaderon.exe", "/x", "{app}", LongText(LongLength, 'i'), AnyFrom, 0,
                     -3, icoKeepAtUninstall | icoStartMinimized | icoRequireTarget},
                    {"", "", "", "", "", AnyFrom, 0, 0, 0}};
  Data.IniItems = {{"", "Fonts", "Quad", "quad.ttf", AnyFrom, 0,
                    iniCreateOnlyIfMissing | iniDeleteEntryAtUninstall | iniDeleteSectionAtUninstall |
                        iniDeleteSectionIfEmptyAtUninstall | iniHasValue}};
  // The binary value holds zero and 0xFF bytes, so it must be kept as length-counted bytes.
  Data.RegistryItems = {{"Software\\Quaderon", "Bin", std::string("\0\x01\xFF\0", 4), AnyFrom, 0,
                         rootLocalMachine, rdtBinary,
                         regCreateOnlyIfMissing | regDeleteValueAtUninstall | regEmptyValueAtUninstall |
                             regDeleteKeyAtUninstall | regDeleteKeyIfEmptyAtUninstall},
                        {"Software\\Quaderon", "", "", AnyFrom, 0, rootClassesRoot, rdtNone, 0}};
  Data.InstallDeleteItems = {{{"{app}\\*.tmp", AnyFrom, 0, dkFilesAndSubdirs}}};
  Data.UninstallDeleteItems = {{{"{app}", AnyFrom, 0, dkEmptyDir}}, {{"{app}\\*.log", AnyFrom, 0, dkFilesOnly}}};
  Data.RunItems = {{{"{app}\\Quaderon.exe", "", "{app}", AnyFrom, 0, runDontWait}}};
  Data.UninstallRunItems = {{{"{app}\\cleanup.exe", LongText(LongLength, 'r'), "", AnyFrom, 0, 0}}};
  return Data;
}

